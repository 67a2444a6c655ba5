// Bytes as an FM instrument bank: loaded, its records counted (whole records only),
// then a song that names its instruments looked up in it: the first name, one that
// is missing (record 615 or 0), and one in another case.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_game_folder.h"
#include "lib/fm_player.h"

namespace {

// A song of three named instruments and one note on each of voices 0-2.
std::vector<uint8_t> named_song(const uint8_t* first_name) {
  std::vector<uint8_t> f(19, 0);
  f[15] = 1;  // ticks per step
  f[16] = 3;  // instruments
  f[17] = 19;
  for (int i = 0; i < 9; ++i) f.push_back(first_name ? first_name[i] : 0);
  const char* missing = "nosuchins";
  f.insert(f.end(), missing, missing + 9);
  for (int i = 0; i < 9; ++i) f.push_back(uint8_t(first_name ? (first_name[i] ^ 0x20) : 'X'));
  const size_t events = f.size();
  const uint8_t ev[] = {2, 0, 0, 2, 1, 1, 2, 2, 2, 0, 0, 60, 2, 0, 0, 1, 64, 2, 0, 3, 1, 0, 4};
  f.insert(f.end(), ev, ev + sizeof ev);
  const uint32_t len = uint32_t(sizeof ev), at = uint32_t(events);
  std::memcpy(&f[7], &len, 4);
  std::memcpy(&f[11], &at, 4);
  return f;
}

void watch(int reg, int value) {
  if (reg < 0 || reg > 0xFF || value < 0 || value > 0xFF) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzGameFolder folder;
  fm_register_watch = watch;
  folder.write("instr.fmb", data, size);
  if (!fm_bank_load("instr.fmb")) return 0;
  const int n = fm_bank_count();
  if (n < 0 || 2 + size_t(n) * sizeof(FmBankRecord) > size) __builtin_trap();
  const std::vector<uint8_t> song = named_song(n > 0 ? data + 2 + 3 : nullptr);
  folder.write("song.fms", song.data(), song.size());
  const bool loaded = fm_song_load("song.fms") != nullptr;
  if (loaded != (n > 0)) __builtin_trap();
  if (loaded) {
    fm_song_start();
    for (int i = 0; i < 50; ++i) fm_player_tick();
    fm_song_stop();
  }
  fm_song_free();
  fm_bank_free();
  return 0;
}
