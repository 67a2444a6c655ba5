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

  // What keep_each did for a name.
  enum class Keep {
    Kept,    // the file there is kept under its second name
    Absent,  // nothing is there
    Read,    // something that cannot be kept so (a folder or a link, the memory folder, a
             // disk that makes no second names): the caller keeps its bytes, or refuses
  };
  // Keeps the regular file at each name (through the resolver). Every name is resolved
  // before the first is kept: a second name changes its folder, which the resolver
  // would otherwise read again for the next name of that folder.
  std::vector<Keep> keep_each(const std::vector<std::string_view>& names);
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
