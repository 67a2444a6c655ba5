quill_fuzz(fuzz_realism LIBS quill_frontend quill_tools quill_file_selector quill_session quill_world quill_lib quill_lib_dos quill_lib quill_lib_dos
           quill_host)
# The screen's fonts, pictures and page come from the built game folder.
target_compile_definitions(fuzz_realism PRIVATE QUILL_GAME_DIR="${QUILL_GAME_DIR}")
add_dependencies(fuzz_realism game)
