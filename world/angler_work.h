// Computer anglers at work: one tick of the competitor on a peg (cast, wait, change
// tactics, reel in, get a bite, land and book a fish), the tests that decide its bites
// and the status line that tells the player.
#pragma once

#include <cstdint>

#include "world/angler.h"

struct SpeciesRecord;

enum NetRole : uint8_t { NET_ROLE_NONE = 0, NET_ROLE_SERVER = 1, NET_ROLE_CLIENT = 2 };

// What the competitors need to know of the session that runs them; the session (or a
// simulation) fills it. The seconds are read once a pass.
struct AnglerSessionFacts {
  uint8_t in_session = 0;       // catches are booked into the record lists
  uint8_t status_lines_on = 0;  // casts, changes of tactics and catches are shown
  int32_t seconds = 0;          // whole game seconds since the session started
  uint8_t net_role = NET_ROLE_NONE;
};
extern AnglerSessionFacts angler_session;

// One game tick of the competitor on the peg: 1 when it landed a fish.
int angler_tick(int peg);
// One tick for the competitor on every peg of the prepared venue but the player's;
// the number of fish landed.
int anglers_run_pass();
// Counts and books a fish; x and y of -1 take the catch position from the current spot.
void angler_record_catch(PegAnglerState* c, SpeciesRecord* s, int32_t weight, int x, int y);
// The same with or without a catch kept in its list (another PC's fish is kept).
void angler_book_catch(PegAnglerState* c, SpeciesRecord* s, int32_t weight, int x, int y, bool keep_catch);

// The session's status strip: the competitor's name followed by what it does, at row y
// (" casts out", " joins the match" ...); and a catch: name, "Peg " and the peg, the
// species' name and the weight. Only while status lines are on.
void angler_status_line(const PegAnglerState* c, const char* what, int y);
void angler_catch_line(const PegAnglerState* c, const char* species_name, int32_t weight);

bool anglertest_bait(PegAnglerState* c, SpeciesRecord* s);
bool anglertest_area(PegAnglerState* c, SpeciesRecord* s);
bool anglertest_water_depth(PegAnglerState* c, SpeciesRecord* s);
bool anglertest_time(PegAnglerState* c, SpeciesRecord* s);
bool anglertest_weather(PegAnglerState* c, SpeciesRecord* s);
bool anglertest_conditions(PegAnglerState* c, SpeciesRecord* s);
bool anglertest_month(PegAnglerState* c, SpeciesRecord* s);
bool anglertest_method(PegAnglerState* c, SpeciesRecord* s);
bool anglertest_flow(PegAnglerState* c, SpeciesRecord* s);
bool anglertest_catch_rate(PegAnglerState* c);
bool anglertest_caution(PegAnglerState* c, SpeciesRecord* s);
bool anglertest_feeding_depth(PegAnglerState* c, SpeciesRecord* s);
// The weight in drams of the fish that bites.
int anglertest_fish_size(PegAnglerState* c, SpeciesRecord* s);
