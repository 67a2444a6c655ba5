quill_fuzz(fuzz_file_selector LIBS quill_file_selector quill_lib quill_lib_dos quill_lib quill_lib_dos quill_host)
# The dialog is drawn with the built game's page, fonts, icons and cursors.
target_compile_definitions(fuzz_file_selector PRIVATE QUILL_GAME_DIR="${QUILL_GAME_DIR}")
add_dependencies(fuzz_file_selector game)
