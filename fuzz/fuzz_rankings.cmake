quill_fuzz(fuzz_rankings LIBS quill_frontend quill_tools quill_file_selector quill_session quill_world quill_lib quill_lib_dos quill_lib quill_lib_dos
           quill_host)
# The window's fonts and pictures come from the built game folder.
target_compile_definitions(fuzz_rankings PRIVATE QUILL_GAME_DIR="${QUILL_GAME_DIR}")
add_dependencies(fuzz_rankings game)
