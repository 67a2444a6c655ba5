/*
 * Keeps one text buffer as module state (data, size and read position) that gsf_begin sets, every
 * reader advances and gsf_end clears, so a caller begins, reads in order, then ends. Each word or
 * text value is copied into the shared gsf_word buffer and overwritten by the next read, so a
 * caller must use or copy it first. The figure readers parse words as signed decimal integers
 * clamped to 16 bits. The keyword variants log their failures through gsf_log, which counts every
 * request even while quiet stops the writing.
 */
#include "world/gsf_tokenizer.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/files.h"
#include "lib/log.h"

char gsf_word[GSF_WORD_MAX + 1];

namespace {

const uint8_t* g_data = nullptr;
size_t g_size = 0;
size_t g_pos = 0;

// Every byte up to and including space counts as blank (NUL, tab, CR, LF and other controls), as
// does DEL.
bool is_blank(uint8_t c) { return c <= ' ' || c == 0x7F; }
bool is_line_end(uint8_t c) { return c == '\r' || c == '\n'; }

const char* const kAreaWords[24] = {"SAND",  "MUD",  "WEED", "REED", "ROCK",  "CLOSE", "OHANG", "CLEAR",
                                    "MURKY", "LILLY", "ROOTS", "SNAG", "STILL", "SRUN",  "MRUN",  "FRUN",
                                    "NOISE", "GBAIT", "ST1",  "ST2",  "ST3",   "SB1",   "SB2",   "SB3"};

}  // namespace

void gsf_begin(const uint8_t* data, size_t size) {
  g_data = data;
  // A null pointer with a nonzero size becomes an empty text, so every read stops at once.
  g_size = data ? size : 0;
  g_pos = 0;
  gsf_word[0] = 0;
}

void gsf_end() { gsf_begin(nullptr, 0); }

bool gsf_at_end() {
  while (g_pos < g_size && is_blank(g_data[g_pos])) ++g_pos;
  return g_pos >= g_size;
}

int gsf_read_word() {
  while (g_pos < g_size && is_blank(g_data[g_pos])) ++g_pos;
  int n = 0;
  while (g_pos < g_size && !is_blank(g_data[g_pos])) {
    // Bytes past GSF_WORD_MAX are consumed but not stored, so the tail of an over-long word is
    // skipped rather than read as the next word.
    if (n < GSF_WORD_MAX) gsf_word[n++] = char(g_data[g_pos]);
    ++g_pos;
  }
  gsf_word[n] = 0;
  return n;
}

int gsf_read_text() {
  while (g_pos < g_size && g_data[g_pos] == ' ') ++g_pos;
  int n = 0;
  while (g_pos < g_size) {
    uint8_t c = g_data[g_pos];
    if (c < ' ' || c == 0x7F) break;  // tab, line end or other control character
    // One space stays inside a value and two end it: "Big Lake  10" gives "Big Lake" and leaves
    // the position on the first of the two spaces.
    if (c == ' ' && g_pos + 1 < g_size && g_data[g_pos + 1] == ' ') break;
    if (n < GSF_WORD_MAX) gsf_word[n++] = char(c);
    ++g_pos;
  }
  gsf_word[n] = 0;
  return n;
}

void gsf_skip_line() {
  while (g_pos < g_size && !is_line_end(g_data[g_pos])) ++g_pos;
}

int gsf_area_index(const char* word) {
  for (int i = 0; i < 24; ++i)
    if (host::iequals(word, kAreaWords[i])) return i;
  return -1;
}

// Accepts only an optional sign followed by digits: "", "+", "-" and "12a" are all rejected.
static bool parse_long(const char* s, long* out) {
  if (!*s) return false;
  const char* p = s;
  if (*p == '+' || *p == '-') ++p;
  if (!*p) return false;
  for (const char* q = p; *q; ++q)
    if (*q < '0' || *q > '9') return false;
  errno = 0;
  long v = std::strtol(s, nullptr, 10);  // saturates at LONG_MIN/LONG_MAX
  *out = v;
  return true;
}

bool gsf_read_figures(int16_t* out, int n) {
  for (int i = 0; i < n; ++i) {
    // A line end between figures is allowed, but stop at the end of the text.
    if (gsf_read_word() == 0) return false;
    long v = 0;
    if (!parse_long(gsf_word, &v)) {
      // When gsf_read_word returned 0 the position is already at the end, so only a bad word
      // reaches this skip.
      gsf_skip_line();
      return false;
    }
    // "40000" is stored as 32767 and "-99999" as -32768.
    if (v > INT16_MAX) v = INT16_MAX;
    if (v < INT16_MIN) v = INT16_MIN;
    out[i] = int16_t(v);
  }
  return true;
}

namespace {
bool g_quiet = false;
unsigned long g_log_calls = 0;
}  // namespace

void gsf_log(const char* text) {
  ++g_log_calls;
  // The count rises before the quiet check, so quiet parses are counted too.
  if (!g_quiet) log_append_text(log_enabled, "EVENTS.LOG", text, 1);
}

unsigned long gsf_log_calls() { return g_log_calls; }

bool gsf_set_quiet(bool quiet) {
  const bool was = g_quiet;
  g_quiet = quiet;
  return was;
}

void gsf_log2(const char* text, const char* word) {
  std::string line = std::string(text) + word;
  gsf_log(line.c_str());
}

bool gsf_read_values(int16_t* out, int n, const char* keyword) {
  if (gsf_read_figures(out, n)) return true;
  gsf_log2("BAD VALUE - ", keyword);
  return false;
}

bool gsf_read_indexed(int16_t* fig, int nfig, int* index, int lo, int hi, const char* keyword, const char* error) {
  // Holds nfig figures plus the index, so nfig must be at most 4.
  int16_t v[5];
  if (!gsf_read_values(v, nfig + 1, keyword)) return false;
  // The figures are copied before the range check, so fig is filled even when an out-of-range
  // index gives false.
  std::memcpy(fig, v, sizeof(int16_t) * size_t(nfig));
  *index = v[nfig];
  if (*index < lo || *index > hi) {
    gsf_log(error);
    return false;
  }
  return true;
}
