// The DOS program's FM music player: songs for the AdLib card's OPL2 chip, loaded
// with their instruments into one buffer and stepped by a timer interrupt on up to 11
// voices (9 melodic, or 6 melodic and 5 drums in rhythm mode). The jukebox is its
// only user. The chip is reached through lib/fm_platform.h.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// One instrument, a byte a field: modulator, carrier, connection, waveforms, feedback.
struct FmInstrument {
  uint8_t mod_ksl, mod_mult, mod_ar, mod_sl, mod_eg, mod_dr, mod_rr, mod_tl, mod_am, mod_vib, mod_ksr;
  uint8_t car_ksl, car_mult, car_reserved, car_ar, car_sl, car_eg, car_dr, car_rr, car_tl, car_am, car_vib, car_ksr;
  uint8_t connection, mod_wave, car_wave, feedback, reserved;
};
// A bank file's record: bytes 3-11 of the head hold the name.
struct FmBankRecord {
  uint8_t head[12];
  FmInstrument instrument;
};
// The song file's fixed header.
struct FmSongHeader {
  uint8_t unused0[3];
  uint8_t flags_a;  // bit 0 two u16 follow, 1 rhythm, 3 level table, 4 level events, 5 levels applied
  uint8_t flags_b;  // bits 0-1 storage (2 embedded, 1 bank records, 0 names), 3 a table, 4 author/date
  uint8_t unused5[2];
  int32_t event_length;
  int32_t event_offset;
  uint8_t ticks_per_step;
  uint8_t instrument_count;
  uint16_t instrument_offset;
};
#pragma pack(pop)
static_assert(sizeof(FmInstrument) == 28, "an instrument is 28 bytes");
static_assert(sizeof(FmBankRecord) == 40, "a bank record is 40 bytes");
static_assert(sizeof(FmSongHeader) == 19, "the song header is 19 bytes");

constexpr int kFmVoices = 11;
constexpr size_t kFmSongBuffer = 45000;
// The bank record a song's instrument name falls back to.
constexpr int kFmFallbackRecord = 615;
// The player's timer divisor for the jukebox's rate (about 40.25 steps of the timer a second).
constexpr uint32_t kFmJukeboxDivisor = 29641;

// Event codes of a song.
enum FmEvent : uint8_t { FM_NOTE = 0, FM_LEVEL = 1, FM_INSTRUMENT = 2, FM_WAIT = 3, FM_LOOP = 4 };

// Bank: whole file into memory, replacing one loaded. 1 done, 0 missing or malformed.
int fm_bank_load(const char* path);
void fm_bank_free();
int fm_bank_count();
// Song: loaded into a new buffer (freeing the one before). The buffer, or nullptr.
const uint8_t* fm_song_load(const char* path);
void fm_song_free();
// The loaded song's author and date (Latin-1; empty without the block).
const char* fm_song_author();
const char* fm_song_date();

void fm_song_start();
void fm_song_stop();
void fm_song_rewind();
int fm_song_playing();
void fm_all_notes_off();
void fm_set_tempo(int ticks_per_step);

// The player's timer: rate -4 is the jukebox's divisor; the game's own tick keeps
// running, called at every interrupt.
void fm_timer_start(int rate);
void fm_timer_stop();
void fm_timer_isr();
void fm_player_tick();

void fm_write_reg(int reg, int value);
void fm_reset(int rhythm);
void fm_set_rhythm(int on);
void fm_note_on(int voice, int frequency_word);
void fm_note_off(int voice);
void fm_set_volume(int voice, int level);
void fm_set_instrument(int voice, const FmInstrument& instrument);
// Note n's frequency word (block in bits 10-12, F-number below); 0 below note 19.
int fm_note_word(int note);
// A voice's carrier level (0 loudest .. 63) while its note sounds, else -1.
int fm_voice_level(int voice);

// Sees every register write (tests and the fuzz target); nullptr in the game.
extern void (*fm_register_watch)(int reg, int value);
