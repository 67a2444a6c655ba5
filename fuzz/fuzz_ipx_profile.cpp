// Bytes as the FISHING_IPX setting of the IPX driver stand-in: parsed; an accepted
// profile is installed (on a wire in memory) and a socket opened and closed on it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "lib/dos/ipx_driver.h"
#include "lib/dos/ipx_memory_wire.h"
#include "lib/ipx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto profile = dos::ipx_parse_profile(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (!profile) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  if (profile->mode == dos::IpxProfile::Mode::Lan && profile->iface.empty()) __builtin_trap();
  dos::ipx_driver_install(*profile, std::make_unique<dos::IpxMemoryWire>());
  const int code = ipx_open_socket(0, 34460);
  if (profile->absent != (code != 0)) __builtin_trap();
  const int found = ipx_init();
  if (found != (profile->undetected ? 0 : 1)) __builtin_trap();
  ipx_close_socket(34460);
  if (dos::ipx_driver_socket_open()) __builtin_trap();
  return 0;
}
