// Running a program as a child process with its output captured.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/game_run.h"

namespace quill_test {
namespace fs = std::filesystem;

fs::path source_dir() { return QUILL_SOURCE_DIR; }
fs::path binary_dir() { return QUILL_BINARY_DIR; }
fs::path game_dir() { return QUILL_GAME_DIR; }

namespace {

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string RunResult::describe() const {
  std::string s = "status " + std::to_string(status);
  if (signal) s += ", signal " + std::to_string(signal);
  if (timed_out) s += ", timed out";
  std::string tail = err.size() > 2000 ? err.substr(err.size() - 2000) : err;
  return s + "\nstdout:\n" + (out.size() > 2000 ? out.substr(out.size() - 2000) : out) + "\nstderr:\n" + tail;
}

RunResult GameCopy::run(const RunOptions& opts) const {
  fs::path program = binary_dir() / opts.program;
  fs::path script = work_ / "script.txt";
  fs::path out_file = work_ / "stdout.txt";
  fs::path err_file = work_ / "stderr.txt";
  {
    std::ofstream s(script, std::ios::binary | std::ios::trunc);
    s << opts.script;
  }
  std::vector<std::string> args = {program.string()};
  if (opts.headless) {
    args.push_back("--headless");
    args.push_back("--script");
    args.push_back(script.string());
  }
  if (opts.seed) {
    args.push_back("--seed");
    args.push_back(std::to_string(*opts.seed));
  }
  args.push_back("--game-dir");
  args.push_back(game_.string());
  for (const auto& a : opts.extra_args) args.push_back(a);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  RunResult r;
  pid_t pid = ::fork();
  if (pid < 0) {
    r.err = "fork failed";
    return r;
  }
  if (pid == 0) {
    int o = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int e = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int in = ::open("/dev/null", O_RDONLY);
    if (o < 0 || e < 0 || in < 0 || ::chdir(work_.c_str()) != 0) ::_exit(127);
    ::dup2(in, 0);
    ::dup2(o, 1);
    ::dup2(e, 2);
    for (const auto& [name, value] : opts.env) ::setenv(name.c_str(), value.c_str(), 1);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(opts.timeout_s);
  int wstatus = 0;
  while (true) {
    pid_t w = ::waitpid(pid, &wstatus, WNOHANG);
    if (w == pid) break;
    if (w < 0) break;
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &wstatus, 0);
      r.timed_out = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!r.timed_out && WIFEXITED(wstatus)) r.status = WEXITSTATUS(wstatus);
  if (WIFSIGNALED(wstatus)) r.signal = WTERMSIG(wstatus);
  r.out = slurp(out_file);
  r.err = slurp(err_file);
  return r;
}

}  // namespace quill_test
