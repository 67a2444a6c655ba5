// "vadedur": the Windows edition, on the Windows platform layer, with its own session
// additions.
#include "programs/entry.h"
#include "win/shell.h"
#include "winadd/session_hooks.h"

int main(int argc, char** argv) {
  winadd_install_session_hooks();
  return run_program(argc, argv, lib::Edition::Windows, {win_shell_start, win_shutdown});
}
