quill_fuzz(fuzz_resolver LIBS quill_host)
