// The IPX driver stand-in: what the game's IPX layer finds behind INT 2Fh (AX = 7A00h,
// detection) and INT 7Ah (00h open, 01h close, 03h send, 04h listen, 09h address,
// 0Ah relinquish), over UDP on this machine's host.
//
// A datagram is 286 bytes: the 30-byte IPX header (big-endian, as the block holds it)
// and the 256 data bytes. Every datagram goes to the net's broadcast address on the
// socket's port, so every PC there (this one too) receives it. A node is the sender's
// IPv4 address then its sending port (network order); the network number is the
// subnet. Received datagrams are outside input: the wrong length, a checksum other
// than FFFFh, a packet length other than 286, a packet type other than 0, another
// socket or another subnet are dropped and counted; the source fields are always
// taken from the UDP source, never from the datagram.
//
// The FISHING_IPX environment variable (comma-separated) picks the wire:
//   (unset)        loopback: 127.0.0.1, broadcasts to 127.255.255.255
//   lan=IFACE      the interface's address and broadcast; other subnets dropped
//   absent         the driver is there but every socket open fails
//   undetected     no driver answers the detection call
//   from=PORT      send from that port (a fixed node, for pictures of it)
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace dos {

struct IpxProfile {
  enum class Mode : uint8_t { Loopback, Lan };
  Mode mode = Mode::Loopback;
  std::string iface;
  bool absent = false;
  bool undetected = false;
  uint16_t from_port = 0;
};

// A node as the driver writes it: the IPv4 address, then the port, network order.
void ipx_node_of(uint32_t address, uint16_t port, uint8_t out[6]);

// Parses a FISHING_IPX text; nullopt (and error) on an unknown or bad item.
std::optional<IpxProfile> ipx_parse_profile(std::string_view text, std::string* error = nullptr);

// What the driver sends on and receives from. Addresses and ports in host order.
class IpxWire {
 public:
  virtual ~IpxWire() = default;
  // Opens on `port`: this PC's address and sending port, and the net's mask.
  virtual bool open(uint16_t port, uint32_t& own_address, uint16_t& own_port, uint32_t& netmask) = 0;
  virtual void close() = 0;
  virtual bool send(const uint8_t* data, size_t size) = 0;
  // One waiting datagram: its full size (copied up to cap), -1 when none waits.
  virtual long receive(uint8_t* buf, size_t cap, uint32_t& from_address, uint16_t& from_port) = 0;
};

// Installs the driver (registers INT 2Fh and 7Ah) with a profile and a wire; a null
// wire is UDP as the profile says.
void ipx_driver_install(const IpxProfile& profile, std::unique_ptr<IpxWire> wire = nullptr);
// Installs it from FISHING_IPX when not installed yet (a bad item: one line on
// standard error, and the default).
void ipx_driver_ensure();
// Fills posted listen blocks from waiting datagrams (every mouse read runs it).
void ipx_driver_pump();
// Whether a socket is open.
bool ipx_driver_socket_open();

struct IpxDriverCounts {
  uint64_t sent = 0, received = 0, dropped = 0;
};
const IpxDriverCounts& ipx_driver_counts();

constexpr size_t kIpxDatagramSize = 286;
constexpr uint16_t kIpxDefaultPort = 34460;

}  // namespace dos
