// Reading a fixed-size record's file as a raw read into the record would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The first `size` bytes of a game file (all of a shorter one); nullopt when the file
// cannot be opened. A file of another size than the record is reported once
// (lib/report.h): empty, cut short or longer; so is a file that is there but cannot be
// read. Either is kept as NAME.bad before the game first saves over it
// (host::keep_before_save).
std::optional<std::vector<uint8_t>> block_read_file(const char* name, size_t size);
