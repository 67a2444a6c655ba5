#include "lib/markup_reader.h"

#include <array>
#include <climits>
#include <string_view>

#include "host/files.h"

namespace {

constexpr PageOpInfo kOps[] = {
    {PAGE_OP_UNKNOWN, "", 0, false},
    {PAGE_OP_EOF, "", 0, false},
    {PAGE_OP_INDEX, "INDEX", 0, true},
    {PAGE_OP_STRING, "STRING", 4, true},
    {PAGE_OP_SHADOW, "SHADOW", 5, true},
    {PAGE_OP_CHANGEFONT, "CHANGEFONT", 0, true},
    {PAGE_OP_SETCOL, "SETCOL", 4, false},
    {PAGE_OP_ADD, "ADD", 2, false},
    {PAGE_OP_CONTAINER, "CONTAINER", 4, false},
    {PAGE_OP_DIALOG, "DIALOG", 10, false},
    {PAGE_OP_WALLPAPER, "WALLPAPER", 4, true},
    {PAGE_OP_BOX, "BOX", 5, false},
    {PAGE_OP_RECT, "RECT", 5, false},
    {PAGE_OP_FRAME, "FRAME", 6, false},
    {PAGE_OP_LINEX, "LINEX", 4, false},
    {PAGE_OP_LINEY, "LINEY", 4, false},
    {PAGE_OP_LINE, "LINE", 5, false},
    {PAGE_OP_BUTTON, "BUTTON", 7, true},
    {PAGE_OP_BEDGE, "BEDGE", 6, false},
    {PAGE_OP_PIXEL, "PIXEL", 3, false},
    {PAGE_OP_CHAR, "CHAR", 4, false},
    {PAGE_OP_PUTGRAPHIC, "PUTGRAPHIC", 2, true},
    {PAGE_OP_REM, "REM", 0, true},
    {PAGE_OP_END, "END", 0, false},
    {PAGE_OP_SOUND, "SOUND", 1, true},
    {PAGE_OP_NOUPDATE, "NOUPDATE", 0, false},
};
static_assert(sizeof(kOps) / sizeof(kOps[0]) == PAGE_OP_NOUPDATE + 1);

// The commands by the length of their names: a word is compared only with the names of
// its own length (a page is mostly words that are no command, read again at every draw).
struct NamesOfLength {
  uint8_t count = 0;
  uint8_t index[8] = {};  // into kOps
};
constexpr auto kByLength = [] {
  std::array<NamesOfLength, 11> by{};
  for (size_t i = 0; i < std::size(kOps); ++i) {
    const std::string_view name = kOps[i].name;
    if (name.empty()) continue;
    NamesOfLength& b = by[name.size()];
    b.index[b.count++] = uint8_t(i);
  }
  return by;
}();

// A page is read a character at a time: the stream is the reader's alone, so it is read
// without taking its lock for each one.
int next_char(FILE* file) { return getc_unlocked(file); }

// The classes of the bytes a page holds, looked up by table: every character of a page
// is tested, and a table costs one look-up where the plain tests cost several.
enum : uint8_t { kSpaceClass = 1, kControlClass = 2, kDigitClass = 4 };
constexpr auto kClasses = [] {
  std::array<uint8_t, 256> classes{};
  for (int c = 0; c < 256; ++c) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r') classes[size_t(c)] |= kSpaceClass;
    if (c < 32 || c == 127) classes[size_t(c)] |= kControlClass;
    if (c >= '0' && c <= '9') classes[size_t(c)] |= kDigitClass;
  }
  return classes;
}();

// c is a byte or EOF: EOF is neither a space nor a digit, and counts as a control character.
bool is_space(int c) { return unsigned(c) < 256u && (kClasses[size_t(c)] & kSpaceClass); }
bool is_control(int c) { return unsigned(c) >= 256u || (kClasses[size_t(c)] & kControlClass); }
bool is_digit(int c) { return unsigned(c) < 256u && (kClasses[size_t(c)] & kDigitClass); }

// Skips whitespace; returns the first other character (not consumed), or EOF.
int skip_space(FILE* file) {
  int c;
  do {
    c = next_char(file);
  } while (c != EOF && is_space(c));
  if (c != EOF) std::ungetc(c, file);
  return c;
}

char g_text[kPageTextMax + 1];

}  // namespace

const PageOpInfo& page_op_info(PageOp op) { return kOps[op <= PAGE_OP_NOUPDATE ? op : PAGE_OP_UNKNOWN]; }

PageOp page_lookup_word(const char* word, bool windows_words) {
  const std::string_view w(word);  // measured once, not once a name
  if (w.size() >= kByLength.size()) return PAGE_OP_UNKNOWN;
  const NamesOfLength& names = kByLength[w.size()];
  for (int i = 0; i < names.count; ++i) {
    const PageOpInfo& info = kOps[names.index[i]];
    if (!windows_words && (info.op == PAGE_OP_SOUND || info.op == PAGE_OP_NOUPDATE)) continue;
    if (host::iequals(w, std::string_view(info.name, w.size()))) return info.op;
  }
  return PAGE_OP_UNKNOWN;
}

int page_read_word(FILE* file, char* word, long* word_pos) {
  word[0] = '\0';
  if (skip_space(file) == EOF) return -1;
  if (word_pos) *word_pos = std::ftell(file);
  int len = 0;
  int c;
  while ((c = next_char(file)) != EOF && !is_space(c)) {
    if (len < kPageWordMax) word[len] = char(c);
    if (len < INT_MAX) ++len;
  }
  if (c != EOF) std::ungetc(c, file);
  word[len < kPageWordMax ? len : kPageWordMax] = '\0';
  return len;
}

int page_read_number(FILE* file, bool* ok) {
  if (ok) *ok = false;
  int c = skip_space(file);
  if (c == EOF) return 0;
  c = next_char(file);
  bool negative = false;
  if (c == '-' || c == '+') {
    negative = c == '-';
    c = next_char(file);
  }
  if (c == EOF || !is_digit(c)) {
    // Not a number: the rest of this word is consumed and the value is 0.
    while (c != EOF && !is_space(c)) c = next_char(file);
    if (c != EOF) std::ungetc(c, file);
    return 0;
  }
  long long value = 0;
  while (c != EOF && is_digit(c)) {
    if (value < INT_MAX) value = value * 10 + (c - '0');
    c = next_char(file);
  }
  if (c != EOF) std::ungetc(c, file);
  if (value > INT_MAX) value = INT_MAX;
  if (ok) *ok = true;
  return int(negative ? -value : value);
}

void page_skip_line(FILE* file) {
  int c;
  do {
    c = next_char(file);
  } while (c != EOF && c != '\n');
}

const char* page_read_line(FILE* file, int* separator) {
  g_text[0] = '\0';
  int c = next_char(file);
  if (separator) *separator = c == EOF ? -1 : c;
  if (c == EOF || c == '\n') return g_text;
  int len = 0;
  bool stopped = false;
  while ((c = next_char(file)) != EOF && c != '\n') {
    if (stopped || is_control(c) || len == kPageTextMax) {
      stopped = true;
      continue;
    }
    g_text[len++] = char(c);
  }
  g_text[len] = '\0';
  return g_text;
}

void page_read_command(FILE* file, bool windows_words, PageCommand& cmd) {
  char word[kPageWordMax + 1];
  cmd = PageCommand{};
  int len = page_read_word(file, word, &cmd.word_pos);
  if (len < 0) {
    cmd.op = PAGE_OP_EOF;
    return;
  }
  cmd.word = word;
  // A word too long for a command was consumed whole and matches nothing.
  cmd.op = len > kPageWordMax ? PAGE_OP_UNKNOWN : page_lookup_word(word, windows_words);
  const PageOpInfo& info = page_op_info(cmd.op);
  for (int i = 0; i < info.numbers; ++i) {
    bool ok;
    cmd.n[i] = page_read_number(file, &ok);
    if (!ok) ++cmd.bad_numbers;
  }
  if (info.has_text) cmd.text = page_read_line(file, &cmd.separator);
  cmd.end_pos = std::ftell(file);
}
