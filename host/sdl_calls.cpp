/*
 * Loads libSDL2 once and keeps the outcome, so later calls return at once or repeat the first
 * failure's reason. The define keeps the header's SDL name macros out of this file.
 */
#define QUILL_SDL_LOADER
#include "host/sdl_calls.h"

#include "host/shared_library.h"

namespace host {

SdlCalls g_sdl_calls;

bool load_sdl(std::string& error) {
  static SharedLibrary library;
  static bool loaded = false;
  static std::string failure;
  if (loaded) return true;
  if (!failure.empty()) {
    error = failure;
    return false;
  }
  SdlCalls calls;
  bool ok = library.open("libSDL2-2.0.so.0", failure)
#define QUILL_SDL_BIND(name) && library.bind(calls.name, #name, failure)
      QUILL_SDL_CALLS(QUILL_SDL_BIND);
#undef QUILL_SDL_BIND
  if (!ok) {
    error = failure;
    return false;
  }
  // The table is filled only after every call has bound, so a failure leaves it untouched.
  g_sdl_calls = calls;
  loaded = true;
  return true;
}

}  // namespace host
