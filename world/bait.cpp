/*
 * Loads the bait catalogue once from the INI file and answers lookups on it. bait_load_all reads
 * sections Bait(0), Bait(1) and on through a BaitFileKeys, which serves keys from the INI cache's
 * shared table and builds a section name only when the number changes. Reading stops at the first
 * section whose Ref is "<None>" in any case, and the list is reversed so the highest section comes
 * first. bait_by_index and bait_find_by_ref scan that list from the front.
 */
#include "world/bait.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/files.h"
#include "lib/ini.h"

std::vector<BaitRecord> bait_catalogue;

namespace {
bool g_loaded = false;
constexpr const char* kBaitFile = BAIT_CATALOGUE_FILE;
}  // namespace

const char* bait_ini_read(const char* key, int n, const char* def) {
  return ini_read_numbered("Bait", key, n, def, kBaitFile);
}

BaitFileKeys::BaitFileKeys() {
  bool too_big = false;
  table_ = ini_cache_share(kBaitFile, too_big);
}

const char* BaitFileKeys::get(int n, const char* key, const char* def) {
  // Without a cached table, every key goes through the INI reader.
  if (!table_) return ini_read_numbered("Bait", key, n, def, kBaitFile);
  if (!named_ || n != section_number_) {
    std::snprintf(section_, sizeof section_, "Bait(%d)", n);
    section_number_ = n;
    named_ = true;
  }
  const auto value = table_->find(section_, key);
  if (!value) return def;
  // The value is copied into the reader's shared buffer ini_value and terminated there.
  std::memcpy(ini_value, value->data(), value->size());
  ini_value[value->size()] = '\0';
  return ini_value;
}

int bait_load_all() {
  if (g_loaded) return 0;
  // The flag is set before reading, so a repeated call returns 0 at once.
  g_loaded = true;
  BaitFileKeys keys;
  auto key = [&keys](int n, const char* k, const char* def) { return keys.get(n, k, def); };
  // Decimal conversion that saturates instead of overflowing on hostile values.
  auto lkey = [&key](int n, const char* k, const char* def) {
    long v = std::strtol(key(n, k, def), nullptr, 10);
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : v;
  };
  auto ikey = [&lkey](int n, const char* k, const char* def) { return int(lkey(n, k, def)); };
  std::vector<BaitRecord> read;
  int n = 0;
  for (;; ++n) {
    std::string ref = key(n, "Ref", "<None>");
    if (host::iequals(ref, "<None>")) break;
    BaitRecord b;
    // Ref keeps at most 8 characters, so its ninth byte stays zero.
    std::memcpy(b.Ref, ref.c_str(), std::min<size_t>(ref.size(), 8));
    b.index = int16_t(n);
    b.Graphic = key(n, "Graphic", "<None>");
    b.Name = key(n, "Name", "No name");
    b.Desc = key(n, "Desc", "<None>");
    b.Type = int16_t(ikey(n, "Type", "1"));
    b.Hbait = uint8_t(ikey(n, "Hbait", "1"));
    b.Gbait = uint8_t(ikey(n, "Gbait", "1"));
    b.Weight = int16_t(ikey(n, "Weight", "1"));
    b.Smell = int16_t(ikey(n, "Smell", "1"));
    b.Sight = int16_t(ikey(n, "Sight", "1"));
    b.Move = int16_t(ikey(n, "Move", "1"));
    b.Hksize = int16_t(ikey(n, "Hksize", "20"));
    b.Art = uint8_t(ikey(n, "Art", "0"));
    b.Minsize = int32_t(lkey(n, "Minsize", "0"));
    // The lure figures keep the low 16 bits of a long.
    b.Sinkspd = int16_t(uint16_t(lkey(n, "Sinkspd", "82")));
    b.Reelf = int16_t(uint16_t(lkey(n, "Reelf", "80")));
    b.Reels = int16_t(uint16_t(lkey(n, "Reels", "80")));
    b.Drop = int16_t(uint16_t(lkey(n, "Drop", "50")));
    b.Still = int16_t(uint16_t(lkey(n, "Still", "0")));
    b.Flytype = int16_t(ikey(n, "Flytype", "0"));
    const char* months[4] = {"Month1-3", "Month4-6", "Month7-9", "Month10-12"};
    const char* hours[4] = {"Hour0-5", "Hour6-11", "Hour12-17", "Hour18-23"};
    for (int i = 0; i < 4; ++i) b.month_likings[i] = int16_t(ikey(n, months[i], "100"));
    for (int i = 0; i < 4; ++i) b.hour_likings[i] = int16_t(ikey(n, hours[i], "100"));
    read.push_back(std::move(b));
    // Stopping at INT16_MAX keeps each index within int16_t.
    if (n == INT16_MAX) break;
  }
  std::reverse(read.begin(), read.end());
  bait_catalogue = std::move(read);
  // Sections Bait(0) to Bait(4) with no Bait(5) end the loop at n = 5, and the call returns 6.
  return n + 1;
}

void bait_unload() {
  bait_catalogue.clear();
  // Clearing the flag lets the next bait_load_all read the file again.
  g_loaded = false;
}

const BaitRecord* bait_by_index(int n) {
  for (const BaitRecord& b : bait_catalogue)
    if (b.index == n) return &b;
  return nullptr;
}

int bait_count() { return int(bait_catalogue.size()); }

const BaitRecord* bait_find_by_ref(const char* ref) {
  if (!ref) return nullptr;
  // Ref matches ignore case, and the first match in list order, the highest section, wins.
  for (const BaitRecord& b : bait_catalogue)
    if (host::iequals(b.Ref, ref)) return &b;
  return nullptr;
}
