quill_fuzz(fuzz_markup_page LIBS quill_lib quill_lib_dos quill_lib quill_lib_dos quill_host)
# The pages are drawn with the built game's fonts.
target_compile_definitions(fuzz_markup_page PRIVATE QUILL_GAME_DIR="${QUILL_GAME_DIR}")
add_dependencies(fuzz_markup_page game)
