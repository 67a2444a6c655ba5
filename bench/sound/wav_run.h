// What the two platforms' "minute of sound into a WAV file" benchmarks share (sound_bench
// and win_bench's BM_wav_run_60s): a folder holding the game's sound table and sounds,
// a headless host that mixes on the virtual clock into a WAV file there, and the minute
// itself, an effect every 1.5 s.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/files.h"
#include "host/host.h"
#include "lib/sound.h"

namespace quill_bench {

class WavRunFolder {
 public:
  // A fresh folder named after `tag` and this process, made the game folder.
  explicit WavRunFolder(const std::string& tag)
      : dir_(std::filesystem::temp_directory_path() / (tag + "_" + std::to_string(::getpid()))) {
    namespace fs = std::filesystem;
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "inf");
    fs::copy_file(fs::path(QUILL_GAME_DIR) / "inf" / "sounds.ini", dir_ / "inf" / "sounds.ini");
    fs::copy(fs::path(QUILL_GAME_DIR) / "sounds", dir_ / "sounds");
    // A script that lasts past the minute, so the headless run is not stopped at its end.
    std::ofstream(dir_ / "script.txt") << "wait 70000\n";
    host::set_game_dir(dir_);
  }
  ~WavRunFolder() { std::filesystem::remove_all(dir_); }
  WavRunFolder(const WavRunFolder&) = delete;
  WavRunFolder& operator=(const WavRunFolder&) = delete;

  // Installs a headless host that writes the run's sound to out.wav in the folder.
  void install_host() const {
    host::Options o;
    o.headless = true;
    o.game_dir = dir_;
    o.script = (dir_ / "script.txt").string();
    o.sound_wav = (dir_ / "out.wav").string();
    host::install(host::make_headless_host(o));
  }

  const std::filesystem::path& dir() const { return dir_; }
  double wav_bytes() const { return double(std::filesystem::file_size(dir_ / "out.wav")); }

 private:
  std::filesystem::path dir_;
};

// A minute of virtual time as the timer's sound slot drives the mixer (about every
// 15 ms: 264.5 Hz, every 4th tick), with play(n) called for the n-th effect every 1.5 s.
template <class Play>
void run_sound_minute(Play play) {
  for (int step = 0; step < 4000; ++step) {
    if (step % 100 == 0) play(step / 100);
    host::get().sleep_us(15'000);
    snd_update();
  }
}

}  // namespace quill_bench
