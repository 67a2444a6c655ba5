/*
 * The tests exercise the StringList linked list. strlist_push adds at the front, so pushing "a"
 * then "b" reads back b, a; strlist_nth gives null outside 0 to count - 1. strlist_remove drops
 * only the first case-insensitive match and returns the new head, which is null once the last
 * entry goes. strlist_sort orders ignoring case and keeps equal texts in their order, and
 * strlist_dup returns an owning copy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/strlist.h"

namespace {

std::vector<std::string> texts(const StringList* list) {
  std::vector<std::string> out;
  for (int i = 0; i < strlist_count(list); ++i) out.push_back(strlist_nth(list, i));
  return out;
}

TEST(StringList, PushCountNthAndFree) {
  StringList* list = strlist_push(nullptr, "a");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(strlist_count(list), 1);
  list = strlist_push(list, "b");
  EXPECT_EQ(texts(list), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(strlist_nth(list, strlist_count(list)), nullptr);
  EXPECT_EQ(strlist_nth(list, -1), nullptr);
  strlist_free(list);
}

TEST(StringList, RemoveIgnoresCaseAndTakesFirstOnly) {
  StringList* list = strlist_new("x");
  list = strlist_push(list, "Roach");
  list = strlist_push(list, "roach");
  // "ROACH" removes "roach", the front entry, and leaves the later "Roach".
  list = strlist_remove(list, "ROACH");
  EXPECT_EQ(texts(list), (std::vector<std::string>{"Roach", "x"}));
  list = strlist_remove(list, "tench");
  EXPECT_EQ(texts(list), (std::vector<std::string>{"Roach", "x"}));
  list = strlist_remove(list, "x");
  EXPECT_EQ(texts(list), (std::vector<std::string>{"Roach"}));
  list = strlist_remove(list, "roach");
  EXPECT_EQ(list, nullptr);
}

TEST(StringList, SortIsCaseInsensitiveAndKeepsEqualOrder) {
  StringList* list = nullptr;
  for (const char* t : {"perch", "Bream", "bream", "carp", "Apple"}) list = strlist_push(list, t);
  // pushed in front, so the list is Apple, carp, bream, Bream, perch
  list = strlist_sort(list);
  EXPECT_EQ(texts(list), (std::vector<std::string>{"Apple", "bream", "Bream", "carp", "perch"}));
  strlist_free(list);
  EXPECT_EQ(strlist_sort(nullptr), nullptr);
}

TEST(StringList, DupCopies) {
  auto copy = strlist_dup("rudd");
  ASSERT_TRUE(copy);
  EXPECT_STREQ(copy.get(), "rudd");
}

}  // namespace
