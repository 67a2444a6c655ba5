// The Windows program's display on the headless host, started as the benches of its
// screens need it: the edition, the host, the shell's surfaces, the start-up file read
// and the pointer's cursor. The game folder is the caller's (host::set_game_dir first).
#pragma once

#include "host/host.h"
#include "lib/edition.h"
#include "lib/environ.h"
#include "lib/mouse.h"
#include "win/shell.h"

inline void bench_windows_display() {
  lib::set_edition(lib::Edition::Windows);
  host::Options o;
  o.headless = true;
  host::install(host::make_headless_host(o));
  win_shell_start();
  env_read_file();
  cursor_set("mscur1");
}
