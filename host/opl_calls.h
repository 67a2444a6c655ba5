// The FM synthesiser core of the DOS program's AdLib stand-in: the Nuked OPL3 core as
// Debian's libadplug carries it, by its three C calls. Like libmikmod (see
// host/shared_library.h) nothing links it: it is loaded when a run first sounds FM
// music it can hear or keep.
//
// Only this core is used: one chip's whole state is a plain block the caller owns
// (kOplChipBytes), every register write acts at once, and nothing in it draws chance,
// so the same writes at the same frames give the same samples on every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace host {

// The size of the core's chip state (opl3_chip), checked against its header.
constexpr size_t kOplChipBytes = 20776;

struct OplCalls {
  void (*reset)(void* chip, uint32_t sample_rate) = nullptr;
  void (*write_reg)(void* chip, uint16_t reg, uint8_t value) = nullptr;
  // Stereo frames, interleaved, at the rate given to reset.
  void (*generate_stream)(void* chip, int16_t* frames, uint32_t count) = nullptr;
};

// The library's file name.
constexpr const char* kOplLibrary = "libadplug-2.3.3.so.0";

// Loads the library once and fills calls; false with the reason in error.
bool load_opl(OplCalls& calls, std::string& error);

}  // namespace host
