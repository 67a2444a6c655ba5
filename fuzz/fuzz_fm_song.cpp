// Bytes as an FM song file and as an instrument bank: each loaded, and a song that
// loads played for 5,000 timer ticks with every register write checked to stay in
// the chip's range, then stopped with its notes run out.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_game_folder.h"
#include "lib/fm_player.h"

namespace {
uint64_t g_writes = 0;
void watch(int reg, int value) {
  if (reg < 0 || reg > 0xFF || value < 0 || value > 0xFF) __builtin_trap();
  ++g_writes;
}

void play() {
  fm_song_start();
  for (int i = 0; i < 5000; ++i) fm_player_tick();
  fm_song_stop();
  if (fm_song_playing()) __builtin_trap();
  for (int v = 0; v < kFmVoices; ++v)
    if (fm_voice_level(v) != -1) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzGameFolder folder;
  fm_register_watch = watch;
  folder.write("song.fms", data, size);
  // As a song over a small bank of its own bytes' instruments, then as a bank.
  fm_bank_free();
  if (fm_song_load("song.fms")) play();
  if (fm_bank_load("song.fms")) {
    const int n = fm_bank_count();
    if (n < 0 || size_t(n) * sizeof(FmBankRecord) + 2 > size) __builtin_trap();
    if (fm_song_load("song.fms")) play();
  }
  fm_song_free();
  fm_bank_free();
  return 0;
}
