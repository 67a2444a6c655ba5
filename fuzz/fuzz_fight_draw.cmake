quill_fuzz(fuzz_fight_draw LIBS quill_session quill_world quill_lib quill_lib_dos quill_lib quill_lib_dos quill_host)
# The fight draws the built game's pictures.
target_compile_definitions(fuzz_fight_draw PRIVATE QUILL_GAME_DIR="${QUILL_GAME_DIR}")
add_dependencies(fuzz_fight_draw game)
