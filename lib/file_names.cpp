/*
 * Splits names by scanning the given text and returns pointers inside it, not copies.
 */
#include "lib/file_names.h"

#include <cstring>

const char* file_name_part(const char* path) {
  if (!path) return nullptr;
  const char* part = path;
  for (const char* p = path; *p; ++p)
    if (*p == '\\' || *p == ':' || *p == '/') part = p + 1;
  return part;
}

const char* file_extension(const char* name) {
  if (!name) return nullptr;
  // The last dot wins: "a.tar.gz" gives "gz".
  const char* dot = std::strrchr(name, '.');
  return dot ? dot + 1 : nullptr;
}
