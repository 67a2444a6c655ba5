quill_fuzz(fuzz_bite LIBS quill_world quill_lib quill_lib_dos quill_lib quill_lib_dos quill_host)
