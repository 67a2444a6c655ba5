quill_fuzz(fuzz_picture LIBS quill_lib)
