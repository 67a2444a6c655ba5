#include "lib/block_file.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "host/files.h"
#include "lib/report.h"

std::optional<std::vector<uint8_t>> block_read_file(const char* name, size_t size) {
  // A file longer than the block is read only up to the block's size; one byte more
  // tells it is longer. A file of another size than the block is reported.
  FILE* f = host::open_file(name, "rb");
  if (!f) {
    // There, but not to be read: what it holds is unknown, and must outlive a save.
    if (host::resolve_existing(name)) {
      report_file_problem(name, "cannot be read: the initial values are kept");
      host::keep_before_save(name);
    }
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(size + 1);
  size_t got = std::fread(bytes.data(), 1, size + 1, f);
  std::fclose(f);
  std::string bytes_text = std::to_string(size);
  bytes_text += " bytes";
  if (got == 0) {
    report_file_problem(name, "empty: the initial values are kept");
  } else if (got < size) {
    std::string what = "cut short: ";
    what += std::to_string(got);
    what += " of ";
    what += bytes_text;
    what += ", the rest keeps its initial values";
    report_file_problem(name, what);
  } else if (got > size) {
    std::string what = "longer than ";
    what += bytes_text;
    what += ": only the first ";
    what += bytes_text;
    what += " are read";
    report_file_problem(name, what);
  }
  // What the game could not read in full is kept as NAME.bad before it is saved over.
  if (got != size) host::keep_before_save(name);
  bytes.resize(std::min(got, size));
  return bytes;
}
