// The headless host: no window, no audio device, a virtual clock and scripted input.
//
// Virtual time starts at 0 and advances by kQuantumUs at every clock read, poll and
// wait, and by the full amount of a sleep, so every wait loop of the game ends and a
// run is the same every time. Script steps fall due on this clock; input steps are
// handed out by poll_event, shots are taken at the first poll or wait at or after
// their time. Once the script is done and the game has polled or waited on for
// kGraceUs of virtual time more, the run is stopped (ScriptEnded, exit status 3).
// A "close" step closes the window as the SDL host's window manager would: once the
// input before it is handed out, the next poll or wait throws WindowClosed, once; a
// "close display" step throws DisplayLost there instead, as a killed X server ends a
// window's run.
//
// With --realtime the clock is the host's own (microseconds since the start) and
// sleeps and input waits really sleep: copies of the game in separate processes then
// keep time with each other. Only there may a script "await" a file's text: the steps
// after it fall due counted from the moment the text is there; 120 s in vain ends the
// run (AwaitTimedOut).
#include <chrono>
#include <cstdio>
#include <deque>
#include <fstream>
#include <sstream>
#include <thread>

#include "host/files.h"
#include "host/host.h"
#include "host/script.h"

namespace host {

namespace {

constexpr uint64_t kQuantumUs = 50;
constexpr uint64_t kGraceUs = 30'000'000;
constexpr uint64_t kAwaitLimitUs = 120'000'000;
// How often an await reads its file, in real time.
constexpr uint64_t kAwaitCheckUs = 20'000;

// Whether the file holds the text now (a missing file holds nothing).
bool file_holds(const std::string& file, const std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str().find(text) != std::string::npos;
}

class HeadlessHost final : public Host {
 public:
  HeadlessHost(Options o, Script s)
      : Host(std::move(o)), script_(std::move(s)), realtime_(options().realtime),
        start_(std::chrono::steady_clock::now()) {}

  bool headless() const override { return true; }

  uint64_t now_us() override {
    if (realtime_) return real_now();
    now_ += kQuantumUs;
    return now_;
  }

  void sleep_us(uint64_t us) override {
    if (realtime_) {
      std::this_thread::sleep_for(std::chrono::microseconds(us));
      real_now();
    } else {
      now_ += us > kQuantumUs ? us : kQuantumUs;
    }
    run_due_steps();
    check_closed();
    check_ended();
  }

  bool poll_event(Event& ev) override {
    if (realtime_) real_now();
    else now_ += kQuantumUs;
    run_due_steps();
    if (!pending_.empty()) {
      ev = pending_.front();
      pending_.pop_front();
      return true;
    }
    check_closed();
    check_ended();
    return false;
  }

  void wait_input_us(uint64_t us) override {
    // Jump straight to the next scripted event when it comes sooner.
    uint64_t target = now_ + (us > kQuantumUs ? us : kQuantumUs);
    if (pending_.empty() && next_ < script_.steps.size() && due_at(script_.steps[next_]) < target &&
        due_at(script_.steps[next_]) > now_)
      target = due_at(script_.steps[next_]);
    if (realtime_) {
      if (pending_.empty()) std::this_thread::sleep_for(std::chrono::microseconds(target - now_));
      real_now();
    } else if (pending_.empty()) {
      now_ = target > now_ ? target : now_ + kQuantumUs;
    }
    run_due_steps();
    check_closed();
    check_ended();
  }

  void set_display(const Display& d) override { display_ = d; }
  void display_changed() override {}

 private:
  // Every poll and wait comes here: a moment files changed by another hand may be seen.
  void run_due_steps() {
    outside_moment();
    while (!close_due_ && next_ < script_.steps.size() && due_at(script_.steps[next_]) <= now_) {
      const ScriptStep& st = script_.steps[next_];
      if (st.kind == ScriptStep::Kind::Await) {
        if (!awaited(st)) break;
        ++next_;
        continue;
      }
      ++next_;
      if (st.kind == ScriptStep::Kind::Event) {
        pending_.push_back(st.event);
      } else if (st.kind == ScriptStep::Kind::Close || st.kind == ScriptStep::Kind::LoseDisplay) {
        close_due_ = true;
        display_lost_ = st.kind == ScriptStep::Kind::LoseDisplay;
        break;
      } else if (!write_screenshot(st.file)) {
        std::fprintf(stderr, "script line %d: cannot write %s\n", st.line, st.file.c_str());
      }
    }
  }

  // When a step falls due: its script time, moved on by what the awaits before it took.
  uint64_t due_at(const ScriptStep& st) const { return st.at_us + shift_; }

  // An await that has come due: true once its file holds its text (later steps then
  // count from now), false while it waits; after the limit the run ends.
  bool awaited(const ScriptStep& st) {
    if (!awaiting_) {
      awaiting_ = true;
      await_since_ = now_;
      await_checked_ = 0;
    } else if (now_ - await_checked_ < kAwaitCheckUs) {
      return false;
    }
    await_checked_ = now_;
    if (file_holds(st.file, st.text)) {
      awaiting_ = false;
      shift_ = now_ - st.at_us;
      return true;
    }
    if (now_ - await_since_ > kAwaitLimitUs) {
      ended_ = true;
      next_ = script_.steps.size();
      throw AwaitTimedOut{st.file + " to hold \"" + st.text + "\""};
    }
    return false;
  }

  uint64_t real_now() {
    now_ = uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count());
    return now_;
  }

  // The window closes once the input before it is handed out. Nothing is left to do
  // afterwards: the shutdown's own polls and waits just pass.
  void check_closed() {
    if (!close_due_ || !pending_.empty()) return;
    close_due_ = false;
    ended_ = true;
    next_ = script_.steps.size();
    if (display_lost_) throw DisplayLost{};
    throw WindowClosed{};
  }

  // Stops the run once, when the script is done and its grace has passed. The
  // shutdown that follows may still wait (the sound library's pause): from then on
  // waits and polls just pass.
  void check_ended() {
    if (ended_ || next_ < script_.steps.size() || !pending_.empty()) return;
    if (now_ > script_.end_us + shift_ + kGraceUs) {
      ended_ = true;
      throw ScriptEnded{};
    }
  }

  Script script_;
  size_t next_ = 0;
  std::deque<Event> pending_;
  uint64_t now_ = 0;
  bool ended_ = false;
  bool close_due_ = false;  // a close step has come: WindowClosed at the next poll or wait
  bool display_lost_ = false;  // ... and it loses the display instead: DisplayLost
  const bool realtime_;
  const std::chrono::steady_clock::time_point start_;
  uint64_t shift_ = 0;  // how much later than written the steps fall due (the awaits' waits)
  bool awaiting_ = false;
  uint64_t await_since_ = 0, await_checked_ = 0;
};

}  // namespace

std::unique_ptr<Host> make_headless_host(Options o) {
  Script s;
  std::string text = o.script_text, source = "script";
  if (!o.script.empty()) {
    std::ifstream in(o.script, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "cannot read script %s\n", o.script.c_str());
      return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    source = o.script;
  }
  if (!text.empty()) {
    std::string err;
    auto parsed = parse_script(text, err);
    if (!parsed) {
      std::fprintf(stderr, "%s: %s\n", source.c_str(), err.c_str());
      return nullptr;
    }
    s = std::move(*parsed);
  }
  if (s.awaits && !o.realtime) {
    std::fprintf(stderr, "%s: \"await\" needs --realtime\n", source.c_str());
    return nullptr;
  }
  return std::make_unique<HeadlessHost>(std::move(o), std::move(s));
}

}  // namespace host
