// The import's writes, planned in memory and then committed all together: each file is
// written with host::write_file_atomic, what was there kept (under a second name,
// host::KeptFiles, or as its bytes where that cannot be; or its absence) and the folders
// made for it noted, so that a failure at any write puts every file and folder back.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct AddonWrite {
  std::string name;  // a game name
  std::vector<uint8_t> owned;  // bytes made for the plan (a merged catalogue, say)
  std::span<const uint8_t> bytes;  // what is written: owned, or an archive's data
};

class AddonPlan {
 public:
  AddonPlan() = default;
  // The writes' bytes may view owned ones: a copy would view the original's.
  AddonPlan(const AddonPlan&) = delete;
  AddonPlan& operator=(const AddonPlan&) = delete;
  AddonPlan(AddonPlan&&) = default;
  AddonPlan& operator=(AddonPlan&&) = default;

  // Plans the file's bytes (replacing what was planned for that name, any case).
  void write(std::string_view name, std::vector<uint8_t> bytes);
  // The same with bytes held elsewhere (an archive's data, read whole before planning),
  // which must stay as they are until the commit is over: nothing is copied.
  void write_view(std::string_view name, std::span<const uint8_t> bytes);
  // What the file will hold: the planned bytes, else the file's own; nullopt when it is
  // neither planned nor there. unreadable is set for a file there that cannot be read.
  std::optional<std::vector<uint8_t>> current(std::string_view name, bool* unreadable = nullptr) const;
  const std::vector<AddonWrite>& writes() const { return writes_; }
  // Writes every planned file. On a failure everything written is put back (old bytes,
  // or removed when it was absent), the folders made are removed, why says what failed,
  // and false.
  bool commit(std::string& why);

 private:
  AddonWrite& entry(std::string_view name);

  std::vector<AddonWrite> writes_;
  std::unordered_map<std::string, size_t> index_;  // lower-case name: its place in writes_
};

// Test hook: the write (counted from 0 over a commit) that is made to fail; -1 none.
extern int addon_fail_at_write;
