quill_fuzz(fuzz_wave LIBS quill_lib quill_host)
