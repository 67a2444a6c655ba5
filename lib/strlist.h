// StringList: a singly linked list of texts, identified by its head node (an empty
// list is nullptr). Each node owns its copy of the text. The holder of a head frees
// the list with strlist_free.
#pragma once

#include <memory>
#include <string>

struct StringList {
  StringList* next = nullptr;
  std::string text;
};

StringList* strlist_new(const char* text);                  // nullptr when out of memory
StringList* strlist_push(StringList* list, const char* text);  // the new head
const char* strlist_nth(const StringList* list, int n);     // nullptr past the end
int strlist_count(const StringList* list);
StringList* strlist_remove(StringList* list, const char* text);  // case-insensitive; the new head
StringList* strlist_sort(StringList* list);                  // stable, case-insensitive; the new head
void strlist_free(StringList* list);
// A heap copy of a text, owned by the caller (null when out of memory).
std::unique_ptr<char[]> strlist_dup(const char* text);
