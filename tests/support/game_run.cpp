// Running a program as a child process with its output captured.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "tests/support/game_run.h"

namespace quill_test {
namespace fs = std::filesystem;

fs::path source_dir() { return QUILL_SOURCE_DIR; }
fs::path binary_dir() { return QUILL_BINARY_DIR; }
fs::path game_dir() { return QUILL_GAME_DIR; }

namespace {

// Everything written to a file so far.
std::string slurp(FILE* f) {
  std::string text;
  // The child wrote through its own descriptor of this unnamed file, so reading starts again from
  // the beginning whatever the stream's position was; chunks of 4096 bytes are appended until
  // fread gives 0.
  std::rewind(f);
  std::array<char, 4096> buf;
  for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), f)) > 0;) text.append(buf.data(), n);
  return text;
}

}  // namespace

std::string login_script(std::string_view program) {
  // Start-up reaches the members list well within 2 s of virtual time.
  std::string script = "wait 2000\n";
  // Any name except "vadedur" gets the welcome box's click, so login_script("vadedur") is just
  // "wait 2000\n" followed by the list's Continue and the pointer move.
  if (program != "vadedur") script += "click 320 280\nwait 300\n";  // the welcome box's Continue
  // The list's Continue; then the pointer goes back to the middle, where start-up put it.
  return script + "click 460 415\nwait 500\nmove 320 240\nwait 100\n";
}

// getline splits at LF and each trailing CR is dropped. "a\r\nb" and "a\nb\n" both give {"a","b"}:
// a final line without LF still counts, and a closing LF adds no empty line.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// at only moves forward, past each match, so a line can satisfy only one wanted entry. lines
// {a,x,b} with want {a,b,a} gives "a"; an empty want gives "".
std::string first_missing_in_order(const std::vector<std::string>& lines, const std::vector<std::string>& want) {
  size_t at = 0;
  for (const auto& w : want) {
    while (at < lines.size() && lines[at] != w) ++at;
    if (at == lines.size()) return w;
    ++at;
  }
  return "";
}

std::string RunResult::describe() const {
  std::string s = "status " + std::to_string(status);
  if (signal) s += ", signal " + std::to_string(signal);
  if (timed_out) s += ", timed out";
  // Each output is cut to its last 2000 characters, so a long log keeps only its end; signal and
  // timeout appear only when they are set.
  std::string tail = err.size() > 2000 ? err.substr(err.size() - 2000) : err;
  return s + "\nstdout:\n" + (out.size() > 2000 ? out.substr(out.size() - 2000) : out) + "\nstderr:\n" + tail;
}

ChildProcess::ChildProcess(const std::vector<std::string>& args, const fs::path& work_dir, const Environment& env) {
  // After any early return pid_ stays -1, so started() is false and finish() reports start_error_
  // as the run's err.
  if (args.empty()) {
    start_error_ = "nothing to run";
    return;
  }
  // Unnamed files catch the outputs: nothing is left behind in the working folder.
  out_ = std::tmpfile();
  err_ = std::tmpfile();
  if (!out_ || !err_) {
    start_error_ = "no temporary file for the output";
    return;
  }
  // execv needs pointers to writable strings ending in a null entry; the copies own that text
  // until execv replaces the child.
  std::vector<std::string> copies = args;
  std::vector<char*> argv;
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = ::fork();
  if (pid < 0) {
    start_error_ = "fork failed";
    return;
  }
  if (pid == 0) {
    // A child that cannot open /dev/null or enter work_dir exits with 127, the same status as a
    // failed execv, so the parent sees it as an ordinary exit 127. Reading input sees end of file
    // at once.
    int in = ::open("/dev/null", O_RDONLY);
    if (in < 0 || ::chdir(work_dir.c_str()) != 0) ::_exit(127);
    ::dup2(in, 0);
    ::dup2(::fileno(out_), 1);
    ::dup2(::fileno(err_), 2);
    // setenv runs after fork, so only the child's environment changes; existing variables are
    // overwritten. execv does no PATH search, so args[0] must be a path.
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  // Only the parent reaches this line; the child has either run execv or exited.
  pid_ = pid;
}

// finish() kills a child that is still running and reaps it, so no process outlives this object;
// its result is thrown away. fclose then releases the unnamed files.
ChildProcess::~ChildProcess() {
  finish();
  if (out_) std::fclose(out_);
  if (err_) std::fclose(err_);
}

// Polls waitpid without blocking every 5 ms until the deadline; a zero timeout checks only once,
// and that check is what ended() does. On timeout it returns false and the child keeps running. A
// status that is read stays in wstatus_ for finish().
bool ChildProcess::wait_for(std::chrono::milliseconds timeout) {
  if (pid_ <= 0 || ended_) return true;
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    pid_t w = ::waitpid(pid_, &wstatus_, WNOHANG);
    if (w == pid_) break;
    if (w < 0) {
      // Other errors (ECHILD when the child was reaped already) end the wait with unseen_ set, and
      // wstatus_ then means nothing.
      if (errno == EINTR) continue;
      // Its end cannot be read (SIGCHLD ignored, say): there is no status to report.
      unseen_ = true;
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ended_ = true;
  return true;
}

void ChildProcess::signal(int sig) {
  // Nothing is sent once the child has been reaped, so a pid that no longer belongs to it is never
  // signalled.
  if (pid_ > 0 && !ended_) ::kill(pid_, sig);
}

// Blocks after SIGKILL, retrying on EINTR. Calling it again gives the same status and reads the
// outputs once more.
RunResult ChildProcess::finish() {
  RunResult r;
  if (pid_ <= 0) {
    r.err = start_error_;
    return r;
  }
  if (!ended_) {
    ::kill(pid_, SIGKILL);
    while (::waitpid(pid_, &wstatus_, 0) < 0 && errno == EINTR) {
    }
    ended_ = true;
  }
  // An exit sets status; death by a signal sets signal and leaves status at -1, as "kill -KILL $$"
  // shows in the harness test. An unseen end leaves both at their defaults, with a note added to
  // err.
  if (!unseen_ && WIFEXITED(wstatus_)) r.status = WEXITSTATUS(wstatus_);
  if (!unseen_ && WIFSIGNALED(wstatus_)) r.signal = WTERMSIG(wstatus_);
  r.out = slurp(out_);
  r.err = slurp(err_);
  if (unseen_) r.err += "\n(the program's exit status could not be read)";
  return r;
}

RunResult run_command(const std::vector<std::string>& args, const fs::path& work_dir, const Environment& env,
                      int timeout_s) {
  // A run that times out is killed by finish(), so its result also carries SIGKILL as well as
  // timed_out.
  ChildProcess child(args, work_dir, env);
  bool ended = child.wait_for(std::chrono::seconds(timeout_s));
  RunResult r = child.finish();
  r.timed_out = !ended;
  if (!ended) r.status = -1;
  return r;
}

// Defaults give {binary_dir/fishing, --headless, --script, work/script.txt, --seed, 1, --game-dir,
// game copy}; extra_args come last. The script file is written even when empty or not headless,
// replacing the previous run's script.
std::vector<std::string> GameCopy::command_line(const RunOptions& opts) const {
  fs::path script = work_ / "script.txt";
  {
    // The inner scope closes the stream, so the script is on disk before the program that reads it
    // is started.
    std::ofstream s(script, std::ios::binary | std::ios::trunc);
    s << opts.script;
  }
  std::vector<std::string> args = {(binary_dir() / opts.program).string()};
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
  return args;
}

RunResult GameCopy::run(const RunOptions& opts) const {
  return run_command(command_line(opts), work_, opts.env, opts.timeout_s);
}

std::unique_ptr<ChildProcess> GameCopy::start(const RunOptions& opts) const {
  // The caller owns the running child; dropping the pointer kills it and waits for it.
  return std::make_unique<ChildProcess>(command_line(opts), work_, opts.env);
}

}  // namespace quill_test
