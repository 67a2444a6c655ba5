// The window system going away under the program (the X server ending, say).
//
// Xlib's answer to a lost connection is to end the process from inside the call that
// noticed it, through exit(): the exit handlers then run the game's global destructors,
// which would call the dead window system, and SDL waits there for ever for a reply
// that never comes (a whole core spinning). Instead the loss is only noted here; the
// SDL host then stops calling the window system and ends the game once, through its
// normal shutdown.
#pragma once

struct SDL_Window;

namespace host {

// Watches the window's X11 connection for its loss. Does nothing for a window on
// another window system.
void watch_display_connection(SDL_Window* window);
// True once the watched connection is gone.
bool display_connection_lost();
// The connection's file descriptor (input arrives there), or -1 when none is watched.
int display_connection_fd();
// Whether Xlib has read events off the connection that SDL has not taken yet (asked
// without any I/O). Xlib reads whatever has arrived whenever it waits for a reply (the
// window's pixels going out, a pointer query): such events no longer make the
// descriptor readable, so a wait on it alone would sleep past them until more input
// came.
bool display_events_queued();
// Notes the loss found another way (the connection's descriptor hung up).
void mark_display_connection_lost();

}  // namespace host
