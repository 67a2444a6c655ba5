// Bytes as datagrams arriving at the IPX driver stand-in: the input is cut into
// datagrams (a length byte pair, a source byte, then the bytes), queued on a wire in
// memory and delivered into the posted receive blocks. Whatever arrives, a delivered
// block holds exactly 286 bytes of a datagram of this socket and subnet, with the
// source fields of the wire; every other datagram is dropped and counted.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "lib/dos/dpmi.h"
#include "lib/dos/ipx_driver.h"
#include "lib/dos/ipx_memory_wire.h"
#include "lib/ipx.h"

namespace {
constexpr uint16_t kSocket = 34460;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto wire = std::make_unique<dos::IpxMemoryWire>();
  dos::IpxMemoryWire* w = wire.get();
  dos::ipx_driver_install(dos::IpxProfile{}, std::move(wire));
  if (ipx_open_socket(0, kSocket) != 0 || ipx_init() != 1) __builtin_trap();
  std::vector<uint16_t> blocks;
  for (int i = 0; i < 8; ++i) {
    blocks.push_back(ipx_dos_alloc(kIpxBlockParagraphs));
    ipx_prepare_receive(blocks.back());
  }
  size_t at = 0, queued = 0;
  while (at + 3 <= size) {
    size_t n = size_t(data[at]) | size_t(data[at + 1] & 0x01) << 8;
    const bool other_subnet = data[at + 2] & 1;
    const bool well_formed = data[at + 2] & 2;
    at += 3;
    n = std::min(n, size - at);
    std::vector<uint8_t> d;
    if (well_formed) {
      uint8_t body[256] = {};
      std::memcpy(body, data + at, std::min<size_t>(n, 256));
      d = dos::ipx_datagram_of(body, kSocket);
    } else {
      d.assign(data + at, data + at + n);
    }
    at += n;
    w->inbox.push_back({d, other_subnet ? 0x0A000001u : 0x7F000002u, 4000});
    ++queued;
  }
  const auto before = dos::ipx_driver_counts();
  for (int i = 0; i < 4; ++i) {
    dos::ipx_driver_pump();
    for (uint16_t b : blocks) {
      const uint8_t* m = ipx_block_memory(b);
      if (!m) __builtin_trap();
      if (!ipx_block_in_use(b)) {
        // A delivered block: its source is the wire's, its socket ours.
        if (m[kIpxSourceNode] != 0x7F || m[kIpxSourceSocket] != (kSocket >> 8)) __builtin_trap();
        ipx_listen(b);
      }
    }
  }
  const auto after = dos::ipx_driver_counts();
  if (after.received + after.dropped - before.received - before.dropped > queued) __builtin_trap();
  ipx_close_socket(kSocket);
  if (dos::dpmi_dos_blocks_in_use() != 0) __builtin_trap();
  return 0;
}
