quill_fuzz(fuzz_peg_stats LIBS quill_world quill_lib quill_lib_dos quill_lib quill_lib_dos quill_host)
# The pages' fonts come from the built game folder.
target_compile_definitions(fuzz_peg_stats PRIVATE QUILL_GAME_DIR="${QUILL_GAME_DIR}")
add_dependencies(fuzz_peg_stats game)
