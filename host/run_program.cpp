/*
 * Starts a program with posix_spawn in a given folder and waits for it to end. SpawnSetup owns the
 * action and attribute objects, so every early return destroys whatever was initialised.
 * run_program fills those objects and spawns the program, and wait_for then blocks or polls until
 * the program ends.
 */
#include "host/run_program.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "host/host.h"

extern char** environ;

namespace host {

namespace {

// Waits for the child; in a window keeps the window alive meanwhile.
int wait_for(pid_t pid) {
  const bool service = installed() && !get().headless();
  int ws = 0;
  while (true) {
    // WNOHANG lets the loop drain window events and sleep 20 ms between checks; a blocking wait
    // cut short by a signal (EINTR) simply retries.
    const pid_t r = waitpid(pid, &ws, service ? WNOHANG : 0);
    if (r == pid) break;
    if (r < 0 && errno != EINTR) return -1;
    if (r == 0) {
      Host& h = get();
      Event ev;
      while (h.poll_event(ev))
        if (ev.kind == Event::Kind::Quit) throw WindowClosed{};
      h.sleep_us(20000);
    }
  }
  // A child ended by a signal has no exit status, so it reports -1, the same as a failed start.
  return WIFEXITED(ws) ? WEXITSTATUS(ws) : -1;
}

struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  bool ok = false;
  SpawnSetup() {
    if (posix_spawn_file_actions_init(&actions) != 0) return;
    if (posix_spawnattr_init(&attr) != 0) {
      posix_spawn_file_actions_destroy(&actions);
      return;
    }
    ok = true;
  }
  ~SpawnSetup() {
    if (!ok) return;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
  }
};

}  // namespace

bool is_runnable_program(const std::filesystem::path& program) {
  struct stat st {};
  return stat(program.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(program.c_str(), X_OK) == 0;
}

int run_program(const std::filesystem::path& program, const std::vector<std::string>& args,
                const std::filesystem::path& folder) {
  if (args.empty()) return -1;
  SpawnSetup s;
  if (!s.ok) return -1;
  // posix_spawn takes non-const char pointers, so the arguments are copied and argv points into
  // that copy, which must outlive the spawn; the trailing null ends the vector.
  std::vector<std::string> held = args;
  std::vector<char*> argv;
  for (std::string& a : held) argv.push_back(a.data());
  argv.push_back(nullptr);

  sigset_t all, none;
  // With these sets every signal is reset to its default in the child and none is blocked,
  // whatever handlers or mask the game has.
  sigfillset(&all);
  sigemptyset(&none);
  // The window's, the sound device's and every other descriptor of the game stay here.
  if (posix_spawn_file_actions_addchdir_np(&s.actions, folder.c_str()) != 0 ||
      posix_spawn_file_actions_addclosefrom_np(&s.actions, 3) != 0 ||
      posix_spawnattr_setsigdefault(&s.attr, &all) != 0 || posix_spawnattr_setsigmask(&s.attr, &none) != 0 ||
      posix_spawnattr_setflags(&s.attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK) != 0)
    return -1;
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &s.actions, &s.attr, argv.data(), environ) != 0) return -1;
  return wait_for(pid);
}

}  // namespace host
