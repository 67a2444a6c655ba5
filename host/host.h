// The host layer: the only code that touches the real machine.
//
// Game code never calls this directly. The platform stand-ins (lib/dos/, win/)
// use it to show video memory, read input, keep time and reach files. Two hosts
// implement it: a real SDL2 window, and a headless host with a virtual clock,
// scripted input and PNG screenshots for tests and benchmarks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class PixelLayout : uint8_t { RGB555, RGB565 };

// A graphics frame the display shows, read in place from the stand-in's video memory.
struct FrameView {
  int width = 0;
  int height = 0;
  int pitch = 0;  // bytes per row
  PixelLayout layout = PixelLayout::RGB555;
  const uint8_t* pixels = nullptr;
};

// The 80 by 25 text screen: character (code page of the game, Latin-1) and attribute.
constexpr int kTextCols = 80;
constexpr int kTextRows = 25;
struct TextCell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
};

// What the display shows: nothing yet, the text screen, or a graphics frame.
struct Display {
  enum class Mode : uint8_t { None, Text, Graphics };
  Mode mode = Mode::None;
  FrameView frame;                  // Graphics
  const TextCell* text = nullptr;   // Text: kTextCols * kTextRows cells
};

enum class Button : uint8_t { Left = 0, Right = 1 };

// PC keyboard scan codes (set 1) the host reports for keys that have no character.
namespace scan {
constexpr uint8_t Escape = 0x01, Backspace = 0x0E, Tab = 0x0F, Enter = 0x1C, Space = 0x39;
constexpr uint8_t F1 = 0x3B, F10 = 0x44, F11 = 0x57, F12 = 0x58;
constexpr uint8_t Home = 0x47, Up = 0x48, PageUp = 0x49, Left = 0x4B, Right = 0x4D;
constexpr uint8_t End = 0x4F, Down = 0x50, PageDown = 0x51, Insert = 0x52, Delete = 0x53;
}  // namespace scan

// Modifiers held with a key. Alt is the left Alt key; the right one (AltGr on many
// layouts, where it types characters) is kModAltGr.
enum : uint8_t { kModShift = 1, kModCtrl = 2, kModAlt = 4, kModAltGr = 8 };

struct Event {
  enum class Kind : uint8_t {
    MouseMotion,   // while the pointer is captured: motion dx, dy in frame pixels
    MouseMoveTo,   // otherwise: where the host's pointer is, x, y in frame pixels
                   // (clamped to the picture); headless, a script's "move"
    MouseButton,   // button, down
    KeyDown,       // scancode (set 1), sym, keypad, mods; characters come as Text
    KeyUp,         // scancode, sym, keypad, mods
    Text,          // ch: a Unicode code point typed
    FocusLost,     // the window lost focus: stand-ins release held buttons
    FocusGained,   // the window has the focus again
    Quit,          // the window was closed, or SIGTERM or SIGINT asked the program to end
  };
  Kind kind = Kind::Quit;
  int dx = 0, dy = 0;
  int x = 0, y = 0;
  Button button = Button::Left;
  bool down = false;
  uint8_t scancode = 0;
  // The letter or digit the keyboard layout puts on the key ('a'..'z', '0'..'9'), 0
  // for other keys; a key of the numeric keypad has keypad set (and its digit here
  // while Num Lock is on).
  uint8_t sym = 0;
  bool keypad = false;
  uint8_t mods = 0;
  uint32_t ch = 0;
};

struct Options {
  bool headless = false;
  std::string script;                 // headless input script
  std::string script_text;            // headless: the script's lines themselves, when no file is named
  std::optional<uint32_t> seed;       // fixes the random generator
  std::filesystem::path game_dir;     // the game folder every data path is relative to
  std::string sound_wav;              // headless: mix sound effects into this WAV file
  bool realtime = false;              // headless on the host's clock with real sleeps
};

// Parses "[--headless] [--realtime] [--script FILE] [--seed N] [--game-dir DIR] [--sound-wav FILE]".
// Returns nullopt and fills error on a bad command line. With `words`, arguments that
// are not options (no leading "--") are collected there in order instead of refused.
std::optional<Options> parse_options(int argc, char** argv, std::string& error,
                                     std::vector<std::string>* words = nullptr);

// Thrown from a poll or wait when a headless script has run out before the program ended.
// The entry catches it, shuts the program down and exits with status 3.
struct ScriptEnded {};

// Thrown from a poll or wait when a script's "await" has waited 120 s in vain: the
// entry shuts the program down and exits with status 4. `what` names the file and text.
struct AwaitTimedOut {
  std::string what;
};

// Thrown when the window is closed: the entry shuts down and exits 0. A host reports
// the close as an Event::Kind::Quit; the platform that reads it decides when to end.
struct WindowClosed {};

// Thrown from a poll or wait when the window system has gone away under the program
// (the X server ended): the entry shuts down without the window and exits 1. From
// then on the host touches the window system no more.
struct DisplayLost {};

// A platform's own mixer fills `out` with `frames` frames of 16-bit stereo (2 values
// a frame) when the audio device asks, on the device's thread.
using AudioRender = void (*)(void* user, int16_t* out, int frames);
// An open audio device: destroying it stops the pulls.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
};

class Host {
 public:
  virtual ~Host() = default;

  virtual bool headless() const = 0;
  const Options& options() const { return options_; }

  // Time. Microseconds on a monotonic clock; headless: a virtual clock that
  // advances by a small quantum at every read, poll and wait.
  virtual uint64_t now_us() = 0;
  // Waits; headless advances the virtual clock instead. Also a display refresh point.
  virtual void sleep_us(uint64_t us) = 0;

  // Input. Returns false when nothing is waiting. A poll is a display refresh point.
  virtual bool poll_event(Event& ev) = 0;
  // Waits at most us for input to arrive (no busy spinning in a real window). A real
  // window that has had no input and nothing drawn for a while waits longer, until
  // input arrives, the earliest moment asked for with wake_at, or 250 ms have passed
  // (an idle screen that watches no clock wakes 4 times a second, one whose loop reads
  // the game's clock at most 25 times: look_again_soon); its caller looks again then.
  virtual void wait_input_us(uint64_t us) = 0;
  // Says that something the game waits for falls due at at_us (on now_us's clock): a
  // countdown's end, the next timer tick a loop watches, the sound mixer's next feed.
  // No stretched wait lasts past the earliest such moment; a moment past is forgotten.
  // Headless: nothing (the virtual clock moves by what each wait asks).
  virtual void wake_at(uint64_t at_us) { (void)at_us; }

  // Display. set_display says which memory the screen shows from now on;
  // display_changed says the memory under it was written. The host shows it at
  // the next poll or wait, at most once per display refresh.
  virtual void set_display(const Display& d) = 0;
  virtual void display_changed() = 0;

  // The pointer. The game draws its own pointer at the position the platform's mouse
  // layer keeps; the host tells that layer where its own pointer goes, in frame pixels
  // (the pixels of the display's frame, whatever the window's scale):
  // - by default as MouseMoveTo: the host pointer's place over the picture, clamped to
  //   it, so that the game's pointer sits under the host's; the host pointer moves
  //   freely in and out of the window and is hidden only over the picture;
  // - once captured, as MouseMotion: the window holds the mouse (relative motion, the
  //   fraction of a frame pixel carried over); losing the focus lets it go until the
  //   focus comes back.
  virtual void set_pointer_captured(bool captured) { (void)captured; }
  // Puts the host's pointer over frame pixel (x, y) (a position the game set), when it
  // is not captured and the window has the focus; a motion of the host pointer to
  // there comes back as MouseMoveTo. Headless: nothing (the game's position holds).
  virtual void warp_pointer(int x, int y) {
    (void)x;
    (void)y;
  }

  // The window's title (headless: kept, nothing shown).
  virtual void set_title(const std::string& title) { title_ = title; }
  const std::string& title() const { return title_; }

  // Audio for a platform that mixes its own sound: 44,100 frames a second of 16-bit
  // stereo, pulled by `render` on the audio device's own thread. Null when there is no
  // device; a headless host never has one (a headless run mixes on the game's thread,
  // see host/wav_writer.h).
  virtual std::unique_ptr<AudioDevice> open_audio(AudioRender, void*) { return nullptr; }

  // Writes what the display shows now as a PNG (headless "shot"; works on both hosts).
  bool write_screenshot(const std::filesystem::path& file) const;
  const Display& display() const { return display_; }

 protected:
  explicit Host(Options o) : options_(std::move(o)) {}
  Options options_;
  Display display_;
  std::string title_;
};

// Today's date on the machine's calendar. A headless host, or none at all, always
// answers Saturday 1 January 2000, so that what a run writes is the same every time.
struct CalendarDate {
  int day = 1, month = 1, year = 2000;
  int weekday = 6;  // 0 Sunday .. 6 Saturday
};
CalendarDate calendar_today();

// The one host of this run.
Host& get();
bool installed();

// Says that the game waits for something the window system does not report: a moment it
// did not name (it read its clock: a tooltip's rest, a network answer's time-out) or a
// packet (a network receive is posted). A real window's idle waits then end within
// kLookAgainUs, so such a loop is looked at 25 times a second. Headless: nothing (the
// virtual clock is not read for it).
constexpr uint64_t kLookAgainUs = 40'000;
void look_again_soon();
void install(std::unique_ptr<Host> h);
void uninstall();

std::unique_ptr<Host> make_headless_host(Options o);
std::unique_ptr<Host> make_sdl_host(Options o);

// Renders a Display to 8-bit RGB (3 bytes a pixel); text uses the host's console font.
struct RgbImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
};
RgbImage render_display(const Display& d);

// The 8-bit colour of a 16-bit pixel, each field widened by repeating its top bits.
struct Rgb8 {
  uint8_t r, g, b;
};
Rgb8 expand_pixel(uint16_t p, PixelLayout layout);
bool write_png(const std::filesystem::path& file, const RgbImage& img);

}  // namespace host
