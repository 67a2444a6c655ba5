quill_fuzz(fuzz_command_line LIBS quill_host)
