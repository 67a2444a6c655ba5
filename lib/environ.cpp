#include "lib/environ.h"

#include <optional>
#include <string>
#include <string_view>

#include "host/files.h"

namespace {

std::optional<std::string> g_font_dir, g_cursor_dir, g_home_dir, g_icon_dir, g_image_dir;

constexpr size_t kMaxValue = 219;

const char* get(const std::optional<std::string>& s) { return s ? s->c_str() : nullptr; }
void set(std::optional<std::string>& s, const char* text) {
  if (text)
    s = std::string(text);
  else
    s.reset();
}

bool is_space(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == 0; }

// The value of a folder key: the rest of the line from pos, with leading blanks
// and tabs dropped, stopped at the first control character other than tab, at most
// kMaxValue characters; a text that ends in a space is cut before the first space
// that is followed by another space or by the end. pos moves to the line's end.
std::string read_value(std::string_view data, size_t& pos) {
  while (pos < data.size() && (data[pos] == ' ' || data[pos] == '\t')) ++pos;
  std::string v;
  while (pos < data.size()) {
    unsigned char c = static_cast<unsigned char>(data[pos]);
    if ((c < 32 && c != '\t') || c == 127) break;
    if (v.size() < kMaxValue) v.push_back(char(c));
    ++pos;
  }
  while (pos < data.size() && data[pos] != '\n') ++pos;  // the rest of the line is the value's
  if (!v.empty() && v.back() == ' ') {
    for (size_t i = 0; i < v.size(); ++i) {
      if (v[i] == ' ' && (i + 1 == v.size() || v[i + 1] == ' ')) {
        v.resize(i);
        break;
      }
    }
  }
  return v;
}

}  // namespace

int env_parse(const char* data_ptr, unsigned long size) {
  std::string_view data(data_ptr ? data_ptr : "", data_ptr ? size : 0);
  int unrecognised = 0;
  size_t pos = 0;
  while (true) {
    while (pos < data.size() && is_space(static_cast<unsigned char>(data[pos]))) ++pos;
    if (pos >= data.size()) break;
    size_t start = pos;
    while (pos < data.size() && !is_space(static_cast<unsigned char>(data[pos]))) ++pos;
    std::string_view word = data.substr(start, pos - start);
    std::optional<std::string>* target = nullptr;
    if (host::iequals(word, "CURSORDIR"))
      target = &g_cursor_dir;
    else if (host::iequals(word, "FONTDIR"))
      target = &g_font_dir;
    else if (host::iequals(word, "ORVODIR"))
      target = &g_home_dir;
    else if (host::iequals(word, "ICONDIR"))
      target = &g_icon_dir;
    else if (host::iequals(word, "IMAGEDIR"))
      target = &g_image_dir;
    if (target) {
      *target = read_value(data, pos);
    } else if (word == ";") {
      while (pos < data.size() && data[pos] != '\n') ++pos;
    } else if (host::iequals(word, "END")) {
      break;
    } else {
      ++unrecognised;
    }
  }
  return unrecognised;
}

int env_read_file() {
  auto bytes = host::read_file("ENVIRON.INF", 1u << 20);
  if (!bytes) return -1;
  return env_parse(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

const char* env_font_dir() { return get(g_font_dir); }
const char* env_cursor_dir() { return get(g_cursor_dir); }
const char* env_home_dir() { return get(g_home_dir); }
const char* env_icon_dir() { return get(g_icon_dir); }
const char* env_image_dir() { return get(g_image_dir); }

void env_set_font_dir(const char* text) { set(g_font_dir, text); }
void env_set_cursor_dir(const char* text) { set(g_cursor_dir, text); }
void env_set_home_dir(const char* text) { set(g_home_dir, text); }
void env_set_icon_dir(const char* text) { set(g_icon_dir, text); }
void env_set_image_dir(const char* text) { set(g_image_dir, text); }
