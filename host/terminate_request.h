// A request to end the program from outside it: SIGTERM (a session's end, a service
// manager, `kill`) or SIGINT (Ctrl+C in the terminal that started it). A program in a
// window takes either as it takes the window's close: the game ends through the
// screen's own close, saving what a close saves.
//
// The signal only notes the request and wakes the window's wait (through a pipe whose
// read end the wait watches beside the window system's connection); the window host
// reports it as one Event::Kind::Quit at its next poll. The handler is taken once: a
// second signal ends the program at once, as it would without one (a shutdown that
// hangs can still be stopped). A headless run keeps the signals' default.
#pragma once

namespace host {

// Installs the handlers (once; later calls do nothing).
void watch_terminate_signals();
// True once a signal asked the program to end.
bool terminate_requested();
// The descriptor that becomes readable once a signal asked (-1 before
// watch_terminate_signals or when no pipe could be made).
int terminate_wake_fd();

}  // namespace host
