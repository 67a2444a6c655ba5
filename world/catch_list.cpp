#include "world/catch_list.h"

#include <memory>
#include <new>

CatchNode* catch_push(CatchNode* head) {
  std::unique_ptr<CatchNode> node;
  try {
    node = std::make_unique<CatchNode>();
  } catch (const std::bad_alloc&) {
    // Handing back the old head would let the caller overwrite the previous catch.
    return nullptr;
  }
  node->next = head;
  return node.release();
}

void catch_free_list(CatchNode* head) {
  // One node at a time, so a long list never recurses.
  while (head) {
    std::unique_ptr<CatchNode> node(head);
    head = head->next;
  }
}

int catch_count(const CatchNode* head) {
  int n = 0;
  for (; head; head = head->next) ++n;
  return n;
}
