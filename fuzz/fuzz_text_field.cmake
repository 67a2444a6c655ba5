quill_fuzz(fuzz_text_field LIBS quill_lib quill_lib_dos quill_lib quill_lib_dos quill_host)
# The "dos" font comes from the built game folder.
target_compile_definitions(fuzz_text_field PRIVATE QUILL_GAME_DIR="${QUILL_GAME_DIR}")
add_dependencies(fuzz_text_field game)
