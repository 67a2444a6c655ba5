// Bytes as add-on items: the input is split at each "ITEM" into up to six items, one of
// each kind in turn (bait, float, ledger, member, records, venue), and merged into a
// game folder. The catalogues keep their old bytes as a prefix and read the same, the
// members file stays 1752 bytes with one slot changed at most, and no record weight of
// the record book goes down.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_addon_folder.h"
#include "lib/ini_cache.h"
#include "lib/member_table.h"
#include "tools/addon_import.h"
#include "world/records.h"

namespace {

int32_t weight_of(const std::string& book, const char* ref) {
  RecordBookEntry* list = nullptr;
  if (!records_from_bytes({reinterpret_cast<const uint8_t*>(book.data()), book.size()}, list)) return -1;
  const RecordBookEntry* e = records_find_species(ref, list);
  const int32_t w = e ? e->record_weight : -1;
  records_free_list(list);
  return w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzGameFolder folder;
  fuzz_addon_fill(folder);
  const std::string input(reinterpret_cast<const char*>(data), size);
  static const char* const kNames[6] = {"bait7.dat", "flt1.dat", "led2.dat", "mem3.dat", "records.dat", "ven4.dat"};
  AddonImport imp;
  member_table_overlay({reinterpret_cast<const uint8_t*>(fuzz_addon_files().at(kMembersFile).data()), kMembersFileSize});
  imp.members = member_table;
  import_records_choice = size ? 1 + data[0] % 4 : 1;
  size_t start = 0;
  for (int k = 0; k < 6 && start <= input.size(); ++k) {
    size_t end = input.find("ITEM", start);
    if (end == std::string::npos) end = input.size();
    const std::string part = input.substr(start, end - start);
    imp.items.push_back({kNames[k], std::vector<uint8_t>(part.begin(), part.end())});
    start = end + 4;
  }
  import_merge_all(imp);
  for (const char* file : {"inf/baits.ini", "inf/floats.ini", "inf/ledgers.ini", "inf/venues.ini"}) {
    const std::string& old = fuzz_addon_files().at(file);
    const auto now = imp.plan.current(file);
    const std::string grown(now->begin(), now->end());
    if (!grown.starts_with(old)) __builtin_trap();
    const IniTable a(old), b(grown);
    for (const char* section : {"Bait(0)", "Bait(1)", "Float(0)", "Ledger(0)", "Venue(0)"})
      for (const char* key : {"Ref", "Name", "Weight", "Option", "Pegs"})
        if (a.find(section, key) != b.find(section, key)) __builtin_trap();
  }
  const auto members = imp.plan.current(kMembersFile);
  if (!members || members->size() != kMembersFileSize) __builtin_trap();
  const std::string& old_members = fuzz_addon_files().at(kMembersFile);
  int changed = 0;
  for (size_t s = 0; s < kMemberSlots; ++s)
    changed += std::memcmp(members->data() + s * kMemberRecordSize, old_members.data() + s * kMemberRecordSize,
                           kMemberRecordSize) != 0;
  if (changed > 1) __builtin_trap();
  const auto book = imp.plan.current("data/records.dat");
  const std::string now_book(book->begin(), book->end());
  if (import_records_choice != 1)
    for (const char* ref : {"ROACH", "PERCH"})
      if (weight_of(now_book, ref) < weight_of(fuzz_addon_files().at("data/records.dat"), ref)) __builtin_trap();
  return 0;
}
