// A fresh empty folder for a test, removed afterwards; with small file helpers.
// Unit tests that need a game folder set it with host::set_game_dir(folder.path()).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace quill_test {

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return dir_; }
  std::filesystem::path operator/(std::string_view rel) const { return dir_ / std::string(rel); }
  // Writes a file (folders created as needed) / reads one (empty when missing). A
  // write counts as a moment the game gives way (host::outside_moment), so that what
  // the game kept from the file's last version is checked again at its next use.
  void write(std::string_view rel, std::string_view bytes) const;
  void write(std::string_view rel, const std::vector<uint8_t>& bytes) const;
  std::vector<uint8_t> read(std::string_view rel) const;

 private:
  std::filesystem::path dir_;
};

}  // namespace quill_test
