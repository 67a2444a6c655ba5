quill_fuzz(fuzz_win_wav LIBS quill_lib quill_win quill_lib quill_win quill_host)
