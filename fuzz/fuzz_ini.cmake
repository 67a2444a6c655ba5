quill_fuzz(fuzz_ini LIBS quill_lib quill_host)
