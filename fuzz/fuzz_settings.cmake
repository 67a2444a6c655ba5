quill_fuzz(fuzz_settings LIBS quill_frontend quill_net quill_lib quill_host)
