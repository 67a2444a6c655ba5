// A fresh, empty game folder for one test, removed afterwards.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/files.h"

class TempGameDir {
 public:
  TempGameDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quill-game-XXXXXX").string();
    dir_ = mkdtemp(tmpl.data());
    host::set_game_dir(dir_);
  }
  ~TempGameDir() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::filesystem::path& path() const { return dir_; }
  void write(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories((dir_ / name).parent_path());
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    // Written by the test's hand: seen as a person's edit between two screens is.
    host::outside_moment();
  }
  std::string read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path dir_;
};
