// A landed fish: booked into the match totals, the member's statistics, the four
// record lists and the keepnet, applauded and shown on the catch page; and the
// control panel's two catch lines.
#pragma once

#include <cstdint>
#include <string>

struct SpeciesRecord;

// Whether a fish of the species counts for the match: in a specimen match only the
// chosen species, in a tournament only its target fish (unless that is "ALL").
bool session_catch_counts(const SpeciesRecord* species);
// The record text of the catch page for the catch-node flags.
std::string session_record_text(uint8_t flags);
// Books the fish landed at x, y (where it bit) and shows the catch page.
void session_record_catch(float x, float y, SpeciesRecord* species, int32_t weight);
// The catch page over the scene until Continue or a key; the scene comes back after.
void session_show_catch(SpeciesRecord* species, int32_t weight, const char* text);
// The control panel's catch lines: the fish just landed, and the match totals.
void session_draw_catch_lines(const SpeciesRecord* species, int32_t weight);
