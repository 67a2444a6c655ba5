/*
 * Turns a script's text into timed steps, and builds the key events produced by typing a character
 * or naming a key. parse_script reads one line at a time and keeps a running time in microseconds
 * that only wait and click advance. Each step is stamped with that time and its line number. Key
 * and type lines expand into down, text and up events through key_events and char_events.
 */
#include "host/script.h"

#include <cctype>
#include <charconv>
#include <limits>

#include "host/files.h"

namespace host {

namespace {

// Set-1 scan codes of the letter and digit keys.
uint8_t letter_scancode(char c) {
  static const uint8_t kLetters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                       0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                       0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  // Case is folded first, so 'A' and 'a' share a code; digits are computed, so '3' gives 0x02 + 2
  // = 0x04, and any other character gives 0.
  c = char(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'z') return kLetters[c - 'a'];
  if (c >= '1' && c <= '9') return uint8_t(0x02 + (c - '1'));
  if (c == '0') return 0x0B;
  if (c == ' ') return scan::Space;
  return 0;
}

Event make(Event::Kind k) {
  Event e;
  e.kind = k;
  return e;
}

// Splits on spaces and tabs only; a run of blanks yields no empty word, so "  a\tb " gives a and
// b.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

bool to_int(std::string_view s, long long& v) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole word must be the number: "12x", an empty word, a leading '+' and a value too large
  // for long long all fail.
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// A screen coordinate: a whole number that fits the game's int.
bool to_coordinate(std::string_view s, long long& v) {
  return to_int(s, v) && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// A word starting with '#' begins a comment that runs to the end of the line.
std::string_view without_comment(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  return line;
}

// A "type" line types the whole of its rest, a '#' too.
bool is_type_line(std::string_view line) {
  // The first word is compared whole, so "typed" is not a type line, and a blank line is never
  // one.
  const size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) return false;
  const size_t end = line.find_first_of(" \t", start);
  return iequals(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), "type");
}

std::optional<Button> button_word(const std::vector<std::string_view>& w, size_t i) {
  // A missing button word means the left button; a word that is present but unknown gives nullopt,
  // which the caller turns into an error.
  if (w.size() <= i) return Button::Left;
  if (iequals(w[i], "left")) return Button::Left;
  if (iequals(w[i], "right")) return Button::Right;
  return std::nullopt;
}

}  // namespace

std::vector<Event> char_events(uint8_t ch) {
  std::vector<Event> evs;
  Event down = make(Event::Kind::KeyDown);
  down.scancode = letter_scancode(char(ch));
  // Only letters and digits get a sym, lower-cased; an upper-case letter also carries Shift on the
  // press but not on the release.
  if (std::isalnum(ch)) down.sym = uint8_t(std::tolower(ch));  // a US layout
  if (std::isupper(ch)) down.mods = kModShift;
  evs.push_back(down);
  // The text event sits between press and release and carries the character itself, so punctuation
  // with scan code 0 still types.
  Event text = make(Event::Kind::Text);
  text.ch = ch;
  evs.push_back(text);
  Event up = make(Event::Kind::KeyUp);
  up.scancode = down.scancode;
  up.sym = down.sym;
  evs.push_back(up);
  return evs;
}

std::optional<std::vector<Event>> key_events(std::string_view name) {
  struct Named {
    const char* name;
    uint8_t scancode;
    uint32_t ch;  // a character the key types, 0 for none
  };
  static const Named kNamed[] = {
      {"Escape", scan::Escape, 0}, {"Esc", scan::Escape, 0},     {"Enter", scan::Enter, 0},
      {"Return", scan::Enter, 0},  {"Backspace", scan::Backspace, 0}, {"Tab", scan::Tab, 0},
      {"Space", scan::Space, ' '}, {"Left", scan::Left, 0},      {"Right", scan::Right, 0},
      {"Up", scan::Up, 0},         {"Down", scan::Down, 0},      {"Home", scan::Home, 0},
      {"End", scan::End, 0},       {"PgUp", scan::PageUp, 0},    {"PgDn", scan::PageDown, 0},
      {"Ins", scan::Insert, 0},    {"Del", scan::Delete, 0},     {"F11", scan::F11, 0},
      {"F12", scan::F12, 0},
  };
  // Names match without regard to case, and Esc and Escape are the same key; of these keys only
  // Space also types a character.
  for (const Named& n : kNamed) {
    if (!iequals(name, n.name)) continue;
    std::vector<Event> evs;
    Event down = make(Event::Kind::KeyDown);
    down.scancode = n.scancode;
    evs.push_back(down);
    if (n.ch) {
      Event text = make(Event::Kind::Text);
      text.ch = n.ch;
      evs.push_back(text);
    }
    Event up = make(Event::Kind::KeyUp);
    up.scancode = n.scancode;
    evs.push_back(up);
    return evs;
  }
  // F1 to F10 are offsets from scan::F1, so "F3" gives scan::F1 + 2, with no text event; F0 and
  // F13 are unknown.
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
    long long n = 0;
    if (to_int(name.substr(1), n) && n >= 1 && n <= 10) {
      Event down = make(Event::Kind::KeyDown);
      down.scancode = uint8_t(scan::F1 + (n - 1));
      Event up = make(Event::Kind::KeyUp);
      up.scancode = down.scancode;
      return std::vector<Event>{down, up};
    }
  }
  // A single letter or digit is pressed exactly as if it were typed.
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    return char_events(static_cast<uint8_t>(name[0]));
  return std::nullopt;
}

std::optional<Script> parse_script(std::string_view text, std::string& error) {
  Script s;
  uint64_t t = 0;
  int line_no = 0;
  auto push_event = [&](const Event& e) {
    ScriptStep st;
    st.at_us = t;
    st.kind = ScriptStep::Kind::Event;
    st.event = e;
    st.line = line_no;
    s.steps.push_back(st);
  };
  size_t pos = 0;
  // Testing pos <= size lets a last line without a newline be read; the break once nl reaches the
  // end stops the loop after it.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = text.substr(pos, nl - pos);
    pos = nl + 1;
    ++line_no;
    // Lines ending in a carriage return and newline are accepted by dropping the carriage return.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!is_type_line(line)) line = without_comment(line);
    auto w = words(line);
    if (w.empty()) {
      // Blank and comment-only lines produce no step, though they still count toward the line
      // numbers used in errors.
      if (nl == text.size()) break;
      continue;
    }
    auto fail = [&](const std::string& what) {
      error = "line " + std::to_string(line_no) + ": " + what;
      return std::nullopt;
    };
    std::string_view cmd = w[0];
    long long a = 0, b = 0;
    if (iequals(cmd, "wait")) {
      if (w.size() != 2 || !to_int(w[1], a) || a < 0) return fail("wait needs milliseconds");
      // The run's time is kept in microseconds: a wait that would carry it past the
      // longest script is refused, never wrapped round to an early time.
      if (uint64_t(a) > (kMaxScriptUs - t) / 1000) return fail("wait " + std::string(w[1]) + " is too long");
      // The check above divides the remaining room by 1000 instead of multiplying a, so the test
      // itself cannot overflow.
      t += uint64_t(a) * 1000;
    } else if (iequals(cmd, "move")) {
      if (w.size() != 3 || !to_coordinate(w[1], a) || !to_coordinate(w[2], b)) return fail("move needs X Y");
      Event e = make(Event::Kind::MouseMoveTo);
      e.x = int(a);
      e.y = int(b);
      push_event(e);
    } else if (iequals(cmd, "motion")) {
      if (w.size() != 3 || !to_coordinate(w[1], a) || !to_coordinate(w[2], b)) return fail("motion needs DX DY");
      Event e = make(Event::Kind::MouseMotion);
      e.dx = int(a);
      e.dy = int(b);
      push_event(e);
    } else if (iequals(cmd, "down") || iequals(cmd, "up")) {
      auto btn = button_word(w, 1);
      // down and up take at most one word after them; with none, the left button is meant.
      if (!btn || w.size() > 2) return fail("expected left or right");
      Event e = make(Event::Kind::MouseButton);
      e.button = *btn;
      e.down = iequals(cmd, "down");
      push_event(e);
    } else if (iequals(cmd, "click")) {
      if (w.size() < 3 || w.size() > 4 || !to_coordinate(w[1], a) || !to_coordinate(w[2], b))
        return fail("click needs X Y [left|right]");
      // The hold must also fit, because the release is stamped kClickHoldMs later, while the move
      // and the press share the current time.
      if (t > kMaxScriptUs - kClickHoldMs * 1000) return fail("click comes after the longest script");
      auto btn = button_word(w, 3);
      if (!btn) return fail("expected left or right");
      Event mv = make(Event::Kind::MouseMoveTo);
      mv.x = int(a);
      mv.y = int(b);
      push_event(mv);
      Event press = make(Event::Kind::MouseButton);
      press.button = *btn;
      press.down = true;
      push_event(press);
      t += kClickHoldMs * 1000;
      Event release = press;
      release.down = false;
      push_event(release);
    } else if (iequals(cmd, "key")) {
      if (w.size() != 2) return fail("key needs a name");
      auto evs = key_events(w[1]);
      if (!evs) return fail("unknown key " + std::string(w[1]));
      for (const Event& e : *evs) push_event(e);
    } else if (iequals(cmd, "type")) {
      size_t start = line.find_first_not_of(" \t");
      // The text starts one character after the blank that ends "type", so further blanks are
      // typed: "type  a" types a space, then a.
      start = line.find_first_of(" \t", start);
      if (start == std::string_view::npos) return fail("type needs text");
      std::string_view rest = line.substr(start + 1);
      for (char c : rest)
        for (const Event& e : char_events(static_cast<uint8_t>(c))) push_event(e);
    } else if (iequals(cmd, "shot")) {
      if (w.size() != 2) return fail("shot needs a file name");
      ScriptStep st;
      st.at_us = t;
      st.kind = ScriptStep::Kind::Shot;
      st.file = std::string(w[1]);
      st.line = line_no;
      s.steps.push_back(st);
    } else if (iequals(cmd, "await")) {
      // await FILE TEXT: the text is the rest of the line after the file's name.
      if (w.size() < 3) return fail("await needs a file and a text");
      // The text is taken from the third word's place in the line, so blanks inside it are kept; a
      // '#' after a blank has already cut it like any comment.
      std::string_view wanted = line.substr(size_t(w[2].data() - line.data()));
      while (!wanted.empty() && (wanted.back() == ' ' || wanted.back() == '\t')) wanted.remove_suffix(1);
      ScriptStep st;
      st.at_us = t;
      st.kind = ScriptStep::Kind::Await;
      st.file = std::string(w[1]);
      st.text = std::string(wanted);
      st.line = line_no;
      s.steps.push_back(st);
      s.awaits = true;
    } else if (iequals(cmd, "close")) {
      // A bare close gives a Close step and "close display" a LoseDisplay step; any other form
      // fails.
      const bool display = w.size() == 2 && iequals(w[1], "display");
      if (w.size() != 1 && !display) return fail("close takes nothing, or \"display\"");
      ScriptStep st;
      st.at_us = t;
      st.kind = display ? ScriptStep::Kind::LoseDisplay : ScriptStep::Kind::Close;
      st.line = line_no;
      s.steps.push_back(st);
    } else {
      return fail("unknown command " + std::string(cmd));
    }
    if (nl == text.size()) break;
  }
  // end_us is the time after the last wait or click hold even when no step is stamped there, so
  // trailing waits lengthen the script.
  s.end_us = t;
  return s;
}

}  // namespace host
