// A WAV file written as sound is mixed: 16-bit stereo PCM, the header's sizes filled
// in when it is closed. What a headless run's --sound-wav file is, when the platform
// mixes itself (the Windows program's sample layer).
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace host {

class WavWriter {
 public:
  // Creates (or empties) the file; null when it cannot be made.
  static std::unique_ptr<WavWriter> open(const std::filesystem::path& file, uint32_t rate);
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Appends frames (2 values each, left then right).
  void write(const int16_t* frames, size_t count);
  // Writes the header's sizes and closes the file: true when everything was written.
  bool close();

 private:
  WavWriter(FILE* f, uint32_t rate) : file_(f), rate_(rate) {}
  FILE* file_;
  uint32_t rate_;
  uint64_t frames_ = 0;
  bool ok_ = true;
};

}  // namespace host
