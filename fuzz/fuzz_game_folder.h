// A game folder of a fuzz target's own, under the temporary folder: made the path
// resolver's game folder on first use and removed when the process ends. Targets
// write each input into it and read it back through the game's own readers.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/files.h"

class FuzzGameFolder {
 public:
  using File = std::pair<std::string_view, std::string_view>;  // relative path, contents

  // `tag` keeps two targets' folders apart; `files` are written once, up front.
  FuzzGameFolder(std::string_view tag, std::initializer_list<File> files)
      : dir_(std::filesystem::temp_directory_path() /
             ("quill_fuzz_" + std::string(tag) + "_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_);
    host::set_game_dir(dir_);
    for (const File& f : files) write(f.first, f.second.data(), f.second.size());
  }
  ~FuzzGameFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  FuzzGameFolder(const FuzzGameFolder&) = delete;
  FuzzGameFolder& operator=(const FuzzGameFolder&) = delete;

  const std::filesystem::path& dir() const { return dir_; }

  // Writes the bytes as they are (no resolver: the input may be any name the
  // target chooses under its folder); false when the file cannot be written.
  bool write(std::string_view relative, const void* data, size_t size) const {
    std::filesystem::path p = dir_ / relative;
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    std::FILE* f = std::fopen(p.c_str(), "wb");
    if (!f) return false;
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
  }

 private:
  std::filesystem::path dir_;
};
