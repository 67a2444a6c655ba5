// The Windows program has no network play: no IPX driver answers.
#include "lib/ipx.h"

namespace {
// What every socket open returns here, since no driver exists.
constexpr int kNoDriver = 0xFF;
const IpxAddress kNoAddress{};
}  // namespace

int ipx_init() { return 0; }
// A zero-filled address that lives for the whole run, so the pointer stays valid.
const IpxAddress* ipx_local_address() { return &kNoAddress; }
int ipx_open_socket(uint8_t, uint16_t) { return kNoDriver; }
void ipx_close_socket(uint16_t) {}
uint16_t ipx_dos_alloc(uint16_t) { return 0; }
uint16_t ipx_last_segment() { return 0; }
void ipx_dos_free(uint16_t) {}
uint8_t* ipx_block_memory(uint16_t) { return nullptr; }
void ipx_prepare_receive(uint16_t) {}
void ipx_prepare_send(uint16_t) {}
int ipx_listen(uint16_t) { return 0; }
int ipx_send(uint16_t, const uint8_t*, uint16_t) { return 0; }
// Swaps the two bytes: 0x1234 becomes 0x3412.
uint16_t ipx_swap16(uint16_t value) { return uint16_t(value >> 8 | value << 8); }
bool ipx_block_in_use(uint16_t) { return false; }
