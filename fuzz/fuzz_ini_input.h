// A fuzz input as one INI file of a game folder held in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_game_folder.h"
#include "lib/ini_cache.h"

// Writes the input under that name; at the end of the input the INI cache lets go of
// what it parsed, so that an input leaves as many blocks of memory allocated as it found:
// libFuzzer runs an input again, and looks for leaks, after every input that leaves more.
class FuzzIniInput {
 public:
  FuzzIniInput(std::string_view name, const uint8_t* data, size_t size) : stored_(folder().write(name, data, size)) {}
  ~FuzzIniInput() { ini_cache_clear(); }
  FuzzIniInput(const FuzzIniInput&) = delete;
  FuzzIniInput& operator=(const FuzzIniInput&) = delete;

  // Whether the input was stored (a name the folder refuses is not).
  explicit operator bool() const { return stored_; }

 private:
  static const FuzzGameFolder& folder() {
    static const FuzzGameFolder f;
    return f;
  }
  bool stored_;
};
