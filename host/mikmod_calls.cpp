#define QUILL_MIKMOD_LOADER
#include "host/mikmod_calls.h"

#include "host/host.h"
#include "host/shared_library.h"

namespace host {

MikModCalls g_mikmod_calls;

namespace {

bool g_silent = false;


bool load_library(MikModCalls& calls, std::string& error) {
  static SharedLibrary library;
  static MikModCalls loaded;
  static bool done = false;
  static std::string failure;
  // Once a failure message is kept, no further attempt is made and that message is returned again;
  // after a success the bound table is copied out on every call.
  if (!done && failure.empty()) {
    MikModCalls c;
    bool ok = library.open("libmikmod.so.3", failure)
#define QUILL_MIKMOD_BIND(name) && library.bind(c.name, #name, failure)
        QUILL_MIKMOD_CALLS(QUILL_MIKMOD_BIND);
#undef QUILL_MIKMOD_BIND
    if (ok) {
      loaded = c;
      done = true;
    }
  }
  if (!done) {
    error = failure;
    return false;
  }
  calls = loaded;
  return true;
}

}  // namespace

bool load_mikmod(std::string& error) {
  if (installed()) return load_mikmod(get().options(), error);
  Options headless;
  headless.headless = true;
  return load_mikmod(headless, error);
}

bool load_mikmod(const Options& run, std::string& error) {
  // Sound is wanted when it is heard (a window) or kept (headless --sound-wav).
  if (run.headless && run.sound_wav.empty()) {
    g_mikmod_calls = silent_mikmod_calls();
    g_silent = true;
    return true;
  }
  MikModCalls calls;
  if (!load_library(calls, error)) return false;
  g_mikmod_calls = calls;
  g_silent = false;
  return true;
}

bool mikmod_is_silent() { return g_silent; }

}  // namespace host
