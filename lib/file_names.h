// Parts of file names as the game's data files write them (DOS or Unix separators).
#pragma once

// The text after the last '\\', ':' or '/' (the whole path when there is none).
const char* file_name_part(const char* path);
// The text after the last '.', or null when there is none.
const char* file_extension(const char* name);
