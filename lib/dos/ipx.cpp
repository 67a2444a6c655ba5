// The DOS program's IPX layer: the driver's real-mode calls (INT 2Fh for detection,
// INT 7Ah for the rest) through the DPMI host, with the blocks in conventional memory.
// A block's handle is its real-mode segment.
#include "lib/ipx.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "lib/dos/dpmi.h"
#include "lib/dos/ipx_driver.h"

namespace {

// All the layer's state, a single instance behind layer(): the open socket, the address paragraph,
// the address read at init, and the segments handed out.
struct Layer {
  uint16_t socket = 0;  // host order
  bool open = false;
  uint16_t address_segment = 0;
  uint16_t last_segment = 0;
  IpxAddress address{};
  std::vector<uint16_t> blocks;  // allocated with ipx_dos_alloc, freed at the close
  dos::RealModeRegs regs;        // the shared register structure
};

Layer& layer() {
  static Layer l;
  return l;
}

// Each driver call starts from zeroed registers, so no result of an earlier call is passed on.
void ipx_clear_regs() { layer().regs = dos::RealModeRegs{}; }

void ipx_real_interrupt(uint8_t number) { dos::dpmi_real_mode_interrupt(number, layer().regs); }

void put_le16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

void put_be16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v >> 8);
  p[1] = uint8_t(v);
}

// Clears a block and fills the control block's socket and its one fragment.
uint8_t* fill_control_block(uint16_t handle) {
  uint8_t* b = ipx_block_memory(handle);
  if (!b) return nullptr;
  std::memset(b, 0, kIpxBlockUsed);
  // The fragment points back into the same segment at kIpxHeaderOffset, so header and data follow
  // the control block; the socket is big-endian, the fragment fields little-endian.
  put_be16(b + kEcbSocket, layer().socket);
  put_le16(b + kEcbFragmentCount, 1);
  put_le16(b + kEcbFragmentOffset, uint16_t(kIpxHeaderOffset));
  put_le16(b + kEcbFragmentSegment, handle);
  put_le16(b + kEcbFragmentLength, uint16_t(kIpxFragmentSize));
  return b;
}

int call_with_block(uint8_t function, uint16_t segment) {
  ipx_clear_regs();
  Layer& l = layer();
  l.regs.ebx = function;
  l.regs.es = segment;
  l.regs.esi = 0;
  ipx_real_interrupt(0x7A);
  const uint8_t* b = dos::dpmi_real_ptr(segment, 0);
  // 1 when the completion byte is zero, which the driver leaves both after a good send and while a
  // listen is posted.
  return b && b[kEcbCompletion] == 0 ? 1 : 0;
}

}  // namespace

// Swaps the two bytes, e.g. 1234h becomes 3412h, since the driver expects DX in network order.
uint16_t ipx_swap16(uint16_t value) { return uint16_t(value >> 8 | value << 8); }

int ipx_init() {
  dos::ipx_driver_ensure();
  Layer& l = layer();
  ipx_clear_regs();
  l.regs.eax = 0x7A00;
  ipx_real_interrupt(0x2F);
  // Detection answers with AL = FFh when a driver is installed; otherwise init fails before
  // allocating anything.
  if ((l.regs.eax & 0xFF) != 0xFF) return 0;
  // One paragraph receives the address; it is allocated on the first successful init and kept
  // until ipx_close_socket frees it.
  if (l.address_segment == 0 && !dos::dpmi_alloc_dos_memory(1, l.address_segment)) return 0;
  ipx_clear_regs();
  l.regs.ebx = 0x09;
  l.regs.es = l.address_segment;
  ipx_real_interrupt(0x7A);
  std::memcpy(&l.address, dos::dpmi_real_ptr(l.address_segment, 0), sizeof l.address);
  return 1;
}

const IpxAddress* ipx_local_address() { return &layer().address; }

int ipx_open_socket(uint8_t longevity, uint16_t socket) {
  dos::ipx_driver_ensure();
  Layer& l = layer();
  if (l.open) return 1;
  ipx_clear_regs();
  l.regs.eax = longevity;
  l.regs.ebx = 0x00;
  l.regs.edx = ipx_swap16(socket);
  ipx_real_interrupt(0x7A);
  const int code = int(l.regs.eax & 0xFF);
  if (code == 0) {
    // Socket 0 becomes the default port, as in the driver, so blocks carry the socket the driver
    // compares.
    l.socket = socket == 0 ? dos::kIpxDefaultPort : socket;
    l.open = true;
  }
  return code;
}

void ipx_close_socket(uint16_t socket) {
  Layer& l = layer();
  if (!l.open) return;
  ipx_clear_regs();
  l.regs.ebx = 0x01;
  l.regs.edx = ipx_swap16(socket);
  ipx_real_interrupt(0x7A);
  // Every recorded block and the address paragraph are freed, so old handles stop mapping and
  // ipx_init allocates again.
  if (l.address_segment) dos::dpmi_free_dos_memory(l.address_segment);
  l.address_segment = 0;
  for (uint16_t b : l.blocks) dos::dpmi_free_dos_memory(b);
  l.blocks.clear();
  l.open = false;
}

uint16_t ipx_dos_alloc(uint16_t paragraphs) {
  uint16_t segment = 0;
  if (!dos::dpmi_alloc_dos_memory(paragraphs, segment)) return 0;
  layer().blocks.push_back(segment);
  layer().last_segment = segment;
  return segment;
}

uint16_t ipx_last_segment() { return layer().last_segment; }

void ipx_dos_free(uint16_t handle) {
  auto& blocks = layer().blocks;
  auto it = std::find(blocks.begin(), blocks.end(), handle);
  // Unknown or already freed handles are ignored, so a segment is freed once.
  if (it == blocks.end()) return;
  blocks.erase(it);
  dos::dpmi_free_dos_memory(handle);
}

uint8_t* ipx_block_memory(uint16_t handle) {
  const auto& blocks = layer().blocks;
  if (std::find(blocks.begin(), blocks.end(), handle) == blocks.end()) return nullptr;
  return dos::dpmi_real_ptr(handle, 0);
}

void ipx_prepare_receive(uint16_t handle) {
  if (fill_control_block(handle)) ipx_listen(handle);
}

void ipx_prepare_send(uint16_t handle) {
  uint8_t* b = fill_control_block(handle);
  if (!b) return;
  const IpxAddress& a = layer().address;
  // The header starts as a broadcast on the local network; ipx_send writes the target node over
  // the immediate address and destination node.
  std::memset(b + kEcbImmediate, 0xFF, 6);
  put_be16(b + kIpxChecksum, 0xFFFF);
  std::memcpy(b + kIpxDestNetwork, a.network, 4);
  std::memset(b + kIpxDestNode, 0xFF, 6);
  put_be16(b + kIpxDestSocket, layer().socket);
  std::memcpy(b + kIpxSourceNetwork, a.network, 4);
  std::memcpy(b + kIpxSourceNode, a.node, 6);
  put_be16(b + kIpxSourceSocket, layer().socket);
}

int ipx_listen(uint16_t segment) { return call_with_block(0x04, segment); }

int ipx_send(uint16_t segment, const uint8_t node[6], uint16_t handle) {
  uint8_t* b = ipx_block_memory(handle);
  if (!b) return 0;
  std::memcpy(b + kIpxDestNode, node, 6);
  std::memcpy(b + kEcbImmediate, node, 6);
  return call_with_block(0x03, segment);
}

bool ipx_block_in_use(uint16_t handle) {
  const uint8_t* b = ipx_block_memory(handle);
  // Nonzero while a listen is posted; the driver clears it when a datagram arrives or the socket
  // closes.
  return b && b[kEcbInUse] != 0;
}
