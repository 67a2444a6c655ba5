#include "tools/addon_plan.h"

#include <set>

#include "host/files.h"
#include "host/kept_files.h"
#include "tools/jar_archive.h"

int addon_fail_at_write = -1;

namespace {

std::string folder_of(std::string_view name) {
  const size_t slash = name.find_last_of("/\\");
  return slash == std::string_view::npos ? std::string() : std::string(name.substr(0, slash));
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = host::ascii_lower(c);
  return out;
}

}  // namespace

AddonWrite& AddonPlan::entry(std::string_view name) {
  const auto [it, fresh] = index_.try_emplace(lower(name), writes_.size());
  if (fresh) writes_.push_back({std::string(name), {}, {}});
  return writes_[it->second];
}

void AddonPlan::write(std::string_view name, std::vector<uint8_t> bytes) {
  AddonWrite& w = entry(name);
  w.owned = std::move(bytes);
  w.bytes = w.owned;  // a vector's block stays where it is when the vector moves
}

void AddonPlan::write_view(std::string_view name, std::span<const uint8_t> bytes) {
  AddonWrite& w = entry(name);
  w.owned.clear();
  w.owned.shrink_to_fit();
  w.bytes = bytes;
}

std::optional<std::vector<uint8_t>> AddonPlan::current(std::string_view name, bool* unreadable) const {
  if (unreadable) *unreadable = false;
  if (const auto it = index_.find(lower(name)); it != index_.end()) {
    const auto& b = writes_[it->second].bytes;
    return std::vector<uint8_t>(b.begin(), b.end());
  }
  auto bytes = host::read_file(name, kJarMaxBytes);
  if (!bytes && unreadable && host::resolve_existing(name)) *unreadable = true;
  return bytes;
}

bool AddonPlan::commit(std::string& why) {
  // In three steps, so that what each looks up stays known to the resolver while it
  // works (every write makes it look at its folders again): what is there now is kept
  // for every file, the missing folders are made, and then the files are written. A
  // file there is kept under a second name (nothing read) where the disk allows it,
  // else its bytes are kept.
  host::KeptFiles kept;
  std::vector<std::string_view> names;
  for (const AddonWrite& w : writes_) names.push_back(w.name);
  const std::vector<host::KeptFiles::Keep> keeps = kept.keep_each(names);
  std::vector<std::optional<std::vector<uint8_t>>> old(writes_.size());
  for (size_t k = 0; k < writes_.size(); ++k) {
    const AddonWrite& w = writes_[k];
    if (keeps[k] != host::KeptFiles::Keep::Read) continue;
    old[k] = host::read_file(w.name, kJarMaxBytes);
    if (!old[k] && host::resolve_existing(w.name)) {
      why = w.name + " cannot be read to be kept";
      return false;
    }
  }
  std::vector<std::string> folders;  // made, outermost first
  auto undo_folders = [&] {
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) host::remove_empty_folder(*it);
  };
  std::set<std::string> checked;  // lower case
  for (const AddonWrite& w : writes_) {
    const std::string folder = folder_of(w.name);
    if (folder.empty() || !checked.insert(lower(folder)).second) continue;
    if (!host::make_folders(folder, &folders)) {
      why = "the folder of " + w.name + " cannot be made";
      undo_folders();
      return false;
    }
  }
  size_t written = 0;
  for (; written < writes_.size(); ++written) {
    const AddonWrite& w = writes_[written];
    if (int(written) == addon_fail_at_write || !host::write_file_atomic(w.name, w.bytes.data(), w.bytes.size())) {
      why = w.name + " cannot be written";
      break;
    }
  }
  if (written == writes_.size()) return true;
  for (size_t k = written; k-- > 0;) {
    const AddonWrite& w = writes_[k];
    if (keeps[k] == host::KeptFiles::Keep::Kept)
      kept.put_back(w.name);
    else if (old[k])
      host::write_file_atomic(w.name, old[k]->data(), old[k]->size());
    else
      host::remove_file(w.name);
  }
  undo_folders();
  return false;
}
