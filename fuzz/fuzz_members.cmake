quill_fuzz(fuzz_members LIBS quill_frontend quill_tools quill_file_selector quill_net quill_session quill_world quill_lib quill_lib_dos quill_lib quill_lib_dos
           quill_host)
# The list's fonts come from the built game folder.
target_compile_definitions(fuzz_members PRIVATE QUILL_GAME_DIR="${QUILL_GAME_DIR}")
add_dependencies(fuzz_members game)
