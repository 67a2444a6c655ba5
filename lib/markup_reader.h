// Reading mark-up pages (gsn/*.gsn): words, numbers and text arguments.
//
// A page is a text file of commands. A command is a whitespace-delimited word
// (compared without regard to letter case) followed by decimal numbers and, for
// some commands, a text argument: the rest of the line after the one character
// that follows the last number or the word.
//
// The reader is forgiving, since pages come from outside the program:
//  - a word longer than 39 characters is read whole and skipped as unknown;
//  - a non-number where a number belongs reads 0 and is consumed;
//  - a text argument stops at the first control character and at 219 characters;
//    the rest of its line is skipped;
//  - a command followed directly by a line end has an empty text argument (the
//    next line is not taken as its text).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

enum PageOp : uint8_t {
  PAGE_OP_UNKNOWN,  // a word that is no command: skipped by itself
  PAGE_OP_EOF,      // the end of the file
  PAGE_OP_INDEX,
  PAGE_OP_STRING,
  PAGE_OP_SHADOW,
  PAGE_OP_CHANGEFONT,
  PAGE_OP_SETCOL,
  PAGE_OP_ADD,
  PAGE_OP_CONTAINER,
  PAGE_OP_DIALOG,
  PAGE_OP_WALLPAPER,
  PAGE_OP_BOX,
  PAGE_OP_RECT,
  PAGE_OP_FRAME,
  PAGE_OP_LINEX,
  PAGE_OP_LINEY,
  PAGE_OP_LINE,
  PAGE_OP_BUTTON,
  PAGE_OP_BEDGE,
  PAGE_OP_PIXEL,
  PAGE_OP_CHAR,
  PAGE_OP_PUTGRAPHIC,
  PAGE_OP_REM,
  PAGE_OP_END,
  PAGE_OP_SOUND,     // Windows program only
  PAGE_OP_NOUPDATE,  // Windows program only
};

constexpr int kPageWordMax = 39;     // characters of a command word
constexpr int kPageTextMax = 219;    // characters of a text argument
constexpr int kPageMaxNumbers = 10;  // the most numbers a command takes (DIALOG)

// What a command word stands for. With windows_words off, "SOUND" and "NOUPDATE"
// are unknown words (the DOS program does not know them).
struct PageOpInfo {
  PageOp op;
  const char* name;
  int numbers;    // how many numbers follow the word
  bool has_text;  // whether a text argument follows them
};
const PageOpInfo& page_op_info(PageOp op);
PageOp page_lookup_word(const char* word, bool windows_words);

// One command as read from a page.
struct PageCommand {
  PageOp op = PAGE_OP_EOF;
  int n[kPageMaxNumbers] = {};
  std::string text;    // the text argument (empty when the command has none)
  std::string word;    // the word as written (at most kPageWordMax characters kept)
  long word_pos = -1;  // file offset of the word's first character
  int separator = -1;  // the character read between the numbers and the text
  int bad_numbers = 0; // how many of the numbers were not numbers (read as 0)
  long end_pos = -1;   // file offset after the command
};

// Reads the next word into word (a buffer of kPageWordMax + 1; longer words are
// consumed whole, their first kPageWordMax characters kept). Returns the word's
// full length, or -1 at the end of the file.
int page_read_word(FILE* file, char* word, long* word_pos = nullptr);
// Reads one decimal number (0 for a non-number or the end of the file, and then
// *ok, when given, is set false).
int page_read_number(FILE* file, bool* ok = nullptr);
// The text argument reader: skips one character, then reads the rest of the line
// into a static buffer (valid until the next call) and skips what is left of the line.
// separator (when given) receives the skipped character, or -1 at the end of the file.
const char* page_read_line(FILE* file, int* separator = nullptr);
// Skips the rest of the current line.
void page_skip_line(FILE* file);

// Reads one command with its numbers and text. windows_words: see page_lookup_word.
void page_read_command(FILE* file, bool windows_words, PageCommand& cmd);
