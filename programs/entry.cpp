/*
 * Runs either program. It parses the options, settles the game folder, seed and edition, and
 * installs a headless or SDL host. It then brings up the optional platform shell, runs the game
 * and turns each way the game can end into an exit status. The host is uninstalled on every path
 * after it was installed.
 */
#include "programs/entry.h"

#include <cstdio>
#include <filesystem>

#include "frontend/app_main.h"
#include "host/files.h"
#include "host/host.h"
#include "lib/rnd.h"

namespace {

std::filesystem::path default_game_dir(const char* argv0) {
  // A game folder beside the program (build/game for a build), else the working folder.
  std::error_code ec;
  // On Linux this link resolves to the running executable. When it cannot be read, the path from
  // argv[0] is used instead.
  std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec) exe = argv0;
  std::filesystem::path beside = exe.parent_path() / "game";
  if (std::filesystem::is_directory(beside, ec)) return beside;
  // When no game folder sits beside the executable, the working folder is used. On error this
  // overload yields an empty path.
  return std::filesystem::current_path(ec);
}

}  // namespace

// Exit statuses: 2 for bad options or no host, 1 when the display fails to open or is lost, 3 when
// the script ran out, 4 when a script wait timed out, 0 when the window was closed, and otherwise
// app_exit_status().
int run_program(int argc, char** argv, lib::Edition edition, PlatformShell shell) {
  std::string error;
  auto opts = host::parse_options(argc, argv, error);
  if (!opts) {
    std::fprintf(stderr,
                 "%s\nusage: %s [--headless] [--realtime] [--script FILE] [--seed N] [--game-dir DIR] [--sound-wav FILE]\n",
                 error.c_str(), argv[0]);
    return 2;
  }
  if (opts->game_dir.empty()) opts->game_dir = default_game_dir(argv[0]);
  host::set_game_dir(opts->game_dir);
  if (opts->seed) rnd_fix_seed(*opts->seed);
  lib::set_edition(edition);

  auto h = opts->headless ? host::make_headless_host(*opts) : host::make_sdl_host(*opts);
  if (!h) return 2;
  host::install(std::move(h));

  int status = 0;
  try {
    // A failed start uninstalls the host and returns before shell.stop, so stop runs only after
    // start succeeded or when no start was given.
    if (shell.start && !shell.start()) {
      std::fprintf(stderr, "the display could not be opened\n");
      host::uninstall();
      return 1;
    }
    app_main();
    status = app_exit_status();
  } catch (const host::ScriptEnded&) {
    std::fprintf(stderr, "the script ran out before the program ended\n");
    app_emergency_shutdown();
    status = 3;
  } catch (const host::AwaitTimedOut& t) {
    std::fprintf(stderr, "the script waited 120 s in vain for %s\n", t.what.c_str());
    app_emergency_shutdown();
    status = 4;
  } catch (const host::WindowClosed&) {
    // Closing the window ends normally through app_close_shutdown with status 0. Script failures
    // use app_emergency_shutdown instead.
    app_close_shutdown();
    status = 0;
  } catch (const host::DisplayLost&) {
    std::fprintf(stderr, "the display went away: the game has ended\n");
    app_close_shutdown();
    status = 1;
  }
  if (shell.stop) shell.stop();
  host::uninstall();
  return status;
}
