/*
 * Builds, searches, sorts and frees singly linked lists of owned texts, passing the head node in
 * and out. Callers must store the returned head. Running out of memory gives null or leaves the
 * list unchanged; nothing throws.
 */
#include "lib/strlist.h"

#include <cstring>
#include <new>

#include "host/files.h"

namespace {
StringList* make_node(const char* text) {
  StringList* node = new (std::nothrow) StringList;
  if (!node) return nullptr;
  // Copying the text can throw, so the half-built node is deleted and null returned.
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
  // Out of memory leaves the list as it was.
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
  // Walking the link that points at each node lets the head be unlinked like any other node. Only
  // the first match is removed.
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
  // A merge sort over the links: n log n for a folder of thousands of names, and
  // stable (on equal texts the earlier one is taken first), so texts that compare
  // equal keep their order.
  if (!list || !list->next) return list;
  StringList* slow = list;
  // Fast moves two nodes per step, so slow ends at the middle: five nodes split into three and
  // two.
  for (StringList* fast = list->next; fast && fast->next; fast = fast->next->next) slow = slow->next;
  StringList* second = slow->next;
  slow->next = nullptr;
  StringList* a = strlist_sort(list);
  StringList* b = strlist_sort(second);
  StringList* head = nullptr;
  StringList** tail = &head;
  while (a && b) {
    // b is taken only when strictly smaller, so ties take from a, the earlier half. The reference
    // advances whichever list gave the node.
    StringList*& taken = host::icompare(b->text, a->text) < 0 ? b : a;
    *tail = taken;
    tail = &taken->next;
    taken = taken->next;
  }
  *tail = a ? a : b;
  return head;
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
