#include "tests/support/scratch_folder.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "host/files.h"

namespace quill_test {
namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
  std::string tmpl = (fs::temp_directory_path() / "quill-test-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary folder");
  dir_ = tmpl;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

void ScratchFolder::write(std::string_view rel, std::string_view bytes) const {
  fs::path p = dir_ / std::string(rel);
  fs::create_directories(p.parent_path());
  {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
  }
  // A file written by the test's own hand is a change from outside the game, as a
  // person's edit between two screens: the game looks for it once it gives way.
  host::outside_moment();
}

void ScratchFolder::write(std::string_view rel, const std::vector<uint8_t>& bytes) const {
  write(rel, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<uint8_t> ScratchFolder::read(std::string_view rel) const {
  std::ifstream in(dir_ / std::string(rel), std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace quill_test
