// The tokenizer of the species files and behaviour update files.
//
// A file is read whole into memory and parsed one at a time: the text being parsed
// and the word buffer are module state. Blanks are spaces, tabs, line ends, the DOS
// end-of-file mark and every other control character, so CR LF, LF-only and stray
// NUL bytes read alike.
#pragma once

#include <cstddef>
#include <cstdint>

// Longest word or text value kept; longer ones are cut and the rest skipped.
constexpr int GSF_WORD_MAX = 255;

extern char gsf_word[GSF_WORD_MAX + 1];

void gsf_begin(const uint8_t* data, size_t size);
void gsf_end();
bool gsf_at_end();

// The next blank-separated word into gsf_word; its length, 0 at the end of the text.
int gsf_read_word();
// A text value: leading spaces skipped, then up to the first tab, two spaces in a row
// or control character. Its length.
int gsf_read_text();
// Skips the rest of the current line.
void gsf_skip_line();
// The AREA index a word names (any letter case), or -1.
int gsf_area_index(const char* word);

// Reads n figures as long integers clamped to 16 bits. A word that is no number, or
// the end of the text, stops the read: the rest of that word's line is skipped and
// false returned (the caller drops the line).
bool gsf_read_figures(int16_t* out, int n);
// gsf_read_figures for the line of a keyword: a bad value is logged as "BAD VALUE - "
// and the keyword, and false returned.
bool gsf_read_values(int16_t* out, int n, const char* keyword);
// nfig figures then an index in lo..hi: logs error (and gives false) for an index out
// of range.
bool gsf_read_indexed(int16_t* fig, int nfig, int* index, int lo, int hi, const char* keyword, const char* error);

// Appends one line to EVENTS.LOG while logging is on and the parser is not quiet.
void gsf_log(const char* text);
// Quiet: the log lines are dropped (the Windows program's update files write none).
// Returns the previous setting.
bool gsf_set_quiet(bool quiet);
void gsf_log2(const char* text, const char* word);
// How many lines the parser has asked to log so far, quiet or not: a parse that adds
// none found nothing to complain of.
unsigned long gsf_log_calls();
