// Adapting a species list to a venue and peg: behaviour update files (.gaf), the
// venue's fish list, the peg's population file, then normalisation. Changes live
// only in memory; the catalogue is reloaded after every session.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "world/species.h"

int species_apply_venue_updates(SpeciesRecord* list, int venue, int peg);
// Applies one update file to one species: -2 when it cannot be opened, else 1.
int fishai_apply_file(const char* path, SpeciesRecord* species);
int fishai_apply_buffer(const uint8_t* data, size_t size, SpeciesRecord* species);
int fishai_apply_keyword(SpeciesRecord* species);
// Applies every update file the pattern (a folder and a DOS wildcard name) finds;
// the number applied.
int fishai_apply_pattern(SpeciesRecord* list, const std::string& pattern);
// Whether a file name fits a DOS wildcard name ('*' any run, '?' any one character),
// ignoring letter case.
bool fishai_wildcard_match(std::string_view pattern, std::string_view name);
int fishai_apply_fish_list(SpeciesRecord* list, int venue);
int fishai_apply_population(SpeciesRecord* list, int venue, int peg);
