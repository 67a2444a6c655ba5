quill_fuzz(fuzz_win_platform LIBS quill_lib quill_win quill_lib quill_win quill_host)
