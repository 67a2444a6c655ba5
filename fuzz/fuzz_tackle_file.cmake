quill_fuzz(fuzz_tackle_file LIBS quill_winadd quill_session quill_world quill_lib quill_win quill_session quill_lib quill_win quill_host)
# The rod and reel dialog is drawn with the built game's fonts and cursors.
target_compile_definitions(fuzz_tackle_file PRIVATE QUILL_GAME_DIR="${QUILL_GAME_DIR}")
add_dependencies(fuzz_tackle_file game_fonts game_cursors)
