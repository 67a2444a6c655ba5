#include "host/display_watch.h"

#include <dlfcn.h>

#include <atomic>

#include "host/sdl_calls.h"

namespace host {

namespace {

// Xlib's own, looked up at run time: nothing here links libX11.
using XDisplay = ::Display;
using IOErrorHandler = int (*)(XDisplay*);
using IOErrorExitHandler = void (*)(XDisplay*, void*);

std::atomic<bool> g_lost{false};
int g_fd = -1;
XDisplay* g_display = nullptr;
int (*g_events_queued)(XDisplay*, int) = nullptr;
constexpr int kQueuedAlready = 0;  // Xlib's mode: count what is queued, read nothing

// Called by Xlib when the connection breaks. It notes the loss and returns; with an
// exit handler that returns too, Xlib then fails the call instead of ending the
// process (libX11 1.7 and later). Older Xlib still exits, but the host's destructor
// then finds the loss noted and leaves the window system alone.
int on_io_error(XDisplay*) {
  g_lost = true;
  return 0;
}

void on_io_error_exit(XDisplay*, void*) {}

}  // namespace

void watch_display_connection(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  // SDL loads libX11 itself; this only looks it up in the process.
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!x11) return;
  auto set_handler = reinterpret_cast<IOErrorHandler (*)(IOErrorHandler)>(dlsym(x11, "XSetIOErrorHandler"));
  auto set_exit_handler =
      reinterpret_cast<void (*)(XDisplay*, IOErrorExitHandler, void*)>(dlsym(x11, "XSetIOErrorExitHandler"));
  auto connection_number = reinterpret_cast<int (*)(XDisplay*)>(dlsym(x11, "XConnectionNumber"));
  XDisplay* display = info.info.x11.display;
  if (set_handler) set_handler(on_io_error);
  if (set_exit_handler && display) set_exit_handler(display, on_io_error_exit, nullptr);
  if (connection_number && display) g_fd = connection_number(display);
  g_events_queued = reinterpret_cast<int (*)(XDisplay*, int)>(dlsym(x11, "XEventsQueued"));
  g_display = display;
  dlclose(x11);  // the library stays: SDL holds it
}

bool display_connection_lost() { return g_lost; }
int display_connection_fd() { return g_fd; }
bool display_events_queued() {
  return !g_lost && g_display && g_events_queued && g_events_queued(g_display, kQueuedAlready) > 0;
}
void mark_display_connection_lost() { g_lost = true; }

}  // namespace host
