/*
 * Runs the jukebox dialog over a saved patch of the back buffer, driving the FM player through
 * load, start and stop calls and the song number kept in game_settings. jukebox_show loads the
 * instrument bank named in the music list and starts the current song when music is on. It then
 * draws the labels, value boxes and four buttons, and polls the mouse, redrawing the voice bars on
 * each pass before handling presses. A song that fails to load turns music off. Close stops the
 * player, frees the song and bank, and puts the saved area back.
 */
#include "frontend/jukebox.h"

#include <algorithm>
#include <cstdlib>

#include "frontend/brick_panel.h"
#include "lib/fm_player.h"
#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/ini.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "lib/saved_area.h"

namespace {

constexpr uint16_t kFace = gfx_rgb(22, 22, 22), kLight = gfx_rgb(28, 28, 28), kDark = gfx_rgb(12, 12, 12);
constexpr uint16_t kBar = gfx_rgb(4, 26, 8), kSlot = gfx_rgb(3, 3, 3);
constexpr int kBarTop = 140, kBarBottom = 208;

// The song number the dialog works with: a stored number outside the list reads 1.
int current_song() {
  const int n = game_settings.jukebox_song;
  // With 5 songs, a stored 0 or 9 reads as 1. With no songs listed, every number reads as 1.
  return n >= 1 && n <= jukebox_song_count() ? n : 1;
}

int button_x(int i) { return 130 + 100 * i; }

void draw_button(int i, const char* caption, int caption_x) {
  // Button i covers x 130+100i to 210+100i at y 220..240: 130..210, 230..310, 330..410 and
  // 430..510.
  gfx_draw_button_face(button_x(i), 220, 210 + 100 * i, 240, kFace, kLight, kDark, DRAW_BACK);
  if (game_settings.textured_buttons) img_tile(button_x(i) + 2, 222, 209 + 100 * i, 239, "graphics/wood.pcx", DRAW_BACK);
  font_select("tm15");
  font_draw_shadowed(caption_x, 222, gfx_rgb(8, 8, 0), GFX_WHITE, 1, DRAW_BACK, caption);
}

void draw_music_button() {
  draw_button(2, game_settings.jukebox_music_on ? "Music on" : "Music off", 338);
  PointerHidden hidden;
  screen_present_rows(220, 241);
}

// Stops both the song and the timer before loading, so the player is not running while its song is
// replaced. After a failed load both stay stopped.
bool start_song(int song) {
  fm_song_stop();
  fm_timer_stop();
  if (!jukebox_play_song(song)) return false;
  fm_timer_start(-4);
  fm_song_start();
  return true;
}

void stop_music() {
  fm_song_stop();
  fm_timer_stop();
}

// Steps to the song one down or up (wrapping), when music is on.
void step_song(int step) {
  if (!game_settings.jukebox_music_on) return;
  // At least 1, so the wrap below still gives song 1 when the list is empty.
  const int count = std::max(jukebox_song_count(), 1);
  // With 4 songs, stepping -1 from song 1 gives 0, which wraps to 4. Stepping +1 from song 4 gives
  // 5, which wraps to 1.
  int n = current_song() + step;
  if (n < 1) n = count;
  if (n > count) n = 1;
  game_settings.jukebox_song = int16_t(n);
  if (start_song(n)) {
    jukebox_draw_song();
  } else {
    game_settings.jukebox_music_on = 0;
    jukebox_draw_song();
    draw_music_button();
  }
}

// The voices' bars, redrawn where a level changed.
void draw_bars(int shown[kFmVoices]) {
  bool changed = false;
  for (int i = 0; i < kFmVoices; ++i) {
    const int level = fm_voice_level(i);
    if (level == shown[i]) continue;
    shown[i] = level;
    changed = true;
    // Voice i's slot is 9 pixels wide at x 120+12i. A negative level leaves the slot empty. Level
    // L fills from y 140+L/4 down to 208, so level 0 gives the tallest bar and higher levels give
    // shorter ones.
    const int x = 120 + 12 * i;
    gfx_fill_rect(x, kBarTop, x + 8, kBarBottom + 2, kSlot, DRAW_BACK);
    if (level >= 0) gfx_fill_rect(x + 1, kBarTop + level / 4, x + 7, kBarBottom, kBar, DRAW_BACK);
  }
  // Nothing is presented on a pass where no voice changed.
  if (!changed) return;
  PointerHidden hidden;
  screen_present_rows(kBarTop, 211);
}

}  // namespace

int jukebox_song_count() {
  const char* v = ini_read_string("Header", "Songs", "0", kMusicList);
  char* end = nullptr;
  const long n = std::strtol(v, &end, 10);
  // A value with no leading digits gives 0 songs; otherwise the number is clamped to 0..32767.
  if (end == v) return 0;
  return int(std::clamp(n, 0L, 32767L));
}

std::string jukebox_song_key(int song, const char* key) {
  return ini_read_numbered("Song", key, song, "<None>", kMusicList);
}

int jukebox_play_song(int song) {
  fm_song_free();
  const std::string file = jukebox_song_key(song, "File");
  return fm_song_load(file.c_str()) ? 1 : 0;
}

void jukebox_draw_song() {
  const int song = current_song();
  // File and Name come from the list; author and date come from the loaded song.
  const std::string texts[4] = {jukebox_song_key(song, "File"), jukebox_song_key(song, "Name"), fm_song_author(),
                                fm_song_date()};
  font_select("tm15");
  for (int i = 0; i < 4; ++i) {
    const int top = 135 + 20 * i, bottom = 153 + 20 * i;
    img_tile(330, top, 520, bottom, "graphics/mbtex.pcx", DRAW_BACK);
    gfx_draw_bevel(330, top, 520, bottom, gfx_rgb(4, 4, 4), GFX_WHITE, DRAW_BACK);
    font_draw_shadowed(335, 137 + 20 * i, 0, gfx_rgb(0, 0, 16), 1, DRAW_BACK, texts[i].c_str());
  }
  PointerHidden hidden;
  screen_present_rows(135, 214);
}

void jukebox_show() {
  // Saves x 99..551 by y 99..256, one pixel beyond the panel on each side, so Close can put it
  // back.
  SavedArea saved(screen_save_rect(99, 99, 551, 256, DRAW_BACK));
  brick_panel_draw({100, 100, 550, 255, 104, 104, 546, 251, 240, 106, "Jukebox music", 1});
  font_select("tm15");
  const char* labels[4] = {"File", "Title", "Author", "Date"};
  for (int i = 0; i < 4; ++i) font_draw_shadowed(280, 136 + 20 * i, 0, gfx_rgb(0, 0, 8), 1, DRAW_BACK, labels[i]);

  // The bank is read as the dialog opens; with music on the current song plays.
  const std::string bank = ini_read_string("Header", "Bank", "<None>", kMusicList);
  fm_bank_load(bank.c_str());
  if (game_settings.jukebox_music_on && !start_song(current_song())) game_settings.jukebox_music_on = 0;
  jukebox_draw_song();
  draw_button(0, "Last song", 138);
  draw_button(1, "Next song", 238);
  draw_button(2, game_settings.jukebox_music_on ? "Music on" : "Music off", 338);
  draw_button(3, "Close", 450);
  {
    PointerHidden hidden;
    screen_present_rows(99, 260);
  }

  int shown[kFmVoices];
  // Starting at -2 makes every bar draw on the first pass, unless a voice reports exactly -2.
  std::fill(std::begin(shown), std::end(shown), -2);
  while (true) {
    mouse_poll();
    draw_bars(shown);
    if (!mouse_left_down) {
      platform_idle();
      continue;
    }
    int pressed = -1;
    for (int i = 0; i < 4; ++i)
      if (button_x(i) < mouse_x && mouse_x < 210 + 100 * i && 220 < mouse_y && mouse_y < 240) pressed = i;
    if (pressed < 0) continue;
    mouse_button_press(button_x(pressed), 220, 210 + 100 * pressed, 240, kLight, kDark);
    // Close leaves the loop after its press animation, skipping the other handlers.
    if (pressed == 3) break;
    if (pressed == 0) step_song(-1);
    if (pressed == 1) step_song(1);
    if (pressed == 2) {
      // Turning music on starts the current song again from the start. Turning it off only stops
      // the player; the song stays loaded until Close.
      game_settings.jukebox_music_on = game_settings.jukebox_music_on ? 0 : 1;
      if (game_settings.jukebox_music_on) {
        if (!start_song(current_song())) game_settings.jukebox_music_on = 0;
        jukebox_draw_song();
      } else {
        stop_music();
      }
      draw_music_button();
    }
  }
  // Close stops the music and takes the player off the timer.
  stop_music();
  fm_all_notes_off();
  fm_song_free();
  fm_bank_free();
  PointerHidden hidden;
  // release passes the saved copy to the restore, which draws it at its saved position and is told
  // to free it.
  screen_restore_rect(0, 0, saved.release(), RESTORE_AT_SAVED | RESTORE_FREE, DRAW_BACK);
  screen_present_rows(99, 260);
}
