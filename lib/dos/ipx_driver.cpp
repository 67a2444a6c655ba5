/*
 * Stands in for an IPX driver: protected-mode handlers, registered through the DPMI host for INT
 * 2Fh and INT 7Ah, read and write the game's real-mode registers and control blocks, and carry
 * datagrams over an IpxWire (UDP unless a wire is given). One Driver record holds the shared
 * state: the profile, the wire, the open socket, this PC's address, mask and sending port, and a
 * queue of posted listen blocks. ipx_driver_install or ipx_driver_ensure must run before the game
 * calls either interrupt, and a socket must be open before sends and listens succeed. Sends finish
 * inside the call, while received datagrams reach blocks only when ipx_driver_pump runs, oldest
 * posted block first.
 */
#include "lib/dos/ipx_driver.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "host/host.h"
#include "host/udp_link.h"
#include "lib/dos/dpmi.h"
#include "lib/ipx.h"

namespace dos {

namespace {

// Completion codes of the driver.
constexpr uint8_t kDone = 0x00;
// These codes are per call, so one value means different things: FFh is both an already open
// socket and a failed send, and FEh both a full socket table and a block that is still listening.
constexpr uint8_t kSocketAlreadyOpen = 0xFF;
constexpr uint8_t kSocketTableFull = 0xFE;
constexpr uint8_t kCancelled = 0xFC;
constexpr uint8_t kSendFailed = 0xFF;
constexpr uint8_t kListening = 0xFE;
// Datagrams looked at in one pump at most: a flood cannot hold the game up.
constexpr int kMaxReadsPerPump = 64;

// The wire of a normal run: UDP on the loopback or an interface's net.
class UdpWire final : public IpxWire {
 public:
  explicit UdpWire(IpxProfile p) : profile_(std::move(p)) {}
  // Starts from the loopback net; Lan mode replaces it with the named interface's net and fails,
  // with one line on standard error, if that interface cannot be used.
  bool open(uint16_t port, uint32_t& own_address, uint16_t& own_port, uint32_t& netmask) override {
    host::UdpNet net = host::udp_loopback_net();
    std::string error;
    if (profile_.mode == IpxProfile::Mode::Lan && !host::udp_interface_net(profile_.iface, net, error)) {
      std::fprintf(stderr, "IPX: %s\n", error.c_str());
      return false;
    }
    if (!link_.open(net, port, profile_.from_port, error)) return false;
    own_address = net.address;
    // The sending port can differ from the opened port, and it becomes part of this PC's node, so
    // two programs on one address still get different nodes.
    own_port = link_.send_port();
    netmask = net.netmask;
    return true;
  }
  void close() override { link_.close(); }
  bool send(const uint8_t* data, size_t size) override { return link_.send(data, size); }
  long receive(uint8_t* buf, size_t cap, uint32_t& from_address, uint16_t& from_port) override {
    return link_.receive(buf, cap, from_address, from_port);
  }

 private:
  IpxProfile profile_;
  host::UdpLink link_;
};

struct Driver {
  bool installed = false;
  IpxProfile profile;
  std::unique_ptr<IpxWire> wire;
  bool open = false;
  uint16_t socket = 0;  // host order
  uint32_t address = 0, netmask = 0;
  uint16_t own_port = 0;
  // Each entry is the linear address ES*16+SI of a block, kept in the order posted; the pump fills
  // from the front.
  std::deque<uint32_t> posted;  // real-mode addresses of listening control blocks
  IpxDriverCounts counts;
};

Driver& driver() {
  static Driver d;
  return d;
}

uint16_t get_be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }
void put_be16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v >> 8);
  p[1] = uint8_t(v);
}
void put_be32(uint8_t* p, uint32_t v) {
  put_be16(p, uint16_t(v >> 16));
  put_be16(p + 2, uint16_t(v));
}
uint16_t get_le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// The control block at ES:SI, with room for the whole block; null when out of range.
uint8_t* control_block(const RealModeRegs& r, uint32_t* linear = nullptr) {
  // Real-mode segment and offset to linear, e.g. ES = 1234h, SI = 0010h gives 12350h; the whole
  // block must end at or below kConventionalTop.
  const uint32_t at = uint32_t(r.es) * 16u + (r.esi & 0xFFFF);
  if (at + kIpxBlockUsed > kConventionalTop) return nullptr;
  if (linear) *linear = at;
  return dpmi_real_ptr(at);
}

// The block's fragment (header and data), when it describes one of 286 bytes in range.
uint8_t* fragment_of(uint8_t* ecb) {
  // Only a block with exactly one fragment of 286 bytes qualifies, so the header and data can be
  // copied in one piece.
  if (get_le16(ecb + kEcbFragmentCount) != 1 || get_le16(ecb + kEcbFragmentLength) != kIpxDatagramSize) return nullptr;
  const uint32_t at = uint32_t(get_le16(ecb + kEcbFragmentSegment)) * 16u + get_le16(ecb + kEcbFragmentOffset);
  if (at + kIpxDatagramSize > kConventionalTop) return nullptr;
  return dpmi_real_ptr(at);
}

void close_socket() {
  Driver& d = driver();
  if (!d.open) return;
  if (d.wire) d.wire->close();
  for (uint32_t at : d.posted) {
    if (uint8_t* ecb = dpmi_real_ptr(at)) {
      // Cancelled blocks get their in-use byte cleared, so a game waiting on them stops waiting
      // rather than hanging once the socket is gone.
      ecb[kEcbInUse] = 0;
      ecb[kEcbCompletion] = kCancelled;
    }
  }
  d.posted.clear();
  d.open = false;
}

void open_socket(RealModeRegs& r) {
  Driver& d = driver();
  const uint16_t dx = uint16_t(r.edx);
  // DX holds the socket in network order, e.g. DX = 9C86h is socket 869Ch; socket 0 then means
  // kIpxDefaultPort.
  const uint16_t socket = uint16_t(dx >> 8 | dx << 8);  // DX holds it in network order
  uint8_t code = kDone;
  if (d.open) code = kSocketAlreadyOpen;
  else if (d.profile.absent || !d.wire) code = kSocketTableFull;
  else {
    const uint16_t port = socket == 0 ? kIpxDefaultPort : socket;
    if (d.wire->open(port, d.address, d.own_port, d.netmask)) {
      d.open = true;
      d.socket = port;
    } else {
      code = kSocketTableFull;
    }
  }
  // Only AL carries the result; the rest of EAX is left as the caller set it.
  r.eax = (r.eax & ~0xFFu) | code;
}

void send_block(RealModeRegs& r) {
  Driver& d = driver();
  uint8_t* ecb = control_block(r);
  if (!ecb) return;
  uint8_t* frag = fragment_of(ecb);
  uint8_t code = kSendFailed;
  if (d.open && frag) {
    uint8_t datagram[kIpxDatagramSize];
    // The datagram is built in a copy, so the game's header keeps its own fields while the
    // checksum, length, destination socket and source network, node and socket are rewritten.
    std::memcpy(datagram, frag, sizeof datagram);
    put_be16(datagram + 0, 0xFFFF);
    put_be16(datagram + 2, uint16_t(kIpxDatagramSize));
    put_be16(datagram + 16, d.socket);
    put_be32(datagram + 18, d.address & d.netmask);
    ipx_node_of(d.address, d.own_port, datagram + 22);
    put_be16(datagram + 28, d.socket);
    if (d.wire->send(datagram, sizeof datagram)) {
      code = kDone;
      ++d.counts.sent;
    }
  }
  // A send completes within the call: the in-use byte is cleared and the completion code set
  // whether or not the wire took it.
  ecb[kEcbInUse] = 0;
  ecb[kEcbCompletion] = code;
}

void listen_block(RealModeRegs& r) {
  Driver& d = driver();
  uint32_t at = 0;
  uint8_t* ecb = control_block(r, &at);
  uint8_t code = 0xFF;
  // The block's socket field, big-endian, must match the open socket; a block posted again is
  // removed from the queue first, so each block appears in it once.
  if (ecb && d.open && get_be16(ecb + kEcbSocket) == d.socket) {
    for (auto it = d.posted.begin(); it != d.posted.end(); ++it)
      if (*it == at) {
        d.posted.erase(it);
        break;
      }
    ecb[kEcbInUse] = kListening;
    ecb[kEcbCompletion] = 0;
    d.posted.push_back(at);
    code = 0;
  } else if (ecb) {
    ecb[kEcbInUse] = 0;
    ecb[kEcbCompletion] = 0xFF;
  }
  r.eax = (r.eax & ~0xFFu) | code;
}

void read_address(RealModeRegs& r) {
  Driver& d = driver();
  const uint32_t at = uint32_t(r.es) * 16u + (r.esi & 0xFFFF);
  if (at + sizeof(IpxAddress) > kConventionalTop) return;
  uint8_t* p = dpmi_real_ptr(at);
  put_be32(p, d.address & d.netmask);
  ipx_node_of(d.address, d.own_port, p + 4);
}

void int7a(RealModeRegs& r) {
  switch (r.ebx & 0xFF) {
    case 0x00: open_socket(r); break;
    case 0x01: close_socket(); break;
    case 0x03: send_block(r); break;
    case 0x04: listen_block(r); break;
    case 0x09: read_address(r); break;
    default: break;  // 0Ah relinquish control and the rest: nothing to do here
  }
}

void int2f(RealModeRegs& r) {
  // Only AX = 7A00h gets an answer; AL = FFh reports the driver unless the profile says
  // undetected, and other calls leave the registers alone.
  if ((r.eax & 0xFFFF) == 0x7A00 && !driver().profile.undetected) r.eax = (r.eax & ~0xFFu) | 0xFF;
}

// Whether a received datagram may be delivered: its length, checksum, packet length,
// type, socket and subnet.
bool acceptable(const uint8_t* g, long size, uint32_t from) {
  const Driver& d = driver();
  // Offset 0 is the checksum, 2 the packet length, 5 the packet type and 16 the destination
  // socket; the sender's address must be on this PC's subnet.
  return size == long(kIpxDatagramSize) && get_be16(g) == 0xFFFF && get_be16(g + 2) == kIpxDatagramSize &&
         g[5] == 0 && get_be16(g + 16) == d.socket && (from & d.netmask) == (d.address & d.netmask);
}

}  // namespace

void ipx_node_of(uint32_t address, uint16_t port, uint8_t out[6]) {
  put_be32(out, address);
  put_be16(out + 4, port);
}

std::optional<IpxProfile> ipx_parse_profile(std::string_view text, std::string* error) {
  IpxProfile p;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    std::string_view item = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    // Items are trimmed of spaces and empty ones skipped, so "absent, ,lan=eth0 " holds two items;
    // a later item of the same kind replaces an earlier one.
    if (item.empty()) continue;
    bool ok = true;
    if (item == "absent") p.absent = true;
    else if (item == "undetected") p.undetected = true;
    else if (item.substr(0, 4) == "lan=" && item.size() > 4 && item.size() - 4 < 16 &&
             item.find_first_of("/ \t") == std::string_view::npos) {
      p.mode = IpxProfile::Mode::Lan;
      p.iface = std::string(item.substr(4));
    } else if (item.substr(0, 5) == "from=") {
      unsigned v = 0;
      const std::string_view n = item.substr(5);
      auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), v);
      // The port must be all decimal digits, with nothing after them, and lie in 1 to 65535.
      ok = ec == std::errc() && end == n.data() + n.size() && v >= 1 && v <= 65535;
      p.from_port = uint16_t(v);
    } else {
      ok = false;
    }
    if (!ok) {
      if (error) *error = "FISHING_IPX: bad item \"" + std::string(item) + "\"";
      return std::nullopt;
    }
  }
  return p;
}

void ipx_driver_install(const IpxProfile& profile, std::unique_ptr<IpxWire> wire) {
  Driver& d = driver();
  // Closing first cancels any blocks posted under the previous install; the counts start again
  // from zero.
  close_socket();
  d.profile = profile;
  d.wire = wire ? std::move(wire) : std::make_unique<UdpWire>(profile);
  d.counts = {};
  d.installed = true;
  dpmi_set_real_mode_handler(0x2F, int2f);
  dpmi_set_real_mode_handler(0x7A, int7a);
}

void ipx_driver_ensure() {
  // Runs its body only once; an unparsable FISHING_IPX falls back to the default profile, which is
  // the loopback.
  if (driver().installed) return;
  IpxProfile p;
  if (const char* env = std::getenv("FISHING_IPX")) {
    std::string error;
    if (auto parsed = ipx_parse_profile(env, &error)) p = *parsed;
    else std::fprintf(stderr, "%s (using the loopback)\n", error.c_str());
  }
  ipx_driver_install(p);
}

bool ipx_driver_socket_open() { return driver().open; }

const IpxDriverCounts& ipx_driver_counts() { return driver().counts; }

void ipx_driver_pump() {
  Driver& d = driver();
  // With the socket closed or no block posted the wire is not read, so datagrams wait there until
  // a listen is posted.
  if (!d.open || d.posted.empty()) return;
  // A receive is posted: the game waits for packets, which the window system does not
  // report, so an idle screen's wait ends soon enough to take them.
  host::look_again_soon();
  uint8_t g[kIpxDatagramSize + 1];
  // At most 64 datagrams per pump, counting dropped ones, and the loop stops as soon as no block
  // is left posted.
  for (int reads = 0; reads < kMaxReadsPerPump && !d.posted.empty(); ++reads) {
    uint32_t from = 0;
    uint16_t from_port = 0;
    const long n = d.wire->receive(g, sizeof g, from, from_port);
    if (n < 0) return;
    if (!acceptable(g, n, from)) {
      ++d.counts.dropped;
      continue;
    }
    uint8_t* ecb = dpmi_real_ptr(d.posted.front());
    // The front block is taken before its fragment is checked, so a block that no longer qualifies
    // leaves the queue and its datagram counts as dropped.
    d.posted.pop_front();
    uint8_t* frag = ecb ? fragment_of(ecb) : nullptr;
    if (!frag) {
      ++d.counts.dropped;
      continue;
    }
    // The source network, node and socket always come from the UDP source, and the node also
    // becomes the block's immediate address.
    put_be32(g + 18, from & d.netmask);
    ipx_node_of(from, from_port, g + 22);
    put_be16(g + 28, d.socket);
    std::memcpy(frag, g, kIpxDatagramSize);
    std::memcpy(ecb + kEcbImmediate, g + 22, 6);
    ecb[kEcbCompletion] = 0;
    ecb[kEcbInUse] = 0;
    ++d.counts.received;
  }
}

}  // namespace dos
