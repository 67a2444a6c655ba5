// Writing painted pictures out: the game's file, and a PNG preview to look at.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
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

struct Canvas;
// A picture a painter makes: its file name and the function that paints it.
struct PaintedPicture {
  const char* name;
  Canvas (*paint)();
};
// The whole main of a painter whose pictures are PCX files: the command line is OUT_DIR
// [PREVIEW_DIR]; each picture painted (dithered or not) and written, with its preview.
// 0 when all were written, 1 when one was not, 2 on a wrong command line.
int paint_pcx_main(const char* tool, int argc, char** argv, std::initializer_list<PaintedPicture> pictures,
                   bool dither);

}  // namespace paint
