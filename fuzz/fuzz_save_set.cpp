// The list a save set leaves (SAVESET.LST) and the temporaries beside it, as a stopped
// game leaves them, then the start-up's finishing: the input up to its first 0 byte is
// the list, the lines after it name further temporaries to leave. Afterwards no
// temporary and no list is left, a file outside data/, members/ and records/ is as it
// was whatever the list names, and a file of the set is old or new, nothing else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_game_folder.h"

namespace {

// Whether a temporary or a list is left anywhere under the folder.
bool leftover_in(const std::string& folder) {
  for (const std::string& name : host::list_dir(folder, host::ListKind::Files))
    if (name.ends_with(".tmp~") || host::iequals(name, host::kSaveSetList)) return true;
  for (const std::string& sub : host::list_dir(folder, host::ListKind::Folders))
    if (leftover_in(folder.empty() ? sub : folder + "/" + sub)) return true;
  return false;
}

// Whether two names lead to one file ("data//A.DAT" is "data/a.dat").
bool same_file(std::string_view a, std::string_view b) {
  const auto pa = host::split_game_path(a);
  const auto pb = host::split_game_path(b);
  if (!pa || !pb || pa->size() != pb->size()) return false;
  for (size_t i = 0; i < pa->size(); ++i)
    if (!host::iequals((*pa)[i], (*pb)[i])) return false;
  return true;
}

bool holds(std::string_view name, std::string_view want) {
  auto b = host::read_file(name);
  return b && std::string_view(reinterpret_cast<const char*>(b->data()), b->size()) == want;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzGameFolder folder;
  host::use_memory_folder(true);  // empty, every input afresh
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t nul = input.find('\0');
  const std::string_view list = input.substr(0, nul);
  folder.write("inf/keep.ini", "keep", 4);
  folder.write("inf/keep.ini.tmp~", "changed", 7);
  folder.write("data/a.dat", "old", 3);
  folder.write("data/a.dat.tmp~", "new", 3);
  folder.write(host::kSaveSetList, list.data(), list.size());
  std::string_view rest = nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string name = std::string(rest.substr(0, end));
    // data/a.dat's temporary is the set's own new bytes, left as they are.
    if (!same_file(name, "data/a.dat")) folder.write(name + ".tmp~", "t", 1);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  host::finish_interrupted_saves();
  if (leftover_in("")) __builtin_trap();
  if (!holds("inf/keep.ini", "keep")) __builtin_trap();
  if (!holds("data/a.dat", "old") && !holds("data/a.dat", "new")) __builtin_trap();
  return 0;
}
