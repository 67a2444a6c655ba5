quill_fuzz(fuzz_markup_page LIBS quill_lib quill_host)
