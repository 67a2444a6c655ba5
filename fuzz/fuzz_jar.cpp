// Bytes as an add-on archive, extracted into a game folder with catalogues, members and
// records. Afterwards the guarded files are as they were, and every file made or
// changed holds the bytes of an entry of that name: an archive refused (by the reader or
// by the plan: one target with two contents, a file where a folder is needed) changes
// nothing at all.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_addon_folder.h"
#include "tools/addon_import.h"
#include "tools/jar_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzGameFolder folder;
  fuzz_addon_fill(folder);
  const auto before = fuzz_addon_snapshot();
  folder.write("in.jar", data, size);
  const int extracted = jar_extract_all("in.jar");
  auto after = fuzz_addon_snapshot();
  after.erase("in.jar");
  JarContents contents;
  const bool whole = jar_parse(std::vector<uint8_t>(data, data + size), contents);
  if (extracted >= 0 && !whole) __builtin_trap();
  if (extracted >= 0 && extracted != int(contents.count())) __builtin_trap();
  for (const char* guarded : {"members/members.dat", "data/records.dat", "inf/baits.ini", "inf/floats.ini",
                              "inf/ledgers.ini", "inf/venues.ini", "fonts/dos.ovf", "records/heron.rec", "ENVIRON.INF"})
    if (after[guarded] != before.at(guarded)) __builtin_trap();
  for (const auto& [name, bytes] : after) {
    auto was = before.find(name);
    if (was != before.end() && was->second == bytes) continue;
    if (extracted < 0) __builtin_trap();
    bool from_entry = false;
    for (size_t k = 0; k < contents.count(); ++k) {
      const JarStored s = contents.entry(k);
      from_entry = from_entry || (host::iequals(s.name, name) &&
                                  std::string_view(reinterpret_cast<const char*>(data) + s.entry.data_offset,
                                                   size_t(s.entry.size)) == bytes);
    }
    if (!from_entry) __builtin_trap();
  }
  return 0;
}
