quill_fuzz(fuzz_equipment LIBS quill_winadd quill_lib quill_win quill_lib quill_win quill_host)
