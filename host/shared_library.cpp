/*
 * Maps a shared library by file name with dlopen and looks up its symbols with dlsym, reporting
 * each failure as text that names the library or symbol.
 */
#include "host/shared_library.h"

#include <dlfcn.h>

namespace host {

bool SharedLibrary::open(const char* soname, std::string& error) {
  // A later open, even with a different name, keeps the library already loaded.
  if (handle_) return true;
  handle_ = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = ::dlerror();
    error = std::string("cannot load ") + soname + ": " + (why ? why : "unknown reason");
    return false;
  }
  soname_ = soname;
  return true;
}

void* SharedLibrary::symbol(const char* name, std::string& error) const {
  if (!handle_) {
    error = std::string("no library loaded for ") + name;
    return nullptr;
  }
  ::dlerror();
  // The dlerror call above clears any earlier loader error.
  void* address = ::dlsym(handle_, name);
  if (!address) error = soname_ + " has no " + name;
  return address;
}

}  // namespace host
