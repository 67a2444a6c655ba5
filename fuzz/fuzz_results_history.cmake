quill_fuzz(fuzz_results_history LIBS quill_frontend quill_tools quill_file_selector quill_net quill_session quill_world quill_lib quill_lib_dos quill_lib quill_lib_dos quill_host)
# The sheet is drawn with the built game's fonts, textures and cursors.
target_compile_definitions(fuzz_results_history PRIVATE QUILL_GAME_DIR="${QUILL_GAME_DIR}")
add_dependencies(fuzz_results_history game)
