quill_fuzz(fuzz_angler_ticks LIBS quill_world quill_lib quill_lib_dos quill_lib quill_lib_dos quill_host)
# The field is set up from the built game's angler list, baits, tournaments and maps.
target_compile_definitions(fuzz_angler_ticks PRIVATE QUILL_GAME_DIR="${QUILL_GAME_DIR}")
add_dependencies(fuzz_angler_ticks game)
