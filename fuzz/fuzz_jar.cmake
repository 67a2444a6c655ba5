quill_fuzz(fuzz_jar LIBS quill_tools quill_file_selector quill_session quill_world quill_lib quill_lib_dos quill_lib
           quill_lib_dos quill_host)
