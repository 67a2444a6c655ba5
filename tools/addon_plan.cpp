#include "tools/addon_plan.h"

#include "host/files.h"
#include "tools/jar_archive.h"

int addon_fail_at_write = -1;

namespace {

std::string folder_of(std::string_view name) {
  const size_t slash = name.find_last_of("/\\");
  return slash == std::string_view::npos ? std::string() : std::string(name.substr(0, slash));
}

}  // namespace

void AddonPlan::write(std::string_view name, std::vector<uint8_t> bytes) {
  for (AddonWrite& w : writes_)
    if (host::iequals(w.name, name)) {
      w.bytes = std::move(bytes);
      return;
    }
  writes_.push_back({std::string(name), std::move(bytes)});
}

std::optional<std::vector<uint8_t>> AddonPlan::current(std::string_view name, bool* unreadable) const {
  if (unreadable) *unreadable = false;
  for (const AddonWrite& w : writes_)
    if (host::iequals(w.name, name)) return w.bytes;
  auto bytes = host::read_file(name, kJarMaxBytes);
  if (!bytes && unreadable && host::resolve_existing(name)) *unreadable = true;
  return bytes;
}

bool AddonPlan::commit(std::string& why) {
  struct Undo {
    std::string name;
    std::optional<std::vector<uint8_t>> old;
  };
  std::vector<Undo> undo;
  std::vector<std::string> folders;
  int count = 0;
  bool ok = true;
  for (const AddonWrite& w : writes_) {
    Undo u{w.name, std::nullopt};
    if (host::resolve_existing(w.name)) {
      u.old = host::read_file(w.name, kJarMaxBytes);
      if (!u.old) {
        why = w.name + " cannot be read to be kept";
        ok = false;
        break;
      }
    }
    const std::string folder = folder_of(w.name);
    if (!folder.empty() && !host::make_folders(folder, &folders)) {
      why = "the folder of " + w.name + " cannot be made";
      ok = false;
      break;
    }
    if (count++ == addon_fail_at_write || !host::write_file_atomic(w.name, w.bytes.data(), w.bytes.size())) {
      why = w.name + " cannot be written";
      ok = false;
      break;
    }
    undo.push_back(std::move(u));
  }
  if (ok) return true;
  for (auto it = undo.rbegin(); it != undo.rend(); ++it) {
    if (it->old)
      host::write_file_atomic(it->name, it->old->data(), it->old->size());
    else
      host::remove_file(it->name);
  }
  for (auto it = folders.rbegin(); it != folders.rend(); ++it) host::remove_empty_folder(*it);
  return false;
}
