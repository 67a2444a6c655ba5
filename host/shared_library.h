// A shared library loaded when the run first needs it, and the calls taken from it.
//
// The window (SDL2) and the sound library (libmikmod) pull some sixty further libraries
// into a process; mapping them costs more than a whole headless run of the game. So
// nothing links them: the SDL host and the sound output load them through here when a
// window or an audible sound is actually wanted, and a run that needs neither never
// maps them. A library that is missing then is an error naming it, at that moment.
#pragma once

#include <string>

namespace host {

class SharedLibrary {
 public:
  SharedLibrary() = default;
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;
  // The library stays mapped to the process's end: the window system and the sound
  // threads it starts may call back into it from exit handlers.
  ~SharedLibrary() = default;

  // Loads the library by its file name ("libSDL2-2.0.so.0"); true when it is (or
  // already was) loaded, else false with the loader's reason in error.
  bool open(const char* soname, std::string& error);
  bool is_open() const { return handle_ != nullptr; }

  // Sets target to the library's symbol of that name (a function or a variable); false
  // with the reason in error when the library lacks it.
  template <class T>
  bool bind(T*& target, const char* name, std::string& error) const {
    void* address = symbol(name, error);
    target = reinterpret_cast<T*>(address);
    return address != nullptr;
  }

 private:
  void* symbol(const char* name, std::string& error) const;
  void* handle_ = nullptr;
  std::string soname_;
};

}  // namespace host
