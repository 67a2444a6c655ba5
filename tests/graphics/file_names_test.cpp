/*
 * Checks that file_name_part cuts after the last slash, backslash or drive colon, and that
 * file_extension gives the text after the last dot, or null without one.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "lib/file_names.h"

TEST(FileNames, NamePartAndExtension) {
  EXPECT_STREQ(file_name_part("graphics\\sub/Pic.PCX"), "Pic.PCX");
  EXPECT_STREQ(file_name_part("c:pic.gph"), "pic.gph");
  EXPECT_STREQ(file_name_part("plain"), "plain");
  EXPECT_STREQ(file_name_part("dir/"), "");
  EXPECT_STREQ(file_extension("a.b.pcx"), "pcx");
  EXPECT_EQ(file_extension("noext"), nullptr);
  EXPECT_STREQ(file_extension("trailing."), "");
}
