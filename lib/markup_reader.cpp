#include "lib/markup_reader.h"

#include <cctype>
#include <climits>
#include <string_view>

#include "host/files.h"

namespace {

const PageOpInfo kOps[] = {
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

bool is_space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool is_control(int c) { return c < 32 || c == 127; }

// Skips whitespace; returns the first other character (not consumed), or EOF.
int skip_space(FILE* file) {
  int c;
  do {
    c = std::fgetc(file);
  } while (c != EOF && is_space(c));
  if (c != EOF) std::ungetc(c, file);
  return c;
}

char g_text[kPageTextMax + 1];

}  // namespace

const PageOpInfo& page_op_info(PageOp op) { return kOps[op <= PAGE_OP_NOUPDATE ? op : PAGE_OP_UNKNOWN]; }

PageOp page_lookup_word(const char* word, bool windows_words) {
  const std::string_view w(word);  // measured once, not once a name
  for (const PageOpInfo& info : kOps) {
    if (info.name[0] == '\0') continue;
    if (!windows_words && (info.op == PAGE_OP_SOUND || info.op == PAGE_OP_NOUPDATE)) continue;
    if (host::iequals(w, info.name)) return info.op;
  }
  return PAGE_OP_UNKNOWN;
}

int page_read_word(FILE* file, char* word, long* word_pos) {
  word[0] = '\0';
  if (skip_space(file) == EOF) return -1;
  if (word_pos) *word_pos = std::ftell(file);
  int len = 0;
  int c;
  while ((c = std::fgetc(file)) != EOF && !is_space(c)) {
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
  c = std::fgetc(file);
  bool negative = false;
  if (c == '-' || c == '+') {
    negative = c == '-';
    c = std::fgetc(file);
  }
  if (c == EOF || !std::isdigit(c)) {
    // Not a number: the rest of this word is consumed and the value is 0.
    while (c != EOF && !is_space(c)) c = std::fgetc(file);
    if (c != EOF) std::ungetc(c, file);
    return 0;
  }
  long long value = 0;
  while (c != EOF && std::isdigit(c)) {
    if (value < INT_MAX) value = value * 10 + (c - '0');
    c = std::fgetc(file);
  }
  if (c != EOF) std::ungetc(c, file);
  if (value > INT_MAX) value = INT_MAX;
  if (ok) *ok = true;
  return int(negative ? -value : value);
}

void page_skip_line(FILE* file) {
  int c;
  do {
    c = std::fgetc(file);
  } while (c != EOF && c != '\n');
}

const char* page_read_line(FILE* file, int* separator) {
  g_text[0] = '\0';
  int c = std::fgetc(file);
  if (separator) *separator = c == EOF ? -1 : c;
  if (c == EOF || c == '\n') return g_text;
  int len = 0;
  bool stopped = false;
  while ((c = std::fgetc(file)) != EOF && c != '\n') {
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
