quill_fuzz(fuzz_environ LIBS quill_lib quill_host)
