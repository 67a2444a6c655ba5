// Files about to be written over, kept as they are under a second name beside each (a
// hard link: nothing read or copied), so that a set of writes that fails part-way can
// put every one back. The second names end ".tmp~", so that a game stopped before they
// are dropped has them swept away at its next start, as a stopped save's temporaries.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class KeptFiles {
 public:
  KeptFiles() = default;
  KeptFiles(const KeptFiles&) = delete;
  KeptFiles& operator=(const KeptFiles&) = delete;
  ~KeptFiles();  // drops whatever is still kept

  // Keeps the regular file at name (through the resolver). False when it cannot be kept
  // so: nothing there, a folder or a link, the memory folder, or a disk that makes no
  // second names; the caller keeps its bytes instead.
  bool keep(std::string_view name);
  // Puts the file kept for name back over whatever lies there now; false when none is
  // kept for it or the rename fails.
  bool put_back(std::string_view name);
  // Drops every second name still kept (the files at their own names stay as they are).
  void drop_all();

 private:
  struct Kept {
    std::string name;
    std::filesystem::path path;
    std::filesystem::path aside;
  };
  std::vector<Kept> kept_;
};

}  // namespace host
