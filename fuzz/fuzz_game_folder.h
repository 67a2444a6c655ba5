// A fuzz target's game folder, held in memory (host::use_memory_folder): switched on at
// first use and off when the process ends. Targets write each input into it and read it
// back through the game's own readers, with no file system call on the way, so a target
// runs thousands of inputs a second. Reports of damaged files are kept quiet.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "host/files.h"
#include "lib/report.h"

class FuzzGameFolder {
 public:
  using File = std::pair<std::string_view, std::string_view>;  // relative path, contents

  // `files` are written once, up front.
  explicit FuzzGameFolder(std::initializer_list<File> files = {}) {
    host::use_memory_folder(true);
    report_quiet(true);
    for (const File& f : files) write(f.first, f.second.data(), f.second.size());
  }
  ~FuzzGameFolder() { host::use_memory_folder(false); }
  FuzzGameFolder(const FuzzGameFolder&) = delete;
  FuzzGameFolder& operator=(const FuzzGameFolder&) = delete;

  const std::filesystem::path& dir() const { return host::memory_folder_root(); }

  // Copies files of a folder on disk (the built game's, say) in under the same names,
  // once, so that a target draws with the game's own pictures and fonts and reads
  // nothing from the disk per input. A file that cannot be read is left out.
  void copy_from(const std::filesystem::path& dir, std::initializer_list<std::string_view> names) const {
    for (std::string_view name : names) {
      std::ifstream in(dir / name, std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (in || in.eof()) write(name, bytes.data(), bytes.size());
    }
  }

  // Stores the bytes under that name (any name under the folder; its folders come with
  // it); false when the name is refused.
  bool write(std::string_view relative, const void* data, size_t size) const {
    return host::write_file_atomic(relative, data, size);
  }
};
