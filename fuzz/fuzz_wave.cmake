quill_fuzz(fuzz_wave LIBS quill_lib quill_lib_dos quill_lib quill_lib_dos quill_host)
