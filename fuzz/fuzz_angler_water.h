// What the computer-angler targets share: species that bite readily, the venue and peg
// files of a water of up to 12 pegs, the input's texts and map, and time passing
// quickly between passes.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_bytes.h"
#include "fuzz/fuzz_game_folder.h"
#include "world/angler.h"
#include "world/pegmap.h"
#include "world/species.h"

// A species that bites readily, so that the ticks reach the tests, the weighing and
// the booking.
inline std::string fuzz_species_text(const char* ref, int population) {
  std::string t = std::string("REF ") + ref + "\r\nNAME " + ref + "\r\nMINSIZE 8\r\nMAXSIZE 400\r\nGENERAL 50 " +
                  std::to_string(population) + " 50 60\r\nSMELL\r\nVISION\r\nGREED 90\r\nBOTTOM 80\r\nSURFACE 40\r\nSHOAL 3\r\n";
  for (int i = 1; i <= 10; ++i) t += "SIZE " + std::to_string(400 / i) + " " + std::to_string(i) + "\r\n";
  for (const char* f : {"BAITFACT", "FLOWFACT", "BOTFACT", "TOPFACT", "CONDFACT", "TEMPFACT", "WTHRFACT", "TIMEFACT",
                        "DPTHFACT", "STYLFACT", "MNTHFACT"})
    t += std::string(f) + " 10 20 10 10\r\n";
  for (int i = 1; i <= 12; ++i) t += "MONTH 50 90 50 60 " + std::to_string(i) + "\r\nTEMP 50 90 50 60 " + std::to_string(i) + "\r\n";
  for (int i = 0; i < 24; ++i) t += "TIME 50 90 50 60 " + std::to_string(i) + "\r\n";
  for (int i = 0; i < 10; ++i)
    for (const char* k : {"CLOUD", "SUN", "RAIN"}) t += std::string(k) + " 50 90 50 60 " + std::to_string(i) + "\r\n";
  for (int i = 1; i <= 10; ++i) t += "DEPTH 50 90 60 " + std::to_string(i) + "\r\n";
  for (const char* k : {"SAND", "MUD", "WEED", "STILL", "SRUN", "MRUN", "FRUN"}) t += std::string("AREA 50 90 60 ") + k + "\r\n";
  t += "WEATHER 50 90 50 60 FAIR\r\nBAIT 50 90 50 MAGGOT\r\nBAIT 50 90 50 SPIN\r\nBAIT 50 90 50 FLY\r\n";
  t += "FLOAT 50 90\r\nLEDGER 50 80\r\nSPIN 50 70\r\nFLY 50 60\r\nEND\r\n";
  return t;
}

// inf/venues.ini: venues 0 to most_pegs, venue v with v pegs, every one on the same
// peg file and tournaments, with its records.
inline std::string fuzz_venues_text(int most_pegs, const char* tourn) {
  std::string t;
  for (int v = 0; v <= most_pegs; ++v)
    t += "[venue(" + std::to_string(v) + ")]\r\nname=Fuzz Water\r\nref=FUZZ" + std::to_string(v) + "\r\nPegs=" +
         std::to_string(v) + "\r\npegdir=pegs.ini\r\ntourn=" + tourn + "\r\nRecords=records/venue.rec\r\n";
  return t;
}

inline bool fuzz_peg_has_records(int peg) { return peg % 4 == 1 || peg % 4 == 2; }

// pegs.ini: each peg's map (pegs 3, 7 and 11 have none; map(p) names peg p's) and, on
// pegs 1, 2, 5, 6, 9 and 10, its record file ("records/pN.rec"; the others keep none).
template <class MapName>
std::string fuzz_pegs_text(int pegs, MapName map) {
  std::string t;
  for (int p = 1; p <= pegs; ++p) {
    t += "[peg(" + std::to_string(p) + ")]\r\ndata=" + (p % 4 == 3 ? std::string("none.map") : map(p)) + "\r\n";
    if (fuzz_peg_has_records(p)) t += "Records=records/p" + std::to_string(p) + ".rec\r\n";
  }
  return t;
}

// Time passing for every angler between passes: each keeps its busy time to at most
// longest_wait and moves its time since the cast and the last bite on by step, so that
// a few hundred ticks cast, test bites, land fish, reel in and change tactics as a
// whole match would.
inline void fuzz_pass_time(PegAnglerState* list, int longest_wait, int32_t step) {
  for (PegAnglerState* c = list; c; c = c->next) {
    c->busy_ticks = std::min(c->busy_ticks, longest_wait);
    c->ticks_since_cast = c->ticks_since_cast > INT32_MAX - step ? INT32_MAX : c->ticks_since_cast + step;
    c->ticks_since_bite = c->ticks_since_bite > INT32_MAX - step ? INT32_MAX : c->ticks_since_bite + step;
  }
}

// The venues of up to most_pegs pegs (fuzz_venues_text; tournaments in tourn.ini) and
// their pegs.ini (every map "peg.map"), written with the folder: an input picks its
// venue by the pegs it wants.
inline bool fuzz_write_venues(const FuzzGameFolder& f, int most_pegs) {
  const std::string venues = fuzz_venues_text(most_pegs, "tourn.ini");
  const std::string pegs = fuzz_pegs_text(most_pegs, [](int) { return std::string("peg.map"); });
  return f.write("inf/venues.ini", venues.data(), venues.size()) && f.write("pegs.ini", pegs.data(), pegs.size());
}

// A text of the input: a u16 length, then as many bytes as there are of it.
inline std::string fuzz_text(FuzzBytes& in) {
  size_t len = in.u8();
  len |= size_t(in.u8()) << 8;
  const size_t at = std::min(in.p, in.n);
  len = std::min(len, in.n - at);
  in.p = at + len;
  return std::string(reinterpret_cast<const char*>(in.d + at), len);
}

// "peg.map": the bytes as they are, or repeated to the map's whole size.
inline bool fuzz_write_map(const FuzzGameFolder& f, const uint8_t* tail, size_t size, bool repeated) {
  if (!repeated || size == 0) return f.write("peg.map", tail, size);
  static std::vector<uint8_t> map(PEGMAP_BYTES);  // kept: a fresh 48 KB block an input costs
  // The bytes once, then what is filled copied after itself (a whole number of repeats
  // each time): a few copies, where a short input repeated one by one took thousands.
  size_t filled = std::min(size, map.size());
  std::copy_n(tail, filled, map.data());
  for (; filled < map.size(); filled *= 2) std::copy_n(map.data(), std::min(filled, map.size() - filled), map.data() + filled);
  return f.write("peg.map", map.data(), map.size());
}
