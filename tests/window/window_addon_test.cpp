// An add-on import in a real window: a bait with its pictures and pages and the
// record book, the record book's question answered by a click through xdotool. The
// game folder ends as a headless import leaves it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/window_run.h"

namespace {

using namespace std::chrono_literals;
namespace qt = quill_test;
namespace fs = std::filesystem;

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(WindowAddon, ABaitAndTheRecordBookImportAsHeadless) {
  // The archive: a new bait (its picture and page) and the all-time records.
  qt::GameCopy a;
  a.write("inf/baits.ini", read(a.path("inf/baits.ini")) +
                               "\r\n[Bait(19)]\r\nRef=QTBAIT\r\nName=Quill test bait\r\nGraphic=graphics\\qtbait.pcx\r\n"
                               "Desc=gsn\\qtbait.gsn\r\nType=1\r\nHbait=1\r\n");
  a.write("graphics/qtbait.pcx", read(a.path("graphics/bmaggot.pcx")));
  a.write("gsn/qtbait.gsn", "ADD 0 0\r\nCONTAINER 0 0 640 480\r\nPUTGRAPHIC 10 10 graphics/qtbait.pcx\r\nEND\r\n");
  std::string records(2 + 139, '\0');
  records[0] = 1;
  records.replace(2, 4, "CARP");
  records[2 + 9] = 0x40;
  a.write("data/records.dat", records);
  const qt::RunResult exported = a.run({.program = "addonprobe", .script = qt::login_script(),
                                        .extra_args = {"export", "w.jar", "baits=19", "records"}});
  ASSERT_EQ(exported.status, 0) << exported.describe();
  const std::string jar = a.shot("w.jar").string();

  // Headless, the question answered by the script.
  qt::GameCopy headless;
  const qt::RunResult h = headless.run({.program = "addonprobe",
                                        .script = qt::login_script() + "click 300 224\nwait 300\n",
                                        .extra_args = {"import", jar}});
  ASSERT_EQ(h.status, 0) << h.describe();

  qt::WindowRun run(1, {.program = "addonprobe", .extra_args = {"import", jar}});
  ASSERT_TRUE(run.open());
  ASSERT_TRUE(run.wait_for(run.looks_like("members", "welcome"), 60s));
  run.click(320, 280);
  ASSERT_TRUE(run.wait_for(run.looks_like("members", "list_first_run"), 60s));
  run.click(460, 415);
  ASSERT_TRUE(run.wait_for(run.looks_like("tools", "addon_irecord"), 60s)) << "the record book's question";
  run.click(300, 224);
  const qt::RunResult end = run.wait_end(30s);
  ASSERT_EQ(end.status, 0) << end.describe() << end.out;
  for (const char* file : {"inf/baits.ini", "data/records.dat", "graphics/qtbait.pcx", "gsn/qtbait.gsn"})
    EXPECT_EQ(read(run.copy().path(file)), read(headless.path(file))) << file;
  EXPECT_NE(read(run.copy().path("inf/baits.ini")).find("[BAIT(19)]"), std::string::npos);
}

}  // namespace
