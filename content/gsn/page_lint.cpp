// page_lint GAME_DIR: checks every mark-up page in GAME_DIR/gsn/ against the rules
// our pages keep, so that a page that draws wrongly is caught at build time:
//  - a lower-case 8.3 file name; every word a command and every number a number;
//  - "ADD 0 0" first; "SETCOL" before each palette index is used; "CHANGEFONT"
//    before text; exactly one "CONTAINER", before any drawing, covering everything
//    the page draws (and what its caller draws over it);
//  - one blank before a text argument and none after it;
//  - each BUTTON labelled by a text inside it; link texts "[CLOSE]", "[DISP]" or
//    the path of an existing page, never "[BACK]";
//  - "INDEX" first on its line, before "END", and on help pages only;
//  - fonts and pictures that exist;
//  - the CONTAINER on the screen where the game shows the page;
//  - by the page's kind: notices and help pages close with a [CLOSE] button,
//    key-only notices have no button, and pages the game runs its own mouse loop
//    over have their buttons at the places the game tests.
// Prints one line per fault and exits 1 when there is any.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/gsn/page_rules.h"
#include "host/files.h"
#include "lib/environ.h"
#include "lib/font.h"
#include "lib/markup_reader.h"

namespace {

// Corners are inclusive on both axes, so a rectangle contains another with the same edges, and a
// point on its border.
struct Rect {
  int x1, y1, x2, y2;
  bool contains(const Rect& r) const { return r.x1 >= x1 && r.y1 >= y1 && r.x2 <= x2 && r.y2 <= y2; }
  bool contains_point(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

struct Faults {
  std::string page;
  int count = 0;
  void add(int line, const std::string& what) {
    std::printf("gsn/%s:%d: %s\n", page.c_str(), line, what.c_str());
    ++count;
  }
};

// Needs exactly one dot, a stem of one to eight characters, an extension of at most three, and no
// capital or blank: "exitos.gsn" passes, while "ExitOS.gsn" and "longername.gsn" fail. No other
// characters are checked.
bool is_lower_83(const std::string& name) {
  auto dot = name.find('.');
  if (dot == std::string::npos || dot == 0 || dot > 8 || name.size() - dot - 1 > 3) return false;
  if (name.find('.', dot + 1) != std::string::npos) return false;
  for (char c : name) {
    if (std::isupper(static_cast<unsigned char>(c)) || c == ' ') return false;
  }
  return true;
}

// The font folder named by ENVIRON.INF, as the game reads it.
std::optional<std::string> font_dir() {
  // Takes the first line whose first word equals FONTDIR, ignoring case. Its value runs to the
  // line's last non-blank character with a trailing \r dropped, and a bare FONTDIR yields an empty
  // string. No such line, or no file, gives nullopt.
  auto bytes = host::read_file("ENVIRON.INF");
  if (!bytes) return std::nullopt;
  std::string text(bytes->begin(), bytes->end());
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    size_t a = line.find_first_not_of(" \t");
    if (a == std::string::npos) continue;
    size_t b = line.find_first_of(" \t\r", a);
    if (b == std::string::npos) b = line.size();
    if (!host::iequals(line.substr(a, b - a), "FONTDIR")) continue;
    size_t v = line.find_first_not_of(" \t", b);
    if (v == std::string::npos) return std::string();
    size_t ve = line.find_last_not_of(" \t\r");
    return line.substr(v, ve - v + 1);
  }
  return std::nullopt;
}

// The size of a PCX picture from its header, or nullopt.
std::optional<std::pair<int, int>> pcx_size(const std::string& path) {
  // Width is the header word at 8 minus the word at 4, plus one, so Xmin 0 and Xmax 99 give 100;
  // height comes likewise from 10 and 6. Files shorter than the 128-byte header give nullopt.
  auto bytes = host::read_file(path, 16u << 20);
  if (!bytes || bytes->size() < 128) return std::nullopt;
  const auto& b = *bytes;
  auto u16 = [&](size_t o) { return int(b[o] | (b[o + 1] << 8)); };
  return std::make_pair(u16(8) - u16(4) + 1, u16(10) - u16(6) + 1);
}

// Checks one page. run feeds it command by command, check_command updates the state below and
// reports local faults, and check_kind then judges the collected buttons, texts and drawings
// against the page's rules. All state accumulates, so main builds a fresh linter for each page.
class PageLinter {
 public:
  PageLinter(std::string name, std::optional<std::string> fonts) : name_(std::move(name)), fonts_(std::move(fonts)) {
    faults_.page = name_;
  }
  int run();

 private:
  // Gives the 1-based line of a byte offset by counting the newlines before it, with the offset
  // clamped to the text's end; the missing END is placed this way.
  int line_of(long pos) const { return 1 + int(std::count(text_.begin(), text_.begin() + std::min<long>(pos, long(text_.size())), '\n')); }
  // True when only blanks or tabs lie between the previous newline, or the file's start, and pos.
  bool first_on_line(long pos) const {
    for (long i = pos - 1; i >= 0 && text_[size_t(i)] != '\n'; --i) {
      if (text_[size_t(i)] != ' ' && text_[size_t(i)] != '\t') return false;
    }
    return true;
  }
  void use_colour(int line, int index, bool may_be_none = false);
  void draw(int line, Rect r);
  void draw_text(int line, int x, int y, int spacing, int shadow, const std::string& text);
  void check_command(const PageCommand& c, int line);
  void check_kind();

  std::string name_;
  std::optional<std::string> fonts_;
  std::string text_;
  Faults faults_;
  // Palette indices given a SETCOL so far.
  std::set<int> colours_;
  bool font_set_ = false;
  bool font_known_ = false;  // the current font could be loaded: texts are measured
  int containers_ = 0;
  // Holds the latest CONTAINER with the ADD offset applied; drawings are compared with it only at
  // the end, so a later CONTAINER decides the outcome.
  std::optional<Rect> container_;
  // The last ADD's offset, added to every later coordinate; each ADD replaces it rather than
  // adding to it.
  int ox_ = 0, oy_ = 0;
  bool ended_ = false;
  bool has_index_ = false;
  struct Button {
    Rect r;
    std::string link;
    int line;
  };
  std::vector<Button> buttons_;
  struct Text {
    int x, y;
    std::string text;
    std::optional<Rect> extent;  // when its font is known
  };
  std::vector<Text> texts_;
  // Each drawing's line and absolute box, kept for the CONTAINER test in check_kind.
  std::vector<std::pair<int, Rect>> draws_;
};

void PageLinter::use_colour(int line, int index, bool may_be_none) {
  // Only DIALOG passes may_be_none, which lets a negative index mean no colour.
  if (may_be_none && index < 0) return;
  if (index < 0 || index > 255) {
    faults_.add(line, "colour index " + std::to_string(index) + " outside 0..255");
  } else if (!colours_.count(index)) {
    faults_.add(line, "colour " + std::to_string(index) + " used before its SETCOL");
  }
}

void PageLinter::draw(int line, Rect r) {
  // A drawing made before any CONTAINER is reported here and not kept, so it is not judged again
  // at the end.
  if (!container_) {
    faults_.add(line, "drawing before the CONTAINER");
    return;
  }
  draws_.push_back({line, r});
}

// A text covers its measured width (and the shadow's extra column) and the
// font's height, when the font is at hand; else only its starting point.
void PageLinter::draw_text(int line, int x, int y, int spacing, int shadow, const std::string& text) {
  x += ox_;
  y += oy_;
  Text t{x, y, text, std::nullopt};
  if (font_known_) {
    // Spacing is clamped into a byte for the font call. At 100,50, with width 40, shadow 1 and
    // font height 10, the extent is 100,50 to 141,59.
    int w = font_text_width(uint8_t(std::clamp(spacing, 0, 255)), text.c_str());
    t.extent = Rect{x, y, x + std::max(w, 1) + shadow, y + std::max(font_height(), 1) - 1};
  }
  draw(line, t.extent.value_or(Rect{x, y, x, y}));
  texts_.push_back(t);
}

void PageLinter::check_command(const PageCommand& c, int line) {
  const PageOpInfo& info = page_op_info(c.op);
  // An unknown word gets only this fault, because its numbers and text cannot be read.
  if (c.op == PAGE_OP_UNKNOWN) {
    faults_.add(line, "unknown word \"" + c.word + "\"");
    return;
  }
  if (c.bad_numbers) faults_.add(line, c.word + ": a number is missing or not a number");
  // REM carries free text, so only the other text commands get the blank and emptiness checks.
  if (info.has_text && c.op != PAGE_OP_REM) {
    if (c.separator != ' ') faults_.add(line, c.word + ": one blank must come before the text");
    if (c.text.empty()) faults_.add(line, c.word + ": text missing");
    if (!c.text.empty() && (c.text.front() == ' ' || c.text.back() == ' '))
      faults_.add(line, c.word + ": blanks around the text");
  }
  const int* n = c.n;
  // Both helpers shift page coordinates by the current ADD offset, giving the absolute boxes that
  // draw, the buttons and the rules compare.
  auto at = [&](int x, int y) { return Rect{x + ox_, y + oy_, x + ox_, y + oy_}; };
  auto box = [&](int x1, int y1, int x2, int y2) { return Rect{x1 + ox_, y1 + oy_, x2 + ox_, y2 + oy_}; };
  auto need_font = [&] {
    if (!font_set_) faults_.add(line, c.word + ": text before any CHANGEFONT");
  };
  switch (c.op) {
    case PAGE_OP_INDEX:
      has_index_ = true;
      // INDEX reaches this case even after END because run lets it through, so a late INDEX is
      // reported here rather than as a command after END.
      if (!first_on_line(c.word_pos)) faults_.add(line, "INDEX must be the first word of its line");
      if (ended_) faults_.add(line, "INDEX after END");
      break;
    case PAGE_OP_STRING:
      need_font();
      use_colour(line, n[2]);
      draw_text(line, n[0], n[1], n[3], 0, c.text);
      break;
    case PAGE_OP_SHADOW:
      need_font();
      use_colour(line, n[2]);
      use_colour(line, n[3]);
      draw_text(line, n[0], n[1], n[4], 1, c.text);
      break;
    case PAGE_OP_CHAR:
      need_font();
      use_colour(line, n[3]);
      draw(line, at(n[0], n[1]));
      break;
    case PAGE_OP_CHANGEFONT:
      font_set_ = true;
      // A font stays unmeasured until it is found and selected. Without a font folder, the page
      // still counts as having a font, but its texts keep only their starting point.
      font_known_ = false;
      if (fonts_) {
        // The font folder string is joined straight to the name and .OVF, with no separator added.
        if (!host::resolve_existing(*fonts_ + c.text + ".OVF")) {
          faults_.add(line, "font " + c.text + " not found in " + *fonts_);
        } else {
          int r = font_select(c.text.c_str());
          // A -2 from font_select leads to font_load, and only its 1 counts as success; any result
          // from 0 up lets texts be measured.
          if (r == -2) r = font_load(c.text.c_str()) == 1 ? 0 : -1;
          font_known_ = r >= 0;
        }
      }
      break;
    case PAGE_OP_SETCOL:
      if (n[0] < 0 || n[0] > 255 || n[1] < 0 || n[1] > 31 || n[2] < 0 || n[2] > 31 || n[3] < 0 || n[3] > 31)
        faults_.add(line, "SETCOL wants an index 0..255 and red, green, blue 0..31");
      colours_.insert(n[0]);
      break;
    case PAGE_OP_ADD:
      ox_ = n[0];
      oy_ = n[1];
      break;
    case PAGE_OP_CONTAINER:
      ++containers_;
      if (containers_ > 1) faults_.add(line, "more than one CONTAINER");
      container_ = box(n[0], n[1], n[2], n[3]);
      if (n[2] < n[0] || n[3] < n[1]) faults_.add(line, "empty CONTAINER");
      break;
    case PAGE_OP_DIALOG:
      use_colour(line, n[6], true);
      for (int i = 7; i < 10; ++i) use_colour(line, n[i]);
      // The drawn box reaches one column past the given right edge, as for BOX, BUTTON and BEDGE.
      draw(line, box(n[0], n[1], n[2] + 1, n[3]));
      break;
    case PAGE_OP_WALLPAPER:
    case PAGE_OP_PUTGRAPHIC: {
      // A missing picture is reported and adds no drawing, for WALLPAPER and PUTGRAPHIC alike.
      if (!host::resolve_existing(c.text)) {
        faults_.add(line, "picture " + c.text + " not found");
      } else if (c.op == PAGE_OP_PUTGRAPHIC) {
        auto size = pcx_size(c.text);
        // An unreadable header counts as a 1 by 1 picture at its position.
        int w = size ? size->first : 1, h = size ? size->second : 1;
        draw(line, box(n[0], n[1], n[0] + w - 1, n[1] + h - 1));
        break;
      }
      // WALLPAPER covers only up to one row above its given bottom.
      if (c.op == PAGE_OP_WALLPAPER) draw(line, box(n[0], n[1], n[2], n[3] - 1));
      break;
    }
    case PAGE_OP_BOX: {
      // A right edge at or left of zero, once offset, counts back from 640: with ADD 0 0, BOX 10
      // 10 -20 30 covers x 10 to 621.
      int x2 = n[2] + ox_ <= 0 ? n[2] + 640 : n[2];
      use_colour(line, n[4]);
      draw(line, box(n[0], n[1], x2 + 1, n[3]));
      break;
    }
    case PAGE_OP_RECT:
      use_colour(line, n[4]);
      // Corners are sorted, so either end may come first.
      draw(line, box(std::min(n[0], n[2]), std::min(n[1], n[3]), std::max(n[0], n[2]), std::max(n[1], n[3])));
      break;
    case PAGE_OP_FRAME:
      use_colour(line, n[4]);
      use_colour(line, n[5]);
      draw(line, box(n[0], n[1], n[2] + 1, n[3] + 1));
      break;
    case PAGE_OP_LINEX:
      use_colour(line, n[3]);
      draw(line, box(n[0], n[1], n[2] + 1, n[1]));
      break;
    case PAGE_OP_LINEY:
      use_colour(line, n[3]);
      draw(line, box(n[0], n[1], n[0], n[2]));
      break;
    case PAGE_OP_LINE:
      use_colour(line, n[4]);
      draw(line, box(std::min(n[0], n[2]), std::min(n[1], n[3]), std::max(n[0], n[2]), std::max(n[1], n[3])));
      break;
    case PAGE_OP_BUTTON:
      for (int i = 4; i < 7; ++i) use_colour(line, n[i]);
      draw(line, box(n[0], n[1], n[2] + 1, n[3]));
      // The stored box is the one given, without the extra drawn column, because the rules table
      // and the label test compare against it.
      buttons_.push_back({box(n[0], n[1], n[2], n[3]), c.text, line});
      if (host::iequals(c.text, "[BACK]")) {
        faults_.add(line, "links go by path, never [BACK]");
      } else if (!host::iequals(c.text, "[CLOSE]") && !host::iequals(c.text, "[DISP]") &&
                 !host::resolve_existing(c.text)) {
        faults_.add(line, "link to a missing page " + c.text);
      }
      break;
    case PAGE_OP_BEDGE:
      use_colour(line, n[4]);
      use_colour(line, n[5]);
      draw(line, box(n[0], n[1], n[2] + 1, n[3]));
      break;
    case PAGE_OP_PIXEL:
      use_colour(line, n[2]);
      draw(line, at(n[0], n[1]));
      break;
    case PAGE_OP_END:
      ended_ = true;
      break;
    default:
      break;
  }
}

void PageLinter::check_kind() {
  const PageRules& rules = page_rules_for(name_);
  int close_buttons = 0;
  for (const Button& b : buttons_) {
    if (host::iequals(b.link, "[CLOSE]")) ++close_buttons;
  }
  // A page outside the table that has an INDEX is treated as help, so only pages listed with
  // another kind, WindowsHelp among them, are faulted for INDEX.
  bool help = rules.kind == PageKind::Help || (rules.kind == PageKind::Other && has_index_);
  if (has_index_ && !help) faults_.add(1, "INDEX on a page that is not a help page");
  if (rules.kind == PageKind::Help && !has_index_) faults_.add(1, "help page without INDEX");
  // Help pages, notices and the Windows keys page each need at least one [CLOSE] button; more than
  // one is allowed.
  if ((help || rules.kind == PageKind::Notice || rules.kind == PageKind::WindowsHelp) && close_buttons == 0)
    faults_.add(1, "no [CLOSE] button");
  if (rules.kind == PageKind::KeyOnly) {
    if (!buttons_.empty()) faults_.add(buttons_.front().line, "this page is closed by a key: no buttons");
    bool says = std::any_of(texts_.begin(), texts_.end(), [](const Text& t) { return t.text == "Press any key"; });
    if (!says) faults_.add(1, "no \"Press any key\"");
  }
  for (const RuleRect& want : rules.buttons) {
    // A required button must match all four corners exactly, after the ADD offset.
    bool found = std::any_of(buttons_.begin(), buttons_.end(), [&](const Button& b) {
      return b.r.x1 == want.x1 && b.r.y1 == want.y1 && b.r.x2 == want.x2 && b.r.y2 == want.y2;
    });
    if (!found)
      faults_.add(1, std::string("no BUTTON ") + want.what + " at (" + std::to_string(want.x1) + "," +
                         std::to_string(want.y1) + ")-(" + std::to_string(want.x2) + "," + std::to_string(want.y2) + ")");
  }
  // Every button carries a label drawn inside it, unless the game draws its own.
  for (const Button& b : buttons_) {
    bool unlabelled = std::any_of(rules.unlabelled.begin(), rules.unlabelled.end(), [&](const RuleRect& u) {
      return b.r.x1 == u.x1 && b.r.y1 == u.y1 && b.r.x2 == u.x2 && b.r.y2 == u.y2;
    });
    bool labelled = false;
    for (const Text& t : texts_) {
      // A text labels a button when its starting point lies inside it; its measured extent, when
      // known, must also fit.
      if (!b.r.contains_point(t.x, t.y)) continue;
      labelled = true;
      if (t.extent && !b.r.contains(*t.extent)) faults_.add(b.line, "the label \"" + t.text + "\" runs over its BUTTON");
    }
    if (!labelled && !unlabelled) faults_.add(b.line, "BUTTON without a label inside it");
  }
  // The CONTAINER's right and bottom edges, moved by where the game shows the page, must stay
  // within 639 and 479. A CONTAINER to 500,300 shown at 130,100 reaches 630,400 and passes.
  if (container_ && (container_->x2 + rules.shown_x > 639 || container_->y2 + rules.shown_y > 479))
    faults_.add(1, "the CONTAINER runs off the screen where the page is shown (" + std::to_string(rules.shown_x) + "," +
                       std::to_string(rules.shown_y) + ")");
  if (container_) {
    for (const auto& [line, r] : draws_) {
      if (!container_->contains(r)) faults_.add(line, "draws outside the CONTAINER");
    }
    // Areas the game draws are given in page coordinates and are not shifted by ADD.
    for (const RuleRect& area : rules.caller_draws) {
      if (!container_->contains(Rect{area.x1, area.y1, area.x2, area.y2}))
        faults_.add(1, std::string("the CONTAINER does not cover ") + area.what);
    }
  }
}

int PageLinter::run() {
  auto bytes = host::read_file("gsn/" + name_);
  if (!bytes) {
    // A read failure ends the check early, so the kind rules are not applied.
    faults_.add(0, "cannot be read");
    return faults_.count;
  }
  text_.assign(bytes->begin(), bytes->end());
  if (!is_lower_83(name_)) faults_.add(0, "file name is not a lower-case 8.3 name");
  // fmemopen reads text_ in place, so text_ must stay unchanged until f is closed.
  FILE* f = fmemopen(text_.data(), text_.size(), "r");
  if (!f) {
    faults_.add(0, "cannot be read");
    return faults_.count;
  }
  PageCommand c;
  bool first = true;
  while (true) {
    page_read_command(f, true, c);
    if (c.op == PAGE_OP_EOF) break;
    int line = line_of(c.word_pos);
    // Only the first command is held to ADD 0 0; later ADDs may move the origin.
    if (first && (c.op != PAGE_OP_ADD || c.n[0] != 0 || c.n[1] != 0)) faults_.add(line, "the first command must be ADD 0 0");
    first = false;
    // After END, every command except INDEX is reported and skipped.
    if (ended_ && c.op != PAGE_OP_INDEX) {
      faults_.add(line, "command after END");
      continue;
    }
    check_command(c, line);
  }
  std::fclose(f);
  if (!ended_) faults_.add(line_of(long(text_.size())), "no END");
  if (containers_ == 0) faults_.add(0, "no CONTAINER");
  check_kind();
  return faults_.count;
}

}  // namespace

int main(int argc, char** argv) {
  // Exits with 2 for a wrong command line, 1 for any fault or for no pages, and 0 otherwise.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s GAME_DIR\n", argv[0]);
    return 2;
  }
  host::set_game_dir(argv[1]);
  // ENVIRON.INF is looked up after set_game_dir. Without FONTDIR, CHANGEFONT is never checked and
  // texts are never measured.
  auto fonts = font_dir();
  if (!fonts) {
    std::printf("note: no FONTDIR in ENVIRON.INF: fonts not checked\n");
  } else {
    env_read_file();  // the font loader's folder
  }
  int faults = 0, pages = 0;
  for (const std::string& name : host::list_dir("gsn", host::ListKind::Files)) {
    // Only names ending in .gsn, in any letter case, are linted; each gets its own PageLinter, and
    // their fault counts are summed.
    if (name.size() < 4 || !host::iequals(name.substr(name.size() - 4), ".gsn")) continue;
    ++pages;
    faults += PageLinter(name, fonts).run();
  }
  if (pages == 0) {
    std::printf("no pages in %s/gsn\n", argv[1]);
    return 1;
  }
  std::printf("%d pages, %d faults\n", pages, faults);
  return faults ? 1 : 0;
}
