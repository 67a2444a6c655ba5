// A full disk, end to end: the game folder on a small tmpfs with no room left, a new
// member, a session with a landed fish, Exit. Every save fails and says so on standard
// error and in EVENTS.LOG, the first also on screen in the message box (once), and
// every file the game had is as it was. The tmpfs is mounted by the test, which needs
// the right to mount (root); elsewhere it is skipped, saying why.
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/frontend/fishing_runs.h"
#include "tests/support/game_run.h"
#include "tests/support/png_image.h"

namespace qt = quill_test;
namespace fr = fishing_runs;
namespace fs = std::filesystem;

namespace {

// The game folder of a copy moved onto a tmpfs mounted in its place, for as long as
// this lives; then unmounted (the copy's folder is removed with the copy).
class GameOnTmpfs {
 public:
  explicit GameOnTmpfs(const qt::GameCopy& game) : dir_(game.dir()) {
    const fs::path staged = dir_.string() + ".disk";
    fs::rename(dir_, staged);
    fs::create_directory(dir_);
    if (::mount("tmpfs", dir_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=48m,mode=0755") != 0) {
      error_ = std::strerror(errno);
      fs::remove(dir_);
      fs::rename(staged, dir_);
      return;
    }
    mounted_ = true;
    for (const auto& e : fs::directory_iterator(staged)) fs::copy(e.path(), dir_ / e.path().filename(), fs::copy_options::recursive);
    fs::remove_all(staged);
  }
  ~GameOnTmpfs() {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  const std::string& error() const { return error_; }

  // Fills the tmpfs, then gives back `pages` pages of 4 KB.
  bool fill_leaving(int pages) {
    const fs::path filler = dir_ / "filler.bin";
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    std::vector<char> block(1 << 16, 'f');
    off_t size = 0;
    while (true) {
      const ssize_t n = ::write(fd, block.data(), block.size());
      if (n <= 0) break;
      size += n;
    }
    for (size_t small = 4096; small > 0;) {  // the last pages of the space
      const ssize_t n = ::write(fd, block.data(), small);
      if (n > 0) size += n;
      else small /= 2;
    }
    const bool ok = ::ftruncate(fd, size - off_t(pages) * 4096) == 0;
    ::close(fd);
    return ok;
  }

 private:
  fs::path dir_;
  bool mounted_ = false;
  std::string error_;
};

// Every file of the folder with its bytes, but the filler and EVENTS.LOG.
std::map<std::string, std::vector<uint8_t>> files_of(const qt::GameCopy& game) {
  std::map<std::string, std::vector<uint8_t>> all;
  for (const auto& e : fs::recursive_directory_iterator(game.dir())) {
    if (!e.is_regular_file()) continue;
    const std::string rel = fs::relative(e.path(), game.dir()).string();
    if (rel == "filler.bin" || rel == "EVENTS.LOG") continue;
    all[rel] = *game.read(rel);
  }
  return all;
}

TEST(FullDisk, EverySaveFailsSaysSoAndKeepsTheOldFiles) {
  qt::GameCopy game;
  fr::use_test_biter(game);
  game.set_ini("Fishing", "Log", "1");
  // A word ENVIRON.INF does not know: its line, right after start-up empties
  // EVENTS.LOG, takes the one page the disk has left, so the log can say the rest.
  std::string environ = game.read_text("ENVIRON.INF");
  environ.insert(environ.rfind("END"), "UNKNOWNWORD\r\n");
  game.write("ENVIRON.INF", environ);
  GameOnTmpfs tmpfs(game);
  if (!tmpfs.mounted()) GTEST_SKIP() << "cannot mount a tmpfs for the game folder (" << tmpfs.error() << "; needs root)";
  ASSERT_TRUE(tmpfs.fill_leaving(1));
  const auto before = files_of(game);

  const std::string script =
      "wait 2000\nclick 320 280\nwait 300\n"                                       // the welcome box
      "click 220 140\nwait 200\nclick 180 415\nwait 300\ntype Ann\nwait 200\nkey Enter\nwait 300\n"  // slot 1, New
      "click 460 415\nwait 500\nshot box.png\n"                                    // Continue: the list's save fails
      "click 310 258\nwait 300\nmove 320 240\nwait 100\nshot menu.png\n" +        // OK
      fr::kGoFishing + fr::kStartSession + fr::kFloatCast + fr::kLandTheFish + fr::kFinishSession +
      "move 320 240\nwait 100\nshot after_session.png\n" + fr::kExit;
  const qt::RunResult r = game.run({.script = script, .seed = 1});
  ASSERT_EQ(r.status, 0) << r.describe();

  const char* const failed[] = {"members/members.dat", "data/records.dat", "members/rec1.dat", "members/inf1.dat",
                                "records/heron.rec",   "records/heron01.rec", "data/general.set"};
  const std::string log = game.read_text("EVENTS.LOG");
  for (const char* f : failed) {
    const std::string line = std::string("Could not save ") + f + ": No space left on device. Your earlier file is kept.";
    EXPECT_NE(r.err.find(line), std::string::npos) << line << "\n" << r.err;
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  }
  EXPECT_TRUE(files_of(game) == before) << "a file changed, or a new one (a temporary) was left";

  // The box over the members list, the first time; not again after the session.
  const auto box = qt::read_png(game.shot("box.png"));
  ASSERT_TRUE(box);
  EXPECT_TRUE(qt::matches_golden(qt::crop(*box, 120, 150, 522, 286), "frontend", "save_failure_box"));
  const auto menu = qt::read_png(game.shot("menu.png")), after = qt::read_png(game.shot("after_session.png"));
  ASSERT_TRUE(menu && after);
  EXPECT_TRUE(qt::crop(*menu, 120, 150, 522, 286) == qt::crop(*after, 120, 150, 522, 286))
      << "the menu again after the session: no second box";
}

// The Windows program shows the same box: here the settings' save at "Exit to Windows"
// fails (a folder holds the name of its temporary), the box is shown over the menu, and
// OK lets the program end.
TEST(SaveFailureBox, TheWindowsProgramShowsItToo) {
  qt::GameCopy game;
  game.write("data/general.set.tmp~/x", "");
  const qt::RunResult r = game.run({.program = "vadedur",
                                    .script = qt::login_script("vadedur") + "click 430 390\nwait 500\n" +
                                              "click 275 258\nwait 500\nmove 600 460\nwait 100\nshot box.png\nclick 310 258\nwait 500\n"});
  ASSERT_EQ(r.status, 0) << r.describe();
  EXPECT_NE(r.err.find("Could not save data/general.set: File exists. Your earlier file is kept."), std::string::npos)
      << r.err;
  EXPECT_FALSE(game.exists("data/general.set"));
  const auto box = qt::read_png(game.shot("box.png"));
  ASSERT_TRUE(box);
  EXPECT_TRUE(qt::matches_golden(qt::crop(*box, 120, 150, 522, 286), "frontend", "vadedur_save_failure_box"));
}

}  // namespace
