quill_fuzz(fuzz_tackle_screen LIBS quill_frontend quill_tools quill_file_selector quill_winadd quill_net quill_session quill_world quill_lib quill_lib_dos quill_lib quill_lib_dos quill_host)
# The screen is drawn with the built game's fonts and pictures.
target_compile_definitions(fuzz_tackle_screen PRIVATE QUILL_GAME_DIR="${QUILL_GAME_DIR}")
add_dependencies(fuzz_tackle_screen game)
