// The player's choices kept between runs: the game settings block (data/general.set),
// the tackle selection (data/rod.set) and the match block (data/match.set).
//
// The blocks are plain structs in memory; on disk each is an exact little-endian dump
// of its fields, packed, with no header (see frontend/settings_files.h). Every screen
// reads and changes them directly. Values that index tables are range-checked where
// they are used (the settings_checked_* helpers): a damaged file then falls back to
// the initial value, while what is written back stays what was read.
#pragma once

#include <array>
#include <cstdint>

struct PegAnglerState;  // a competitor on a peg (the competitor lists)
struct CatchNode;       // a landed fish in a catch list

enum MatchKind : uint8_t { MATCH_PRACTICE = 0, MATCH_SINGLE = 1, MATCH_SPECIMEN = 2, MATCH_TOURNAMENT = 3 };
constexpr int kMatchKinds = 4;

enum FishingStyle : uint8_t { STYLE_FLOAT = 0, STYLE_LEDGER = 1, STYLE_SPINNING = 2, STYLE_FLY = 3 };

// The day's weather (drawn at start-up, drifting in a session).
struct WeatherState {
  int16_t type = 0;         // n of section Weather(n) of inf/weather.ini
  int16_t temperature = 0;  // degrees Celsius
  uint8_t cloud = 0;        // percent
  uint8_t rain = 0;         // percent
  uint8_t sun = 0;          // percent
  int16_t wind_x = 0;       // mph: negative westerly, positive easterly
  int16_t wind_y = 0;       // mph: negative northerly, positive southerly
};

struct GameSettings {
  uint8_t menu_pictures = 1;
  uint8_t jukebox_music_on = 1;
  uint8_t textured_buttons = 1;
  uint8_t match_kind = MATCH_PRACTICE;
  int16_t match_venue[kMatchKinds] = {0, 0, 0, 0};
  int16_t match_peg[kMatchKinds] = {1, 1, 1, 1};
  int16_t match_month[kMatchKinds] = {9, 4, 8, 11};
  int16_t match_duration[kMatchKinds] = {60, 60, 60, 60};
  int16_t match_start_hour[kMatchKinds] = {12, 13, 14, 15};
  WeatherState todays_weather;
  int16_t tournament_number = 0;
  int16_t specimen_species = 0;
  uint8_t conditions_drawn[kMatchKinds] = {0, 0, 0, 0};
  uint8_t ranking_view = 0;
  int16_t jukebox_song = 1;
  uint8_t sound_effects_on = 1;
  PegAnglerState* competitor_lists[kMatchKinds] = {nullptr, nullptr, nullptr, nullptr};  // 0 on disk
  int16_t saved_member = 0;
};

struct TackleSelection {
  int16_t selected_float = 0;
  int16_t selected_ledger = 0;
  uint8_t selected_extra_ledger = 0;
  uint8_t indicator_kind = 1;  // 1 swing tip, 2 quiver tip, 3 bobbin, 4 drop-off light
  uint8_t line_strength = 4;
  uint8_t hook_size = 22;
  int16_t float_depth = 72;
  uint8_t hook_bait = 0;
  int16_t groundbait_mix[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  uint8_t fishing_style = STYLE_FLOAT;
  CatchNode* player_catch_list = nullptr;  // 0 on disk
  int32_t session_biggest_fish = 0;        // drams
};

// data/match.set: carried through unchanged.
constexpr std::array<uint8_t, 35> kInitialMatchSetBlock = {
    0x01, 0x01, 0xCF, 0x07, 0x00, 0x00, 0x4C, 0x41, 0x4B, 0x45, 0x28, 0x31, 0x29, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x01, 0x00, 0x3C, 0x00, 0x00, 0x32, 0x32, 0x32, 0x12, 0x00, 0x13, 0x01, 0x00, 0x01, 0x00};

extern GameSettings game_settings;
extern TackleSelection tackle_selection;
extern std::array<uint8_t, 35> match_set_block;
// The member slot logged in (0 to 23): saved_member at start-up, back into it at exit.
extern int16_t current_member;

constexpr int kMemberSlots = 24;

// Range-checked readings of values that index tables.
int settings_checked_match_kind();                    // 0..3, else practice
int settings_checked_saved_member();                  // 0..23, else 0
int settings_checked_fishing_style();                 // 0..3, else float
int settings_checked_indicator_kind();                // 1..4, else swing tip
int settings_checked_specimen_species(int species_count);  // 0..count-1, else 0
int settings_checked_ranking_view(int view_count);    // 0..count-1, else 0
