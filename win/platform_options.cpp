/*
 * Parses the VADEDUR_PLATFORM list into a PlatformOptions and holds the run's options in one
 * static that starts empty. The first platform_options() call fills it from the environment,
 * unless set_platform_options has already stored a value, which is then kept.
 */
#include "win/platform_options.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace win {

namespace {

std::optional<PlatformOptions>& current() {
  // Empty until the first read or set; as a function-local static it is initialised on first use.
  static std::optional<PlatformOptions> options;
  return options;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<PlatformOptions> parse_platform_options(std::string_view text, std::string* error) {
  PlatformOptions o;
  auto fail = [&](std::string_view what) -> std::optional<PlatformOptions> {
    if (error) *error = "VADEDUR_PLATFORM: bad item \"" + std::string(what) + "\"";
    return std::nullopt;
  };
  while (!text.empty()) {
    size_t comma = text.find(',');
    std::string_view item = trimmed(text.substr(0, comma));
    // Without a comma the item is the last one, so text empties and the loop ends after it.
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    // Items left empty by doubled or trailing commas, or holding only blanks, are skipped, so
    // "sound=none,," parses.
    if (item.empty()) continue;
    size_t eq = item.find('=');
    if (eq == std::string_view::npos) return fail(item);
    std::string_view key = item.substr(0, eq), value = item.substr(eq + 1);
    if (key == "layout" && (value == "565" || value == "555")) {
      o.layout_565 = value == "565";
    } else if (key == "pitch") {
      int n = 0;
      auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
      // The value must be digits to its end: "1280x" fails on p, "1281" on parity and "1278" on
      // range.
      if (ec != std::errc() || p != value.data() + value.size() || n < 1280 || n > 8192 || n % 2) return fail(item);
      o.pitch = n;
    } else if (key == "display" && value == "fail") {
      o.display_fails = true;
    } else if (key == "sound" && value == "none") {
      o.sound = false;
    } else if (key == "mouse" && value == "none") {
      o.mouse = false;
    } else {
      return fail(item);
    }
  }
  return o;
}

const PlatformOptions& platform_options() {
  std::optional<PlatformOptions>& o = current();
  if (!o) {
    o = PlatformOptions{};
    if (const char* env = std::getenv("VADEDUR_PLATFORM")) {
      std::string error;
      // A bad variable leaves the defaults assigned above in place, and because o is now set the
      // message is printed only at this first call.
      if (auto parsed = parse_platform_options(env, &error)) o = *parsed;
      else std::fprintf(stderr, "%s (using the defaults)\n", error.c_str());
    }
  }
  return *o;
}

void set_platform_options(const PlatformOptions& options) { current() = options; }

}  // namespace win
