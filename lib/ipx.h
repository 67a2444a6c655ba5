// The IPX driver layer: detecting the driver, this PC's internetwork address, one
// socket, and the send and receive blocks in conventional memory that the driver fills
// while the program runs on (completion is polled, never signalled).
//
// A platform seam: the DOS program's layer (lib/dos/ipx.cpp) makes the driver's
// real-mode calls through the DPMI host; the Windows program has no network play and
// answers as a machine without a driver (win/ipx.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// Network number and node, network byte order.
struct IpxAddress {
  uint8_t network[4];
  uint8_t node[6];
};
#pragma pack(pop)
static_assert(sizeof(IpxAddress) == 10);

// One block: the event control block, the IPX header and 256 bytes of data, in 21
// paragraphs of conventional memory.
constexpr int kIpxBlockParagraphs = 21;
constexpr size_t kIpxBlockUsed = 328;
constexpr size_t kIpxHeaderOffset = 42;  // the fragment: header and data
constexpr size_t kIpxDataOffset = 72;
constexpr size_t kIpxDataSize = 256;
constexpr size_t kIpxFragmentSize = 286;
// Event control block fields.
constexpr size_t kEcbInUse = 8;
constexpr size_t kEcbCompletion = 9;
constexpr size_t kEcbSocket = 10;
constexpr size_t kEcbImmediate = 28;
constexpr size_t kEcbFragmentCount = 34;
constexpr size_t kEcbFragmentOffset = 36;
constexpr size_t kEcbFragmentSegment = 38;
constexpr size_t kEcbFragmentLength = 40;
// IPX header fields (block offsets; big-endian on the wire).
constexpr size_t kIpxChecksum = 42;
constexpr size_t kIpxLength = 44;
constexpr size_t kIpxTransport = 46;
constexpr size_t kIpxPacketType = 47;
constexpr size_t kIpxDestNetwork = 48;
constexpr size_t kIpxDestNode = 52;
constexpr size_t kIpxDestSocket = 58;
constexpr size_t kIpxSourceNetwork = 60;
constexpr size_t kIpxSourceNode = 64;
constexpr size_t kIpxSourceSocket = 70;

// 1 when the driver is present (then the local address is read), else 0.
int ipx_init();
// The address ipx_init read (zero before).
const IpxAddress* ipx_local_address();
// 0 opened, 1 already open, else the driver's failure code (the socket is not open).
int ipx_open_socket(uint8_t longevity, uint16_t socket);
// Closes the open socket and frees the address buffer and every block allocated with
// ipx_dos_alloc. Nothing when no socket is open.
void ipx_close_socket(uint16_t socket);
// A block of conventional memory: its handle (0 when none could be had). The real-mode
// segment is ipx_last_segment() until the next allocation.
uint16_t ipx_dos_alloc(uint16_t paragraphs);
uint16_t ipx_last_segment();
void ipx_dos_free(uint16_t handle);
// The block's memory (kIpxBlockParagraphs * 16 bytes), null for an unknown handle.
uint8_t* ipx_block_memory(uint16_t handle);
// Clears the block, fills its control block for the socket and posts it to listen.
void ipx_prepare_receive(uint16_t handle);
// Clears the block and fills its control block and header for sending (broadcast
// destination, this PC as source, the socket on both sides).
void ipx_prepare_send(uint16_t handle);
// Posts a block to listen again: 1 when the driver took it.
int ipx_listen(uint16_t segment);
// Sends the block's fragment to `node` (6 bytes): 1 when the driver took it.
int ipx_send(uint16_t segment, const uint8_t node[6], uint16_t handle);
uint16_t ipx_swap16(uint16_t value);
// Whether the block's control block is still in use by the driver.
bool ipx_block_in_use(uint16_t handle);
