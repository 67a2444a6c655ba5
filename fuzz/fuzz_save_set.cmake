quill_fuzz(fuzz_save_set LIBS quill_lib quill_host)
