// The association the information window, the tables and the realism screen are run
// on, written at the files' own offsets (not by the game's writers):
//   members.dat: the guest at level 4, switches 1 0 1 0 0, options 0 1 1, spare words
//   distinct; Ann in slot 1, Cy 3, Dee 5, Eve 7; slot 2 unused, with an inf2.dat of 50
//   wins that no table may show.
//   inf: Ann single 4 sessions, 2 wins, 1 second, specimen 2, 1 third; Cy single 1, 1
//   win, tournament 3, 1 win; Dee single 2; Eve specimen 1, 1 second (and figures
//   on every tab for Ann).
//   rec: Ann BREAM 4000 dr; Cy ROACH 300, ZANDER (no such species) 500; Eve CARP 9000.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/game_run.h"
#include "tests/support/record_bytes.h"

namespace association {

constexpr size_t kRecord = 73;

inline void put16(std::string& b, size_t at, int v) {
  b[at] = char(uint8_t(v));
  b[at + 1] = char(uint8_t(v >> 8));
}
inline void put32(std::string& b, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = char(uint8_t(uint32_t(v) >> (8 * i)));
}

inline void member(std::string& t, int slot, int level, const std::string& name) {
  const size_t at = size_t(slot) * kRecord;
  put16(t, at, level);
  t[at + 2] = 1;
  t.replace(at + 3, name.size(), name);
}

inline std::string members_file() {
  std::string t(24 * kRecord, '\0');
  member(t, 0, 4, "Guest member");
  const int words[8] = {1, 0, 1, 0, 0, 0, 1, 1};  // switches, then the display options
  for (int i = 0; i < 8; ++i) put16(t, 33 + 2 * size_t(i), words[i]);
  for (int i = 0; i < 12; ++i) put16(t, 49 + 2 * size_t(i), 0x0100 * (i + 1) + 0x11 * (i + 1));
  member(t, 1, 1, "Ann");
  member(t, 3, 3, "Cy");
  member(t, 5, 5, "Dee");
  member(t, 7, 7, "Eve");
  // Slot 2 unused, a name left in it.
  t.replace(2 * kRecord + 3, 3, "Old");
  return t;
}

// Offsets in an inf file: kind k at 80 k; sessions 0, fish 4, weight 8, wins 12,
// seconds 16, thirds 20, missed 24, minutes 28, styles from 32 (minutes, fish, weight).
inline std::string inf_file(const std::map<size_t, int32_t>& words) {
  std::string b(384, '\0');
  for (const auto& [at, v] : words) put32(b, at, v);
  return b;
}

inline std::string record_entry(const char* species, int32_t drams) {
  return quill_test::record_file_of({.species = species, .drams = drams}).substr(2);
}
inline std::string records(const std::vector<std::string>& entries) {
  std::string b(2, '\0');
  put16(b, 0, int(entries.size()));
  for (const auto& e : entries) b += e;
  return b;
}

// Every file of the fixture, by its path in the game folder.
inline std::map<std::string, std::string> files() {
  std::map<std::string, std::string> f;
  f["members/members.dat"] = members_file();
  // Ann: figures on every tab.
  f["members/inf1.dat"] = inf_file({{0, 3},         {4, 12},        {8, 2000},      {24, 4},   {28, 180},
                                    {32, 120},      {36, 9},        {40, 1500},     {44, 60},  {48, 3},
                                    {52, 500},      {80, 4},        {84, 10},       {88, 5000}, {92, 2},
                                    {96, 1},        {108, 240},     {112, 240},     {116, 10}, {120, 5000},
                                    {160, 2},       {164, 1},       {168, 9000},    {180, 1},  {188, 120},
                                    {212, 120},     {216, 1},       {220, 9000},    {320, 5},  {324, 6},
                                    {328, 7},       {332, 8},       {352, 1000},    {356, 2000}, {360, 3000},
                                    {364, 4000}});
  f["members/inf3.dat"] = inf_file({{80, 1}, {92, 1}, {240, 3}, {252, 1}});
  f["members/inf5.dat"] = inf_file({{80, 2}});
  f["members/inf7.dat"] = inf_file({{160, 1}, {176, 1}});
  f["members/inf2.dat"] = inf_file({{92, 50}, {80, 50}});
  f["members/rec1.dat"] = records({record_entry("BREAM", 4000)});
  f["members/rec3.dat"] = records({record_entry("ROACH", 300), record_entry("ZANDER", 500)});
  f["members/rec7.dat"] = records({record_entry("CARP", 9000)});
  return f;
}

inline void write(quill_test::GameCopy& game) {
  for (const auto& [path, bytes] : files()) game.write(path, bytes);
}

}  // namespace association
