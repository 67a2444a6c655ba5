// Catch lists: one CatchNode per landed fish, newest first. The player's list is
// tackle_selection.player_catch_list; each competitor has its own (PegAnglerState).
// The results are drawn from these lists.
#pragma once

#include <cstdint>

// Flags of a catch.
enum CatchFlag : uint8_t {
  CATCH_ALL_TIME_RECORD = 1,
  CATCH_VENUE_RECORD = 2,
  CATCH_PEG_RECORD = 4,
  CATCH_PERSONAL_RECORD = 8,  // the player's catches only
  CATCH_COUNTS_FOR_MATCH = 16,
};

struct CatchNode {
  CatchNode* next = nullptr;
  char ref[10] = {};  // the species' REF
  int32_t weight = 0;  // drams
  int16_t x = 0;       // screen pixels of the catch
  int16_t y = 0;
  uint8_t flags = 0;   // CatchFlag bits
};

// A new, cleared node linked in front of head; the caller fills it and keeps the
// result as the new head. Null when memory is short (the list is then unchanged).
CatchNode* catch_push(CatchNode* head);
// Frees every node of the list (nothing for null).
void catch_free_list(CatchNode* head);
// Number of nodes (0 for null).
int catch_count(const CatchNode* head);
