#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/files.h"
#include "lib/log.h"

namespace fs = std::filesystem;

TEST(LogAppend, WritesLinesOnlyWhenEnabled) {
  fs::path root = fs::temp_directory_path() / ("quill_log_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  host::set_game_dir(root);

  EXPECT_EQ(log_append_text(0, "EVENTS.LOG", "nothing", 1), 0);
  EXPECT_FALSE(fs::exists(root / "EVENTS.LOG"));

  EXPECT_EQ(log_append_text(1, "EVENTS.LOG", "INVALID AREA - ", 0), 1);
  EXPECT_EQ(log_append_text(1, "events.log", "FOO", 1), 1);
  EXPECT_EQ(log_append_int(1, "EVENTS.LOG", -42, 1), 1);
  EXPECT_EQ(log_append_text(1, "nofolder/x.log", "x", 1), 0);

  std::ifstream in(root / "EVENTS.LOG", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "INVALID AREA - FOO\n-42\n");
  fs::remove_all(root);
}
