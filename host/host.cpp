/*
 * Keeps the single installed host in a module-level owner and answers the free functions that
 * consult it: the idle wake-up, today's date, install and uninstall. It also parses the command
 * line into Options and renders a Display into 8-bit RGB for PNG screenshots. install must come
 * before get, which dereferences the owner unchecked; installed says whether it has.
 */
#include "host/host.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "host/console_font.h"

namespace host {

namespace {
std::unique_ptr<Host> g_host;

// The whole string must be digits that fit in 32 bits: "12x", "" and "4294967296" all fail.
bool parse_u32(std::string_view s, uint32_t& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

Host& get() { return *g_host; }
bool installed() { return g_host != nullptr; }

// Only a real window's idle wait is shortened, to 40 ms from now; with no host or a headless one
// nothing happens.
void look_again_soon() {
  if (!installed() || get().headless()) return;
  get().wake_at(get().now_us() + kLookAgainUs);
}

CalendarDate calendar_today() {
  CalendarDate d;
  if (!installed() || get().headless()) return d;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // If localtime_r fails, the fixed default date is returned, as it is for a headless host.
  if (!localtime_r(&now, &local)) return d;
  d.day = local.tm_mday;
  d.month = local.tm_mon + 1;
  d.year = local.tm_year + 1900;
  d.weekday = local.tm_wday;
  return d;
}
void install(std::unique_ptr<Host> h) { g_host = std::move(h); }
void uninstall() { g_host.reset(); }

std::optional<Options> parse_options(int argc, char** argv, std::string& error, std::vector<std::string>* words) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // Consumes the next argument by advancing i, so the loop skips it; at the end of argv it sets
    // error and returns null.
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        error = std::string(a) + " needs " + what;
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--realtime") {
      o.realtime = true;
    } else if (a == "--script") {
      const char* v = value("a file");
      if (!v) return std::nullopt;
      o.script = v;
    } else if (a == "--seed") {
      const char* v = value("a number");
      if (!v) return std::nullopt;
      uint32_t n = 0;
      if (!parse_u32(v, n)) {
        error = std::string("--seed needs a number, not ") + v;
        return std::nullopt;
      }
      o.seed = n;
    } else if (a == "--game-dir") {
      const char* v = value("a folder");
      if (!v) return std::nullopt;
      o.game_dir = v;
    } else if (a == "--sound-wav") {
      const char* v = value("a file");
      if (!v) return std::nullopt;
      o.sound_wav = v;
    } else if (words && !a.starts_with("--")) {
      words->emplace_back(a);
    } else {
      error = std::string("unknown option ") + std::string(a);
      return std::nullopt;
    }
  }
  // Checked after the loop, so the flags may come in any order.
  if (!o.script.empty() && !o.headless) {
    error = "--script needs --headless";
    return std::nullopt;
  }
  if (o.realtime && !o.headless) {
    error = "--realtime needs --headless";
    return std::nullopt;
  }
  return o;
}

Rgb8 expand_pixel(uint16_t p, PixelLayout layout) {
  // Repeats a 5-bit field's top bits below it: 31 becomes 248|7 = 255 and 16 becomes 128|4 = 132;
  // green in RGB565 uses 6 bits the same way, so 63 becomes 255.
  auto widen5 = [](unsigned v) { return uint8_t(v << 3 | v >> 2); };
  if (layout == PixelLayout::RGB565) {
    unsigned g6 = (p >> 5) & 63;
    return {widen5((p >> 11) & 31), uint8_t(g6 << 2 | g6 >> 4), widen5(p & 31)};
  }
  return {widen5((p >> 10) & 31), widen5((p >> 5) & 31), widen5(p & 31)};
}

RgbImage render_display(const Display& d) {
  RgbImage img;
  if (d.mode == Display::Mode::Graphics && d.frame.pixels && d.frame.width > 0 && d.frame.height > 0) {
    const FrameView& f = d.frame;
    img.width = f.width;
    img.height = f.height;
    img.rgb.resize(size_t(f.width) * f.height * 3);
    for (int y = 0; y < f.height; ++y) {
      const uint8_t* row = f.pixels + size_t(y) * f.pitch;
      for (int x = 0; x < f.width; ++x) {
        // Each pixel is two bytes, low byte first; pitch, not width, steps between rows.
        Rgb8 c = expand_pixel(uint16_t(row[2 * x] | (row[2 * x + 1] << 8)), f.layout);
        uint8_t* o = &img.rgb[(size_t(y) * f.width + x) * 3];
        o[0] = c.r;
        o[1] = c.g;
        o[2] = c.b;
      }
    }
  } else if (d.mode == Display::Mode::Text && d.text) {
    img.width = kTextCols * kConsoleGlyphW;
    img.height = kTextRows * kConsoleGlyphH;
    img.rgb.assign(size_t(img.width) * img.height * 3, 0);
    for (int row = 0; row < kTextRows; ++row) {
      for (int col = 0; col < kTextCols; ++col) {
        const TextCell& c = d.text[row * kTextCols + col];
        // The foreground comes from the attribute's low 4 bits and the background from bits 4 to
        // 6: 0x1F gives colour 15 on colour 1.
        Rgb fg = console_palette(c.attr & 15), bg = console_palette((c.attr >> 4) & 7);
        for (int gy = 0; gy < kConsoleGlyphH; ++gy) {
          uint16_t bits = console_glyph_row(c.ch, gy);
          for (int gx = 0; gx < kConsoleGlyphW; ++gx) {
            // Bit 7 of a glyph row is the cell's leftmost pixel.
            bool on = bits & (0x80 >> gx);
            const Rgb& px = on ? fg : bg;
            uint8_t* o = &img.rgb[((size_t(row) * kConsoleGlyphH + gy) * img.width + col * kConsoleGlyphW + gx) * 3];
            o[0] = px.r;
            o[1] = px.g;
            o[2] = px.b;
          }
        }
      }
    }
  } else {
    // With no display, or a graphics frame without pixels, the shot is 640 by 480 black.
    img.width = 640;
    img.height = 480;
    img.rgb.assign(size_t(img.width) * img.height * 3, 0);
  }
  return img;
}

bool Host::write_screenshot(const std::filesystem::path& file) const {
  return write_png(file, render_display(display_));
}

}  // namespace host
