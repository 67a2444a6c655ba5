// The reset screen's deleting with every row ticked, on a game folder the input makes:
// a venue catalogue and peg files whose "Records" keys name files anywhere (the game's
// own folders too), and files of any size under those names. Only what the rows name
// by design (members' statistics and records, the all-time records) and record-shaped
// files under names the record-file rule lets through may vanish; the game's own files
// never do. Clean under AddressSanitizer and UndefinedBehaviorSanitizer.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fuzz/fuzz_bytes.h"
#include "fuzz/fuzz_game_folder.h"
#include "host/files.h"
#include "lib/game_settings.h"
#include "tools/advanced_options.h"

namespace {

// Names the keys may give: record files, decoys among the game's own files, odd ones.
const char* const kNames[] = {"records/a.rec",  "records/b.rec",   "a.rec",          "members/members.dat",
                              "data/general.set", "inf/fishing.ini", "ENVIRON.INF",   "records/../a.rec",
                              "/etc/passwd",      "[None]",          "RECORDS\\B.REC", "records/c.rec"};
constexpr size_t kNameCount = sizeof kNames / sizeof kNames[0];

std::string file_bytes(FuzzBytes& in) {
  const uint8_t shape = in.u8();
  const int count = in.u8() % 4;
  size_t size = 2 + 139 * size_t(count);
  if (shape % 3 == 0) size = in.u8();  // any size
  std::string bytes(size, '\x07');
  if (bytes.size() >= 2) {
    bytes[0] = char(count);
    bytes[1] = char(shape % 5 == 0 ? 1 : 0);
  }
  return bytes;
}

bool named_by_design(const std::string& name) {
  if (name == "data/records.dat") return true;
  for (int n = 0; n < kMemberSlots; ++n)
    if (name == "members/inf" + std::to_string(n) + ".dat" || name == "members/rec" + std::to_string(n) + ".dat")
      return true;
  return false;
}

bool record_shaped(const std::string& bytes) {
  return bytes.size() >= 2 && bytes.size() == 2 + 139 * size_t(uint8_t(bytes[0]) | uint8_t(bytes[1]) << 8);
}

bool guarded(const std::string& name) {
  return name.starts_with("members/") || name.starts_with("data/") || name.starts_with("inf/");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzGameFolder folder;
  FuzzBytes in{data, size};
  std::map<std::string, std::string> files;
  std::string venues;
  const int venue_count = 1 + in.u8() % 3;
  for (int v = 0; v < venue_count; ++v) {
    const int pegs = in.u8() % 4 - 1;  // -1: a Pegs no number reads
    venues += "[venue(" + std::to_string(v) + ")]\r\nRef=V" + std::to_string(v) + "\r\nPegs=" +
              (pegs < 0 ? std::string("lots") : std::to_string(pegs)) + "\r\npegdir=p" + std::to_string(v) +
              ".ini\r\nRecords=" + kNames[in.u8() % kNameCount] + "\r\n";
    std::string pegfile;
    for (int p = 1; p <= 3; ++p)
      pegfile += "[peg(" + std::to_string(p) + ")]\r\nRecords=" + kNames[in.u8() % kNameCount] + "\r\n";
    std::string pegname(1, 'p');
    pegname.append(std::to_string(v));
    pegname.append(".ini");
    files[pegname] = pegfile;
  }
  files["inf/venues.ini"] = venues;
  for (size_t i = 0; i < kNameCount; ++i) {
    const std::string name = kNames[i];
    if (name.find('/') == 0 || name.find("..") != std::string::npos || name.find('[') == 0 ||
        name.find('\\') != std::string::npos)
      continue;
    if (in.u8() % 4) files[name] = file_bytes(in);
  }
  files["members/inf0.dat"] = std::string(384, '\1');
  files["members/rec1.dat"] = file_bytes(in);
  files["data/records.dat"] = file_bytes(in);
  for (const auto& [name, bytes] : files) folder.write(name, bytes.data(), bytes.size());

  game_settings = GameSettings{};
  current_member = int16_t(in.u8() % 30 - 3);
  for (uint8_t& o : reset_option) o = uint8_t(in.u8() % 4 != 0);
  advopt_delete_ticked_rows();

  for (const auto& [name, bytes] : files) {
    if (host::read_file(name)) continue;  // kept
    if (named_by_design(name)) continue;
    if (guarded(name) || name == "inf/venues.ini" || !record_shaped(bytes)) __builtin_trap();
  }
  return 0;
}
