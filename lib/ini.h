// The INI reader: the value of a key in a section of a file, or the caller's default.
//
// Each file is read through the path resolver and parsed once; lookups are answered
// from the INI cache (lib/ini_cache.h), with the results a scan of the file from the
// start gives. A found value is returned in the static buffer ini_value, valid until
// the next lookup; otherwise the default pointer itself is returned.
#pragma once

#include <cstdio>

extern char ini_line[256];
extern char ini_value[256];

const char* ini_read_string(const char* section, const char* key, const char* default_value, const char* path);
const char* ini_read_numbered(const char* section_base, const char* key, int n, const char* default_value,
                              const char* path);
int ini_key_exists(const char* section, const char* key, const char* path);
// Whether the file has a section of that name (any case); 0 when it cannot be read.
// Not one of the reader's own calls: start-up uses it to tell a damaged options file.
int ini_section_exists(const char* section, const char* path);
// A value as a decimal number: leading digits with an optional sign, anything
// unparsable 0, values beyond int held at its ends.
int ini_to_int(const char* text);

// Inner steps of the lookup.
// The lookup by scanning the file from the start, line by line, without the cache:
// for files too large to keep, and the reference the cache is checked against.
const char* ini_scan_string(const char* section, const char* key, const char* default_value, const char* path);
// The scan's walk: reads the file from the start by the reader's rules and hands every
// key line that lies in a section to visit (the section's name as written, the line in
// ini_line, where its text begins), in file order, until visit returns true (nonzero).
// 0 when the file cannot be opened. Several names can be looked up in one pass.
using IniKeyLineVisitor = bool (*)(void* context, const char* section, const char* line, int first_non_blank);
int ini_scan_key_lines(const char* path, IniKeyLineVisitor visit, void* context);
int ini_read_line(FILE* f, char* buffer);
int ini_classify_line(const char* line, int* first_non_blank);
enum { INI_LINE_KEY = 1, INI_LINE_COMMENT = 2, INI_LINE_SECTION = 3, INI_LINE_BLANK = 4 };
int ini_parse_section(const char* line, int start, char* name, int name_size);
int ini_parse_key(const char* line, int start, char* key, int key_size, int* equals_pos);
void ini_parse_value(const char* line, int equals_pos, char* value, int value_size);
