// Angling events: what a player or the server's computer anglers tell the other PCs
// of a network match (a cast, a change of tactics, a landed fish).
#pragma once

#include <cstdint>

enum AnglingEventKind : int16_t { EVENT_CASTING = 1, EVENT_CHANGING_TACTICS = 2, EVENT_CAUGHT_FISH = 3 };

// Delivery kinds of the packet: a player to its game, the server to its clients.
constexpr int kAnglingEventFromServer = 3;
constexpr int kAnglingEventFromPlayer = 6;

// The packet's payload; fields an event does not use are zero.
struct AnglingEvent {
  int16_t kind = 0;
  int16_t peg = 0;
  uint8_t style = 0;         // events 2 and 3
  uint8_t depth = 0;         // events 2 and 3
  char bait_ref[15] = {};    // events 2 and 3
  char species_ref[15] = {}; // event 3
  int32_t weight = 0;        // drams, event 3
  int16_t x = 0, y = 0;      // where the fish was caught, event 3
};

// Sends an event to the match's other PCs: set by the program's entry to the network
// layer's sender; while null (no network layer, a probe, a test) nothing is sent.
extern void (*angler_event_hook)(int delivery_kind, const AnglingEvent& event);
