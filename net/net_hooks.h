// The front end's screens the network layer redraws, reached through hooks the
// program's entry sets (run_menu); while one is null nothing is drawn.
#pragma once

struct NetScreenHooks {
  void (*draw_conditions)() = nullptr;    // the match settings' conditions, drawn anew
  void (*redraw_draw_sheet)() = nullptr;  // the match draw sheet, without its loop
};
extern NetScreenHooks net_screen_hooks;

// Sets the session's and the angler's hooks to this layer's calls (the program's
// entry, or a test that plays network matches).
void net_install_hooks();
