// Key lookups of the venue catalogue (inf/venues.ini), the venues' peg files and
// tournament files. Venues are numbered from 0 in file order, pegs and tournaments
// from 1. Each returns the key's value or the caller's default, as a copy.
#pragma once

#include <string>

constexpr const char* VENUES_FILE = "inf/venues.ini";

std::string venue_get_key(int venue, const char* key, const char* default_value);
std::string venue_get_peg_key(int peg, int venue, const char* key, const char* default_value);
std::string venue_get_tournament_key(int venue, int tournament, const char* key, const char* default_value);
// A tournament's length in minutes from its "Dur" key: 0 (none set) is 60 minutes, and
// anything else is held to the range a match may last (10 to 180 minutes), so a
// damaged file cannot make a match of days or one that is over before it starts.
int venue_tournament_duration(int dur_key);
constexpr int kMatchMinMinutes = 10, kMatchMaxMinutes = 180;
int venue_find_by_ref(const char* ref);
int venue_count();
// The venue's "Pegs": a number that cannot be read, or a negative one, is 0; at most 999.
int venue_peg_count(int venue);

// Says once (lib/report.h) what is wrong with the venue files the match panel reads for
// this venue and peg: a catalogue with no venue in it, a venue's peg file that cannot be
// read or has no section for the peg. The panel carries on with its "<None>" names.
void venue_check_files(int venue, int peg);
