// What each received packet does to the game (types S000..S020), the match
// information a client checks and applies, and another PC's catch booked here.
#pragma once

#include <cstdint>

#include "net/net_packet.h"

struct PegAnglerState;
struct SpeciesRecord;

using NetHandler = void (*)(int slot);
extern const NetHandler net_handlers[kNetTypes];

// Checks a received match information against this PC's catalogues and applies it:
// MATCH_INFO_OK, or the refusal (nothing applied, net_refused_ref holds the name).
int32_t net_apply_match_info(const uint8_t* packet);
// Builds this server's match information into a packet (S006's payload).
void net_build_match_info(NetPacket& packet);
// Books another PC's landed fish on its competitor's record.
void net_record_remote_catch(PegAnglerState* c, SpeciesRecord* s, const uint8_t* packet);
