// The game folder the add-on fuzz targets import into: small catalogues, a members file,
// the record book and a few files an import must leave alone, written afresh per input.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_game_folder.h"
#include "host/files.h"

inline const std::map<std::string, std::string>& fuzz_addon_files() {
  static const std::map<std::string, std::string> files = [] {
    std::map<std::string, std::string> f;
    f["inf/baits.ini"] = "[Bait(0)]\r\nRef=MAGGOT\r\nName=Maggots\r\n\r\n[Bait(1)]\r\nRef=WORM\r\nName=Worms\r\n";
    f["inf/floats.ini"] = "[Float(0)]\r\nName=Stick\r\nWeight=2\r\n";
    f["inf/ledgers.ini"] = "[Ledger(0)]\r\nName=Bomb\r\nOption=1\r\n";
    f["inf/venues.ini"] = "[Venue(0)]\r\nName=Heron\r\nRef=HERON\r\nPegs=0\r\n";
    std::string members(1752, '\0');
    members[2] = 1;
    members.replace(3, 12, "Guest member");
    members[73 + 2] = 1;
    members.replace(73 + 3, 3, "Ann");
    f["members/members.dat"] = members;
    std::string records(2 + 2 * 139, '\0');
    records[0] = 2;
    records.replace(2, 5, "ROACH");
    records[2 + 10] = char(0x40);  // 64 drams
    records.replace(2 + 139, 5, "PERCH");
    records[2 + 139 + 10] = char(0x10);
    f["data/records.dat"] = records;
    f["fonts/dos.ovf"] = "font";
    f["records/heron.rec"] = std::string(2, '\0');
    f["ENVIRON.INF"] = "environ";
    f["gsn/old.gsn"] = "old page";
    return f;
  }();
  return files;
}

// Empties the memory folder and writes the fixture.
inline void fuzz_addon_fill(const FuzzGameFolder& folder) {
  host::use_memory_folder(true);
  for (const auto& [name, bytes] : fuzz_addon_files()) folder.write(name, bytes.data(), bytes.size());
}

// Every file of the memory folder with its bytes, by name as stored.
inline std::map<std::string, std::string> fuzz_addon_snapshot() {
  std::map<std::string, std::string> out;
  std::vector<std::string> folders = {""};
  while (!folders.empty()) {
    const std::string folder = folders.back();
    folders.pop_back();
    const std::string prefix = folder.empty() ? "" : folder + "/";
    const std::string_view at = folder.empty() ? std::string_view(".") : std::string_view(folder);
    for (const std::string& f : host::list_dir(at, host::ListKind::Files)) {
      auto bytes = host::read_file(prefix + f);
      out[prefix + f] = bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }
    for (const std::string& d : host::list_dir(at, host::ListKind::Folders)) folders.push_back(prefix + d);
  }
  return out;
}
