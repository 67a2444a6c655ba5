#include "lib/strlist.h"

#include <cstring>
#include <new>

#include "host/files.h"

namespace {
StringList* make_node(const char* text) {
  StringList* node = new (std::nothrow) StringList;
  if (!node) return nullptr;
  try {
    node->text = text ? text : "";
  } catch (const std::bad_alloc&) {
    delete node;
    return nullptr;
  }
  return node;
}
}  // namespace

StringList* strlist_new(const char* text) { return make_node(text); }

StringList* strlist_push(StringList* list, const char* text) {
  StringList* node = make_node(text);
  if (!node) return list;
  node->next = list;
  return node;
}

const char* strlist_nth(const StringList* list, int n) {
  if (n < 0) return nullptr;
  for (; list; list = list->next, --n)
    if (n == 0) return list->text.c_str();
  return nullptr;
}

int strlist_count(const StringList* list) {
  int n = 0;
  for (; list; list = list->next) ++n;
  return n;
}

StringList* strlist_remove(StringList* list, const char* text) {
  std::string_view wanted = text ? text : "";
  StringList** link = &list;
  for (StringList* node = list; node; link = &node->next, node = node->next) {
    if (host::iequals(node->text, wanted)) {
      *link = node->next;
      delete node;
      break;
    }
  }
  return list;
}

StringList* strlist_sort(StringList* list) {
  // Bubble sort over the links: neighbours swap only when the first is greater,
  // so texts that compare equal keep their order.
  bool swapped = true;
  while (swapped) {
    swapped = false;
    StringList** link = &list;
    while (*link && (*link)->next) {
      StringList* a = *link;
      StringList* b = a->next;
      if (host::icompare(a->text, b->text) > 0) {
        a->next = b->next;
        b->next = a;
        *link = b;
        swapped = true;
      }
      link = &(*link)->next;
    }
  }
  return list;
}

void strlist_free(StringList* list) {
  while (list) {
    StringList* next = list->next;
    delete list;
    list = next;
  }
}

std::unique_ptr<char[]> strlist_dup(const char* text) {
  if (!text) text = "";
  size_t n = std::strlen(text) + 1;
  std::unique_ptr<char[]> copy(new (std::nothrow) char[n]);
  if (copy) std::memcpy(copy.get(), text, n);
  return copy;
}
