// A wire in memory for the IPX driver stand-in: what is sent is kept and (as a
// broadcast would) comes back to this PC; other PCs' datagrams are queued by hand.
// Tests and fuzz targets play the network on it without a socket.
#pragma once

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <vector>

#include "lib/dos/ipx_driver.h"

namespace dos {

class IpxMemoryWire final : public IpxWire {
 public:
  struct Datagram {
    std::vector<uint8_t> bytes;
    uint32_t from = 0;
    uint16_t port = 0;
  };
  static constexpr uint32_t kOwnAddress = 0x7F000001;
  static constexpr uint16_t kOwnPort = 40000;

  bool open(uint16_t, uint32_t& own, uint16_t& port, uint32_t& mask) override {
    own = kOwnAddress;
    port = kOwnPort;
    mask = 0xFF000000u;
    return open_ok;
  }
  void close() override {}
  bool send(const uint8_t* data, size_t size) override {
    if (keep_sent) sent.emplace_back(data, data + size);
    if (echo) inbox.push_back({std::vector<uint8_t>(data, data + size), kOwnAddress, kOwnPort});
    if (on_send) on_send(std::vector<uint8_t>(data, data + size));
    return true;
  }
  long receive(uint8_t* buf, size_t cap, uint32_t& from, uint16_t& port) override {
    if (inbox.empty()) return -1;
    Datagram d = std::move(inbox.front());
    inbox.pop_front();
    // An empty datagram has no bytes to copy (and memcpy may not be given its null data).
    if (!d.bytes.empty()) std::memcpy(buf, d.bytes.data(), std::min(cap, d.bytes.size()));
    from = d.from;
    port = d.port;
    return long(d.bytes.size());
  }

  bool open_ok = true;
  bool echo = true;
  bool keep_sent = true;
  // Another PC's answer to what is sent: it may queue datagrams in the inbox.
  std::function<void(const std::vector<uint8_t>&)> on_send;
  std::deque<Datagram> inbox;
  std::vector<std::vector<uint8_t>> sent;
};

// A datagram as another PC's driver puts it on the wire: the IPX header (checksum
// FFFFh, length 286, type 0, the socket) and the 256 data bytes.
inline std::vector<uint8_t> ipx_datagram_of(const uint8_t* data256, uint16_t socket) {
  std::vector<uint8_t> d(kIpxDatagramSize, 0);
  d[0] = d[1] = 0xFF;
  d[2] = uint8_t(kIpxDatagramSize >> 8);
  d[3] = uint8_t(kIpxDatagramSize);
  d[16] = uint8_t(socket >> 8);
  d[17] = uint8_t(socket);
  std::memcpy(d.data() + 30, data256, 256);
  return d;
}

}  // namespace dos
