// PNG pictures (screenshots, the content tools' previews), written through libpng,
// which is loaded when the first picture is written: a run that writes none never maps
// it (nor zlib), as with SDL2 and libmikmod (host/shared_library.h).
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <string>

#include "host/host.h"
#include "host/shared_library.h"

namespace host {

namespace {

// Every libpng call made here.
#define QUILL_PNG_CALLS(X)                                                                            \
  X(png_create_write_struct) X(png_create_info_struct) X(png_destroy_write_struct) X(png_set_longjmp_fn) \
  X(png_init_io) X(png_set_IHDR) X(png_write_info) X(png_write_row) X(png_write_end)

struct PngCalls {
#define QUILL_PNG_MEMBER(name) decltype(&::name) name = nullptr;
  QUILL_PNG_CALLS(QUILL_PNG_MEMBER)
#undef QUILL_PNG_MEMBER
};

// The calls, once libpng is loaded; null when it cannot be (said once on standard error).
const PngCalls* png_calls() {
  static SharedLibrary library;
  static PngCalls calls;
  static int state = 0;  // 0 not tried, 1 loaded, -1 failed
  if (state == 0) {
    std::string error;
    bool ok = library.open("libpng16.so.16", error)
#define QUILL_PNG_BIND(name) && library.bind(calls.name, #name, error)
        QUILL_PNG_CALLS(QUILL_PNG_BIND);
#undef QUILL_PNG_BIND
    state = ok ? 1 : -1;
    if (!ok) std::fprintf(stderr, "PNG pictures cannot be written: %s\n", error.c_str());
  }
  return state == 1 ? &calls : nullptr;
}

}  // namespace

bool write_png(const std::filesystem::path& file, const RgbImage& img) {
  const PngCalls* png_lib = png_calls();
  if (!png_lib) return false;
  const PngCalls& p = *png_lib;
  FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) return false;
  png_structp png = p.png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? p.png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    p.png_destroy_write_struct(&png, info ? &info : nullptr);
    std::fclose(f);
    return false;
  }
  // What png_jmpbuf() does, through the table.
  if (setjmp(*p.png_set_longjmp_fn(png, std::longjmp, sizeof(std::jmp_buf)))) {
    p.png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  p.png_init_io(png, f);
  p.png_set_IHDR(png, info, png_uint_32(img.width), png_uint_32(img.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  p.png_write_info(png, info);
  for (int y = 0; y < img.height; ++y)
    p.png_write_row(png, const_cast<png_bytep>(&img.rgb[size_t(y) * img.width * 3]));
  p.png_write_end(png, nullptr);
  p.png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

}  // namespace host
