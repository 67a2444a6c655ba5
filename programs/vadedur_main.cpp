// "vadedur": the Windows edition, on the Windows platform layer.
#include "programs/entry.h"
#include "win/shell.h"

int main(int argc, char** argv) { return run_program(argc, argv, lib::Edition::Windows, {win_shell_start, win_shutdown}); }
