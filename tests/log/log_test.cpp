/*
 * Tests log_append_text and log_append_int against a temporary game folder named after the process
 * id. The first test checks that a disabled call writes nothing and returns 0, that enabled calls
 * append and return 1, and that a name in any letter case reaches the same file. The second checks
 * that no log is written through a hard or symbolic link, whether it points outside the folder or
 * inside it, and that each refused file stays unchanged.
 */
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

  // A last argument of 0 adds no line end, so "FOO" continues the same line.
  EXPECT_EQ(log_append_text(1, "EVENTS.LOG", "INVALID AREA - ", 0), 1);
  EXPECT_EQ(log_append_text(1, "events.log", "FOO", 1), 1);
  EXPECT_EQ(log_append_int(1, "EVENTS.LOG", -42, 1), 1);
  // A path into a missing subfolder fails with 0.
  EXPECT_EQ(log_append_text(1, "nofolder/x.log", "x", 1), 0);

  std::ifstream in(root / "EVENTS.LOG", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "INVALID AREA - FOO\n-42\n");
  fs::remove_all(root);
}

// A log is appended to in place: never through a link, symbolic or hard, whose other end
// may lie outside the game folder. A hard-linked log is reported once and left alone.
TEST(LogAppend, NeverWritesThroughALink) {
  fs::path root = fs::temp_directory_path() / ("quill_log_links_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "game");
  host::set_game_dir(root / "game");
  const std::string kept = "not the game's\n";
  std::ofstream(root / "outside.txt") << kept;
  std::ofstream(root / "game" / "inside.txt") << kept;
  fs::create_hard_link(root / "outside.txt", root / "game" / "CATCHES.DAT");
  fs::create_symlink(root / "outside.txt", root / "game" / "EVENTS.LOG");
  // A relative link to a file inside the game folder is refused too.
  fs::create_symlink("inside.txt", root / "game" / "session.dat");

  testing::internal::CaptureStderr();
  for (const char* log : {"CATCHES.DAT", "CATCHES.DAT", "EVENTS.LOG", "session.dat"})
    EXPECT_EQ(log_append_text(1, log, "a line", 1), 0) << log;
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("CATCHES.DAT: not written"), std::string::npos) << err;
  // CATCHES.DAT is tried twice, yet find and rfind must agree, so its name appears exactly once.
  EXPECT_EQ(err.find("CATCHES.DAT"), err.rfind("CATCHES.DAT")) << "reported once: " << err;

  for (const fs::path& p : {root / "outside.txt", root / "game" / "inside.txt"}) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), kept) << p;
  }
  fs::remove_all(root);
}
