// Writing painted pictures out: the game's file, and a PNG preview to look at.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/graphics/picture_writers.h"

namespace paint {

// Writes the bytes to dir/name; on no bytes, or when the file cannot be written, reports
// the error under the tool's name.
bool save_picture(const char* tool, const std::filesystem::path& dir, const std::string& name,
                  const std::optional<std::vector<uint8_t>>& bytes, const std::string& error);
// dir/name.png, magenta where keyed; false when it cannot be written.
bool save_preview(const std::filesystem::path& dir, const std::string& name, const content::Picture& p);

}  // namespace paint
