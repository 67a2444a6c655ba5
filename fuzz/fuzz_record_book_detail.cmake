quill_fuzz(fuzz_record_book_detail LIBS quill_frontend quill_tools quill_file_selector quill_net quill_session quill_world quill_lib quill_lib_dos quill_lib quill_lib_dos quill_host)
# The page is drawn with the built game's fonts and pictures.
target_compile_definitions(fuzz_record_book_detail PRIVATE QUILL_GAME_DIR="${QUILL_GAME_DIR}")
add_dependencies(fuzz_record_book_detail game)
