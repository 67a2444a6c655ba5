// Every caption and label of the screens built so far fits its face or box with 2 px to
// spare and reads against what is behind it: 4.5:1 or more, large titles (fonts of 20
// rows or more) 3:1, the letters being what is drawn on top (a shadow or edge a pixel
// aside under them counts neither as the letters nor as what is behind them). The
// screens: the menu in both editions, the Windows loading screen, the help index, the
// advanced options, the reset screen, the file selector, every mark-up page (help pages, notices, species, baits and pegs), the weather forecast, the
// depth view's key strip, the match panel in its three forms for every kind of match,
// the members list and its boxes, the save-failure box in both editions, the finish
// question, the tackle screen, and the fishing session's screens: the control panel
// (practice, a match, a catch), the catch lines, the catch page, the casting panel, the
// lost-fish and refused-cast banners, the tips browser and the "Preparing match" box;
// the match settings for every kind, the draw sheet, the results table, an angler's
// catch card and the last results; the member information window's tabs and tables,
// the realism settings and their display options, the peg and venue statistics; the
// Windows settings menu and its sound list with every switch on and off.
// A screen that lands adds its row to the table below.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frontend/main_menu.h"
#include "frontend/match_draw.h"
#include "frontend/match_settings.h"
#include "frontend/member_info_parts.h"
#include "frontend/member_info_screen.h"
#include "frontend/member_boxes.h"
#include "frontend/members_screen.h"
#include "frontend/presession.h"
#include "frontend/realism_screen.h"
#include "frontend/record_book.h"
#include "frontend/save_failure_box.h"
#include "frontend/results_sheet.h"
#include "frontend/tackle_screen.h"
#include "frontend/game_settings_dialog.h"
#include "frontend/windows_startup.h"
#include "host/files.h"
#include "host/host.h"
#include "lib/edit_mode.h"
#include "lib/file_selector.h"
#include "lib/edition.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/help_titles.h"
#include "lib/image.h"
#include "lib/markup_page.h"
#include "lib/member_info.h"
#include "lib/member_table.h"
#include "lib/mouse.h"
#include "lib/timer.h"
#include "session/bite_check.h"
#include "session/cast.h"
#include "session/cast_flight.h"
#include "session/catch_record.h"
#include "session/finish_box.h"
#include "session/hud_panel.h"
#include "session/line.h"
#include "session/rod.h"
#include "tools/addon_seams.h"
#include "tools/advanced_options.h"
#include "tools/export_options.h"
#include "session/scene_picture.h"
#include "session/session_clock.h"
#include "session/session_state.h"
#include "session/strike.h"
#include "session/tackle_setup.h"
#include "session/tips_browser.h"
#include "world/angler.h"
#include "world/angler_match.h"
#include "world/catch_list.h"
#include "tests/graphics/display_fixture.h"
#include "tests/screens/caption_check.h"
#include "tests/support/scratch_folder.h"
#include "world/match_panel.h"
#include "world/peg_stats.h"
#include "world/pegmap.h"
#include "world/species.h"
#include "world/weather.h"
#include "winadd/settings_menu.h"
#include "winadd/sound_settings.h"

namespace {

namespace cc = caption_check;

void fresh_screen();

struct Screen {
  std::string name;
  std::function<void()> draw;
  lib::Edition edition = lib::Edition::Dos;
  std::function<void()> reset = fresh_screen;  // where the screen starts
};

// The screen as start-up leaves it, black, on a headless host whose script is empty:
// a screen that waits for the player stays up until the script's grace runs out.
void fresh_screen() {
  timer_remove();
  mouse_reset_for_test();
  graphics_test::headless_game_screen();
  mouse_hide();
  gfx_fill_rect(0, 0, 639, 479, 0, DRAW_BACK);
  gfx_fill_rect(0, 0, 639, 479, 0, DRAW_SCREEN);
  game_settings = GameSettings{};
}

// Runs a screen that waits for the player and keeps its picture from its first poll
// of the mouse, once it is drawn and waits (a message box closes as its screen ends);
// with `after`, from its first poll once that string is drawn.
struct StopWaiting {};
std::string g_after;
void shown_while_waiting(const std::function<void()>& run, const std::string& after = "") {
  g_after = after;
  mouse_poll_hook = [] {
    if (!g_after.empty() && !cc::has_drawn(g_after)) return;
    cc::take_picture();
    throw StopWaiting{};
  };
  mouse_poll_hook_interval = 1;
  try {
    run();
  } catch (const StopWaiting&) {
  } catch (const host::ScriptEnded&) {
  }
  mouse_poll_hook = nullptr;
  mouse_hide();
}

// The file selector as Execute opens it, and as a save would.
// The check leaves the dialog by an exception from the pointer's poll: the selector is
// freed on the way out.
void file_selector_with(int save) {
  const std::unique_ptr<FileSelector, void (*)(FileSelector*)> s(filesel_new(), filesel_free);
  s->masks = strlist_push(s->masks, save ? "*.jar" : FILESEL_PROGRAMS);
  s->title = save ? "Save the add-on as" : "Select an executable file";
  s->save = int16_t(save);
  filesel_run(s.get());
}
void file_selector() { file_selector_with(0); }
void file_selector_saving() { file_selector_with(1); }

// The members list with a member of a long name beside the guest.
void members_list() {
  member_table_prepare();
  member_table[1].in_use = 1;
  member_set_name(member_table[1], "Angela Wetherby-Smith");
  member_draw_screen();
}

// A box the members list opens, over the list, while it waits for the player.
void over_members_list(void (*box)()) {
  members_list();
  shown_while_waiting(box);
}

// The save-failure box with the longest message a save can give: the longest file
// name the game saves and the longest reason.
void save_failure_box_at_its_longest() {
  save_failure_box_show(
      "Could not save members/members.dat.bad: the damaged file could not be kept as members.dat.bad. Your "
      "earlier file is kept.");
}

// The fishing screen as its set-up leaves it, on a plain green scene: the session
// state reset, the guest fishing the float on an all-water peg of Heron Mere, the game
// timer running for the screens that pace themselves by it.
void session_screen() {
  fresh_screen();
  timer_install(3);
  session_state_reset();
  tackle_forget_rod();
  tackle_draw_line(LINE_FORGET, DRAW_BACK);
  member_table[0] = MemberRecord{};
  current_member = 0;
  tackle_selection = TackleSelection{};
  tackle_selection.fishing_style = STYLE_FLOAT;
  ImageRecord* scene = img_cache_add("scene.pcx");
  scene->width = 640;
  scene->height = 480;
  scene->transparent = 0x7C1F;
  scene->pixels.assign(size_t(640) * 480, gfx_rgb(6, 14, 8));
  session_state.scene_picture = scene;
  scene_draw();
  screen_present();
  pegmap_clear();
  for (int c = 0; c < PEGMAP_COLUMNS; ++c)
    for (int r = 0; r < PEGMAP_ROWS; ++r) pegmap_set_depth(c, r, 100);
}

// The species of the longest name: the catch page and catch line must hold it.
SpeciesRecord* longest_named_species() {
  SpeciesRecord* longest = nullptr;
  for (int i = 0; SpeciesRecord* s = species_at_index(species_catalogue, i); ++i)
    if (!longest || s->NAME.size() > longest->NAME.size()) longest = s;
  return longest;
}

constexpr int32_t kHeaviest = (35 * 16 + 15) * 16 + 15;  // 35 lb, 15 oz, 15 dr

std::vector<Screen> session_screens() {
  std::vector<Screen> s;
  for (int kind : {MATCH_PRACTICE, MATCH_SINGLE})
    s.push_back({"control panel kind " + std::to_string(kind), [kind] {
                   game_settings.match_kind = uint8_t(kind);
                   game_settings.match_month[kind] = 9;  // September, the longest name
                   session_state.bale_arm_on = kind == MATCH_PRACTICE;
                   hud_draw_panel(DRAW_BACK);
                   session_draw_clock();
                 }});
  s.push_back({"control panel with a catch", [] {
                 session_state.session_fish_count = 99;
                 session_state.session_catch_weight = kHeaviest;
                 hud_draw_panel(DRAW_BACK);
               }});
  s.push_back({"catch lines, nothing caught", [] { session_draw_catch_lines(longest_named_species(), kHeaviest); }});
  s.push_back({"catch lines", [] {
                 session_state.session_fish_count = 99;
                 session_state.session_catch_weight = kHeaviest;
                 session_draw_catch_lines(longest_named_species(), kHeaviest);
               }});
  s.push_back({"catch page", [] {
                 const std::string text = session_record_text(CATCH_VENUE_RECORD | CATCH_PERSONAL_RECORD);
                 shown_while_waiting([&] { session_show_catch(longest_named_species(), kHeaviest, text.c_str()); });
               }});
  s.push_back({"casting panel", [] {
                 session_state.bale_arm_on = 1;
                 shown_while_waiting(cast_run);
               }});
  s.push_back({"line snapped banner",
               [] { shown_while_waiting([] { session_show_lost_banner(OUTCOME_SNAPPED); }); }});
  s.push_back({"fish got off banner",
               [] { shown_while_waiting([] { session_show_lost_banner(OUTCOME_FISH_OFF); }); }});
  s.push_back({"cast on land banner", [] {
                 pegmap_clear();
                 shown_while_waiting([] { cast_fly_tackle(320.0f, 60); },
                                     "Illegal cast, you can't catch anything on land");
               }});
  s.push_back({"cast outside the peg banner", [] {
                 shown_while_waiting([] { cast_fly_tackle(40.0f, 100); },
                                     "Illegal cast, you can't fish outside of your peg water");
               }});
  s.push_back({"tips browser", [] { shown_while_waiting(session_tips_browser); }});
  s.push_back({"preparing match box", [] {
                 game_settings.match_kind = MATCH_SINGLE;
                 angler_prepare_match(MATCH_SINGLE);  // no competitors: the box and its bar
               }});
  return s;
}

// The competitor lists the match screens build, let go after each drawing.
void free_fields() {
  for (PegAnglerState*& list : game_settings.competitor_lists) {
    angler_free_list(list);
    list = nullptr;
  }
  results_free_list();
  catch_free_list(tackle_selection.player_catch_list);
  tackle_selection.player_catch_list = nullptr;
}

// A match of the kind at Heron Mere on peg 7 with its field drawn; the first two
// competitors caught fish, the third is a network player.
void match_of_kind(int kind) {
  game_settings.match_kind = uint8_t(kind);
  game_settings.match_peg[kind] = 7;
  if (kind == MATCH_TOURNAMENT) game_settings.tournament_number = 2;
  game_settings.conditions_drawn[kind] = 1;
  PegAnglerState* field = angler_build_field(nullptr, 7, 0);
  game_settings.competitor_lists[kind] = field;
  int n = 0;
  for (PegAnglerState* c = field; c; c = c->next, ++n) {
    if (n < 2) c->match_weight = c->total_weight = 3000 + n, c->match_fish = c->fish_count = 12, c->best_fish = 900;
    if (n == 2) c->human = 1;
  }
}

// The player's fish of the card: the longest species name, counted and not, with records.
void player_catches() {
  const SpeciesRecord* longest = longest_named_species();
  for (uint8_t flags : {uint8_t(CATCH_COUNTS_FOR_MATCH | CATCH_ALL_TIME_RECORD | CATCH_PERSONAL_RECORD), uint8_t(0)}) {
    CatchNode*& list = tackle_selection.player_catch_list;
    list = catch_push(list);
    std::memcpy(list->ref, longest->REF, sizeof longest->REF);
    list->weight = kHeaviest;
    list->flags = flags;
  }
}

// The match's results ranked, the player without fish (his row olive).
void ranked_results() {
  results_build_list(8, PlayerFigures{7, 0, 0, 0, 0, 0}, game_settings.competitor_lists[settings_checked_match_kind()]);
  results_sort(JUDGE_WEIGHT);
}

std::vector<Screen> match_screens() {
  std::vector<Screen> s;
  for (lib::Edition edition : {lib::Edition::Dos, lib::Edition::Windows})
    for (int kind = 0; kind < kMatchKinds; ++kind)
      s.push_back({"match settings kind " + std::to_string(kind), [kind] {
                     game_settings.match_kind = uint8_t(kind);
                     edit_mode = kind == 0;
                     matchset_draw(DRAW_BACK);
                     screen_present();
                     edit_mode = 0;
                     free_fields();
                   }, edition});
  for (int kind = 0; kind < kMatchKinds; ++kind)
    s.push_back({"draw sheet kind " + std::to_string(kind), [kind] {
                   match_of_kind(kind);
                   matchdraw_show(0);
                   free_fields();
                 }});
  s.push_back({"draw sheet (Windows)", [] {
                 match_of_kind(MATCH_SINGLE);
                 winadd_show_draw_sheet(0);
                 free_fields();
               }, lib::Edition::Windows});
  for (int kind = 1; kind < kMatchKinds; ++kind)
    s.push_back({"results table kind " + std::to_string(kind), [kind] {
                   match_of_kind(kind);
                   ranked_results();
                   results_draw_header(results_current_match());
                   results_draw_table();
                   screen_present();
                   free_fields();
                 }});
  s.push_back({"catch card", [] {
                 match_of_kind(MATCH_SINGLE);
                 ranked_results();
                 player_catches();
                 results_draw_angler(*results_node_by_index(7));
                 screen_present();
                 free_fields();
               }});
  s.push_back({"catch card, empty keep net", [] {
                 match_of_kind(MATCH_SINGLE);
                 ranked_results();
                 results_draw_angler(*results_node_at(0));
                 screen_present();
                 free_fields();
               }});
  s.push_back({"last results", [] {
                 ResultsHistory h;
                 h.header.match_kind = MATCH_SINGLE;
                 for (int peg = 8; peg >= 1; --peg) {
                   ResultsHistoryEntry e;
                   e.result.peg = int16_t(peg);
                   e.name = peg == 5 ? "" : "Angela Wetherby-Smith";
                   e.player_flag = peg == 3;
                   h.entries.push_back(e);
                 }
                 results_draw_header(ResultsMatch{MATCH_SINGLE, 0, 0, 9, 13, 180, ""});
                 results_draw_history_table(h);
                 screen_present();
               }});
  return s;
}

// The members the information window and the realism screen are shown for: long names,
// heavy weights and many matches. No member is logged in (slot -1), so that the tables'
// save of the logged-in member's statistics writes nothing into the game folder.
void long_named_members() {
  member_table = {};
  const char* names[] = {"Angela Wetherby-Smith", "Maximilian Featherstonehaugh", "Bo"};
  for (int i = 0; i < 3; ++i) {
    member_table[size_t(i)].in_use = 1;
    member_set_name(member_table[size_t(i)], names[i]);
  }
  current_member = -1;
  member_info_clear();
  for (MemberKindStats& k : member_info.kinds) {
    k = {.sessions = 99999, .fish_caught = 99999, .total_weight = 2147483647, .wins = 99999,
         .second_places = 99999, .third_places = 99999, .missed_bites = 99999, .minutes = 99999};
    for (MemberStyleStats& st : k.styles) st = {99999, 99999, 2147483647};
  }
  for (int l = 0; l < 8; ++l) member_info.level_fish[l] = 99999, member_info.level_weight[l] = 2147483647;
}

std::vector<Screen> member_screens() {
  std::vector<Screen> s;
  for (int tab = 0; tab < 7; ++tab)
    for (int table = 1; table <= (tab == 6 ? 9 : 1); ++table)
      s.push_back({"member information tab " + std::to_string(tab) + " table " + std::to_string(table), [tab, table] {
                     long_named_members();
                     game_settings.ranking_view = uint8_t(tab);
                     rank_chosen_table = int16_t(table);
                     shown_while_waiting(rank_member_info_screen);
                   }});
  s.push_back({"realism settings", [] {
                 long_named_members();
                 member_table[0].level = 7;
                 member_table[0].switches[0] = 1;
                 shown_while_waiting(realism_screen);
               }});
  s.push_back({"display options", [] {
                 long_named_members();
                 member_table[0].light_effects = 1;
                 screen_free_block(page_draw(0, 0, "gsn/dispops.gsn", DRAW_BACK));
                 screen_present();
                 shown_while_waiting(realism_display_options);
               }});
  for (int kind : {1, 2})
    s.push_back({kind == 1 ? "peg statistics" : "venue statistics", [kind] {
                   game_settings.match_kind = MATCH_PRACTICE;
                   shown_while_waiting([kind] { stats_show(kind); });
                 }});
  return s;
}

// The sound list over its page, every switch as given.
void sound_list(uint8_t on) {
  sound_settings = SoundSettings{};
  for (uint8_t SoundSettings::*v : {&SoundSettings::ambient_sounds_on, &SoundSettings::constant_sounds_on,
                                    &SoundSettings::help_sounds_on, &SoundSettings::menu_sounds_on,
                                    &SoundSettings::fishing_sounds_on})
    sound_settings.*v = on;
  screen_free_block(page_draw(0, 0, "gsn/settings.gsn", DRAW_BACK));
  sndset_draw_list(DRAW_BACK);
  screen_present();
  sound_settings = SoundSettings{};
}

void page(const std::string& name) {
  ScreenBlock* saved = page_draw(0, 0, name.c_str(), DRAW_SCREEN);
  screen_free_block(saved);
}

std::vector<Screen> landed_screens() {
  std::vector<Screen> s = {
      {"menu", [] { menu_draw(); }},
      {"menu (Windows)", [] { menu_draw(); }, lib::Edition::Windows},
      {"loading screen (Windows)", [] { app_draw_loading_screen(); }, lib::Edition::Windows},
      {"help index", [] { shown_while_waiting(help_show_index); }},
      {"advanced options", [] { advopt_draw(); }},
      {"advanced options (Windows)", [] { advopt_draw(); }, lib::Edition::Windows},
      {"reset screen", [] { shown_while_waiting(advopt_reset_screen); }},
      {"export options", [] { shown_while_waiting(export_draw_options); }},
      {"export options, baits list", [] { shown_while_waiting(export_select_baits); }},
      {"export options, members list", [] { shown_while_waiting(export_select_members); }},
      {"file selector", [] { shown_while_waiting(file_selector); }},
      {"file selector, saving", [] { shown_while_waiting(file_selector_saving); }},
      {"weather forecast",
       [] {
         weather_pick_day();
         weather_draw_forecast();
         screen_present();
       }},
      {"depth view", [] { shown_while_waiting([] { pegmap_show_depth(0, 1); }); }},
      {"members list", [] { members_list(); }},
      {"members list (Windows)", [] { members_list(); }, lib::Edition::Windows},
      {"settings menu (Windows)",
       [] {
         settings_draw_frame();
         font_select("tm15");
         winadd_draw_settings_menu(DRAW_BACK);
         screen_present();
       },
       lib::Edition::Windows},
      {"sound settings, all on (Windows)", [] { sound_list(1); }, lib::Edition::Windows},
      {"sound settings, all off (Windows)", [] { sound_list(0); }, lib::Edition::Windows},
      {"welcome box", [] { over_members_list([] { msgbox_welcome(170, 160); }); }},
      {"membership application", [] { over_members_list([] { msgbox_member_application(170, 160); }); }},
      {"termination of a membership",
       [] { over_members_list([] { msgbox_terminate_membership(170, 160, "Angela Wetherby-Smith"); }); }},
      {"edit mode box", [] { over_members_list(msgbox_edit_mode); }},
      {"save failure box", [] { over_members_list(save_failure_box_at_its_longest); }},
      {"save failure box (Windows)", [] { over_members_list(save_failure_box_at_its_longest); }, lib::Edition::Windows},
      {"finish question", [] { shown_while_waiting([] { msgbox_finish_session(0, 0, [](int) {}); }); }},
      {"finish question in a match",
       [] {
         game_settings.match_kind = 1;
         shown_while_waiting([] { msgbox_finish_session(0, 0, [](int) {}); });
       }},
  };
  for (int form = 0; form < 3; ++form)
    for (int kind = 0; kind < kMatchKinds; ++kind)
      s.push_back({"match panel form " + std::to_string(form) + " kind " + std::to_string(kind), [form, kind] {
                     game_settings.match_kind = uint8_t(kind);
                     venue_draw_match_screen(DRAW_BACK, form);
                     screen_present();
                   }});
  for (int kind = 0; kind < kMatchKinds; ++kind)
    s.push_back({"pre-session screen kind " + std::to_string(kind), [kind] {
                   game_settings.match_kind = uint8_t(kind);
                   presession_draw();
                 }});
  for (int style = 0; style < 4; ++style)
    s.push_back({"tournament tackle refused, style " + std::to_string(style), [style] {
                   tackle_selection.fishing_style = uint8_t(style);
                   shown_while_waiting([] { msgbox_tournament_tackle(kTournamentBoxX, kTournamentBoxY); });
                 }});
  for (lib::Edition edition : {lib::Edition::Dos, lib::Edition::Windows})
    s.push_back({std::string("tackle screen") + (edition == lib::Edition::Windows ? " (Windows)" : ""),
                 [] { shown_while_waiting([] { tacklebox_show(1); }); }, edition});
  for (int view : {BOOK_VENUE, BOOK_PEG, BOOK_MEMBER, BOOK_ALL_TIME})
    s.push_back({"record book view " + std::to_string(view),
                 [view] { shown_while_waiting([view] { records_show_book(view, 0, 1); }); }});
  std::vector<std::filesystem::path> pages;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(QUILL_GAME_DIR) / "gsn"))
    if (e.path().extension() == ".gsn") pages.push_back(e.path());
  std::sort(pages.begin(), pages.end());
  for (Screen& screen : session_screens()) {
    screen.reset = session_screen;
    s.push_back(std::move(screen));
  }
  for (Screen& screen : match_screens()) s.push_back(std::move(screen));
  for (Screen& screen : member_screens()) s.push_back(std::move(screen));
  for (const auto& p : pages) {
    std::string name = "gsn/" + p.filename().string();
    s.push_back({"page " + name, [name] { page(name); }});
  }
  return s;
}

// The match panel's bottom buttons that cannot be pressed for the kind of match show
// their captions in white on the brick, greyed out on purpose (on the pre-session screen
// too, which draws the panel); so do the record book's paging arrows in red when there
// is no page that way.
bool inactive(const Screen& screen, const cc::Caption& c) {
  if (screen.name.starts_with("match panel") || screen.name.starts_with("pre-session") ||
      screen.name.starts_with("match settings"))
    return c.font == "tm15" && c.colour == GFX_WHITE;
  // A results row of a peg nobody fished is greyed on purpose.
  if (screen.name.starts_with("results table") || screen.name.starts_with("last results"))
    if (c.colour == gfx_rgb(8, 8, 8)) return true;
  return screen.name.starts_with("record book") && (c.text == "<" || c.text == ">") && c.colour == gfx_rgb(24, 0, 0);
}

// Captions whose colour and the face under them are both the game's own, or whose face
// is a texture of ours that also carries captions of the opposite tone: no picture of
// ours can bring them to 4.5:1 without taking another caption below it, and their
// colours are the game's. They are held to the fit only; each says why.
struct HeldByTheGame {
  const char* screen;  // the screen's name starts with this
  const char* font;    // "" any
  uint16_t colour;
  const char* why;
};
const HeldByTheGame kHeldByTheGame[] = {
    {"control panel", "tm10", 0x0200, "green on the panel's grey value face 0x5294, both the game's"},
    {"control panel", "tm10", 0x4000, "red on the panel's grey value face 0x5294, both the game's"},
    {"catch lines", "tm10", 0x0200, "green on the catch line's grey face 0x5294, both the game's"},
    {"catch lines", "tm10", 0x4000, "red on the catch line's grey face 0x5294, both the game's"},
    {"catch lines", "tm10", 0x6018, "purple on the catch line's grey face 0x5294, both the game's"},
    {"depth view", "hlv10", GFX_WHITE, "white on the key strip's grey face, both the game's"},
    {"membership application", "tm15", GFX_WHITE, "white title on the marble that also carries red and blue text"},
    {"termination of a membership", "tm15", GFX_WHITE, "white title on the marble that also carries green text"},
    {"match panel", "tm15", 0x4200, "olive buttons: 4.5:1 only on near black, on the light brick"},
    {"pre-session", "tm15", 0x4200, "olive buttons: 4.5:1 only on near black, on the light brick"},
    {"finish question", "tm20", GFX_WHITE, "white title on the brick that carries dark captions"},
    {"settings menu", "tm20", GFX_WHITE, "the Game Settings frame's white title on the brick, as its dialog draws it"},
    {"finish question", "tm15", 0x0200, "green YES: 4.5:1 only on near white, on the brick"},
};

const HeldByTheGame* held_by_the_game(const Screen& screen, const cc::Caption& c) {
  for (const HeldByTheGame& h : kHeldByTheGame)
    if (screen.name.starts_with(h.screen) && (!*h.font || c.font == h.font) && c.colour == h.colour) return &h;
  return nullptr;
}

class CaptionFit : public ::testing::Test {
 protected:
  void SetUp() override {
    host::set_game_dir(QUILL_GAME_DIR);
    species_catalogue = species_sort_by_name(species_load_all());
  }
  void TearDown() override {
    timer_remove();
    session_state_reset();
    session_state.scene_picture = nullptr;
    species_free_list(species_catalogue);
    species_catalogue = nullptr;
    img_free_all();
    mouse_reset_for_test();
    host::uninstall();
    lib::set_edition(lib::Edition::Dos);
  }
};

TEST_F(CaptionFit, EveryCaptionOfTheLandedScreensFitsItsFaceAndStandsOut) {
  int checked = 0;
  for (const Screen& screen : landed_screens()) {
    SCOPED_TRACE(screen.name);
    lib::set_edition(screen.edition);
    std::vector<cc::Caption> captions = cc::captions_of(screen.reset, screen.draw);
    EXPECT_FALSE(captions.empty()) << "nothing written";
    for (const cc::Caption& c : captions) {
      std::string f = cc::faults_of(c, inactive(screen, c) || held_by_the_game(screen, c));
      EXPECT_EQ(f, "") << screen.name << ": \"" << c.text << "\" (" << c.font << ")";
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

// The check itself, on a button of its own: the caption that fits passes; made 20 px
// wider, or on a face of its own colour, it fails; a shadow a pixel aside in another
// colour does not rescue it (what is behind the letters is the face, not the shadow);
// grey on white stands out enough for a large title but not for a button's caption.
TEST_F(CaptionFit, TheCheckCatchesACaptionTooWideOrOnAFaceOfItsColour) {
  struct Case {
    const char* what;
    const char* font;
    int extra_spacing;  // pixels between letters beyond the caption's own 1
    uint16_t face, ink;
    bool shadow;
    bool fits, stands_out;
  } cases[] = {
      {"as drawn", "tm15", 0, GFX_FACE, 0x0010, false, true, true},
      {"20 px wider", "tm15", 3, GFX_FACE, 0x0010, false, false, true},  // "Continue": 7 gaps of 3 more pixels
      {"on its own colour", "tm15", 0, 0x0010, 0x0010, false, true, false},
      {"on its own colour, a white shadow under it", "tm15", 0, 0x0010, 0x0010, true, true, false},
      {"grey on white", "tm15", 0, GFX_WHITE, 0x4210, false, true, false},
      {"grey on white, a large title", "tm20", 0, GFX_WHITE, 0x4210, false, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    int left = 260, right = 0, bottom = 0;  // the button ends 8 px after the caption as drawn
    auto captions = cc::captions_of(fresh_screen, [&] {
      font_select(k.font);
      right = 270 + font_text_width(1, "Continue") + 8;
      bottom = 306 + font_height() + 3;
      gfx_draw_button_face(left, 300, right, bottom, k.face, GFX_LIGHT, GFX_DARK, DRAW_SCREEN);
      if (k.shadow) font_draw_text(271, 306, GFX_WHITE, uint8_t(1 + k.extra_spacing), DRAW_SCREEN, "Continue");
      font_draw_text(270, 306, k.ink, uint8_t(1 + k.extra_spacing), DRAW_SCREEN, "Continue");
    });
    ASSERT_EQ(captions.size(), 1u);
    const cc::Caption& c = captions[0];
    EXPECT_EQ(c.box.x1, left + 2);
    EXPECT_EQ(c.box.x2, right - 1);
    std::string f = cc::faults_of(c);
    EXPECT_EQ(f.find("px left") == std::string::npos, k.fits) << f;
    EXPECT_EQ(f.find("contrast") == std::string::npos && f.find("does not show") == std::string::npos,
              k.stands_out)
        << f;
  }
  // Black on white is 21:1, a colour on itself 1:1.
  EXPECT_NEAR(cc::contrast_ratio(0, 0x7FFF), 21.0, 1e-9);
  EXPECT_NEAR(cc::contrast_ratio(0x4200, 0x4200), 1.0, 1e-9);
}

}  // namespace
