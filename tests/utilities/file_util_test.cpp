/*
 * The tests check the file helpers: the name after the last separator ("\", "/" or ":") and the
 * extension after the last dot (null when there is none), whole-stream and counted copies between
 * two open files, and file_run_program, which runs a program given its folder and name and returns
 * its exit status. Files are opened through host::open_file, so names resolve inside the
 * TempGameDir set as the game folder. A name holding a blank and ";" must reach the program as one
 * file with no second command, run in its folder, and leave the caller's working folder unchanged.
 * A missing program, a missing folder or a killed program gives -1.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "host/files.h"
#include "lib/file_util.h"
#include "temp_game_dir.h"

namespace {

TEST(FileNames, PartAndExtension) {
  EXPECT_STREQ(file_name_part("C:\\GAMES\\FISH\\roach.gsf"), "roach.gsf");
  EXPECT_STREQ(file_name_part("a:b/c"), "c");
  EXPECT_STREQ(file_name_part("plain"), "plain");
  EXPECT_STREQ(file_extension("archive.tar.jar"), "jar");
  EXPECT_EQ(file_extension("README"), nullptr);
}

struct Files {
  FILE* src;
  FILE* dst;
  ~Files() {
    std::fclose(src);
    std::fclose(dst);
  }
};

TEST(FileCopy, CopiesWholeStreamsAndFailsOnShortRead) {
  TempGameDir dir;
  std::string data(1300, '\0');
  // Byte i is i * 7 cut to a char, so the data is not uniform and a misplaced block would show in
  // the comparison.
  for (size_t i = 0; i < data.size(); ++i) data[i] = char(i * 7);
  dir.write("src.bin", data);
  {
    Files f{host::open_file("src.bin", "rb"), host::open_file("dst.bin", "wb")};
    std::fseek(f.src, 100, SEEK_SET);
    EXPECT_EQ(file_length(f.src), 1300);
    EXPECT_EQ(std::ftell(f.src), 100);  // the position is kept
    std::fseek(f.src, 0, SEEK_SET);
    EXPECT_EQ(file_copy_stream(f.src, f.dst), 1);
  }
  EXPECT_EQ(dir.read("dst.bin"), data);
  {
    // Past the end: only the bytes that were there are written, and the copy reports failure.
    Files f{host::open_file("src.bin", "rb"), host::open_file("part.bin", "wb")};
    std::fseek(f.src, 1000, SEEK_SET);
    // 600 bytes are asked for but only 300 remain after offset 1000 of 1300, so the copy returns 0
    // and part.bin holds those 300.
    EXPECT_EQ(file_copy_bytes(f.src, f.dst, 600), 0);
  }
  EXPECT_EQ(dir.read("part.bin"), data.substr(1000));
}

TEST(RunProgram, SpawnsWithoutShellInTheFolder) {
  TempGameDir dir;
  // A name with a blank and ";" that a shell would split and run as two commands.
  const std::string name = "tools/my prog;touch pwned.sh";
  dir.write(name,
            "#!/bin/sh\n"
            "printf '%s|%s|%s|%s' \"$#\" \"$1\" \"$2\" \"$(basename \"$PWD\")\" > ran.txt\n"
            "exit 7\n");
  std::filesystem::permissions(dir.path() / name, std::filesystem::perms::owner_all);
  std::filesystem::path before = std::filesystem::current_path();
  EXPECT_EQ(file_run_program("tools", "my prog;touch pwned.sh"), 7);
  EXPECT_EQ(std::filesystem::current_path(), before);
  // Two arguments, the first "tools" and the second empty, and "tools" as the working folder's
  // last part.
  EXPECT_EQ(dir.read("tools/ran.txt"), "2|tools||tools");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "tools/pwned.sh"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned.sh"));
  EXPECT_EQ(file_run_program("tools", "missing.exe"), -1);
  EXPECT_EQ(file_run_program("nofolder", "my prog;touch pwned.sh"), -1);
}

TEST(RunProgram, AbnormalEndIsMinusOne) {
  TempGameDir dir;
  dir.write("crash.sh", "#!/bin/sh\nkill -9 $$\n");
  std::filesystem::permissions(dir.path() / "crash.sh", std::filesystem::perms::owner_all);
  EXPECT_EQ(file_run_program(".", "crash.sh"), -1);
}

}  // namespace
