quill_fuzz(fuzz_script LIBS quill_host)
