/*
 * Opens the peg editor: it switches to an 800 by 600 display mode, loads the peg's picture and
 * water map, and lets the user paint depth bands, bed features or flow speed and direction onto a
 * grid of 5-pixel cells over the picture. pegmap_run_editor runs the whole visit, and Editing
 * holds the file names and a snapshot of the map as read. The pegedit_ globals hold the tool state
 * that the panel drawing, the list clicks and pegedit_edit_cell all share; pegmap_run_editor does
 * not reset them, so they carry over from one opening to the next. Cell edits draw straight to the
 * screen, while a change of view redraws the whole map into the back buffer and presents it. The
 * map is written once, on CLOSE or when the window closes, and only if a cell differs from the
 * snapshot.
 */
#include "frontend/peg_editor.h"

#include <cstring>
#include <string>
#include <vector>

#include "frontend/save_on_close.h"
#include "frontend/startup_layers.h"
#include "frontend/startup_video.h"
#include "host/files.h"
#include "lib/dos/vbe.h"
#include "lib/font.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/keyboard.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "lib/report.h"
#include "lib/rnd.h"
#include "lib/startup_options.h"
#include "world/pegmap.h"
#include "world/venue.h"

// When 1, a map click applies the tool along a run of the clicked row (fill_run) instead of to one
// cell; the X Fill button toggles it.
int16_t pegedit_fill = 0;
// One of VIEW_DEPTH, VIEW_FEATURES or VIEW_FLOW: what the map shows and what the right-hand list
// edits. The default branches treat any larger value as flow.
uint16_t pegedit_view = 0;
// The chosen depth list row: 0 to 20 paints a band of 12 depth units, and kLandRow (21) paints
// land, which is depth 0.
int16_t pegedit_depth_row = 0;
int16_t pegedit_feature = 0;
// Flow direction 0 to 7, in the order of the first eight kFlowCaptions; it is only used while the
// speed is not 0.
int16_t pegedit_direction = 0;
// Flow speed 0 to 3 (Still to Fast), shown in list rows 8 + speed.
uint16_t pegedit_speed = 0;
// When non-zero, the feature tool clears the chosen feature instead of setting it.
int16_t pegedit_erase = 0;

namespace {

// Raw pixel values that go straight to the gfx calls, unlike the gfx_rgb colours used elsewhere.
constexpr uint16_t kBackground = 0x6318, kFace = 0x5AD6, kLight = 0x739C, kDark = 0x318C;
constexpr uint16_t kSelectLight = 0x2000, kSelectDark = 0x7C00;
constexpr uint16_t kFeatureMark = 0x6000, kShowAllMark = 0x6300, kWhite = 0x7FFF;
// Indexed by flow speed; a still cell (speed 0) is painted white.
constexpr uint16_t kSpeedColour[4] = {kWhite, 0x0108, 0x0210, 0x0318};
constexpr int kLandRow = 21;
// The picture's top-left corner. A click at x is mapped to column (x - kMapX) / 5, so x from 80 to
// 84 is column 0.
constexpr int kMapX = 80, kMapY = 35;

enum View { VIEW_DEPTH = 0, VIEW_FEATURES = 1, VIEW_FLOW = 2 };

// What the open editor works on.
struct Editing {
  int venue = 0, peg = 0;
  std::string data, pic;      // the peg's map file and picture
  bool map_file = false;      // data names a map we may read and write
  std::vector<PegMapCell> as_read;  // the map as opened: saved only when it differs
  bool saved = true;          // a closed window's save has nothing more to do
};
// Replaced by a fresh Editing each time pegmap_run_editor opens.
Editing editing;

constexpr const char* kFeatureCaptions[14] = {"Sand",  "Mud",   "Weed",  "Reeds", "Rock",     "Close in", "Overhang",
                                              "Clear", "Murky", "Lilly", "Roots", "Snag",     "ERASE",    "Show all"};
constexpr int kFeatureCaptionY[14] = {40, 64, 88, 112, 136, 160, 183, 207, 231, 255, 279, 303, 328, 353};
constexpr const char* kFlowCaptions[12] = {"Flow N", "Flow NE", "Flow E", "Flow SE", "Flow S", "Flow SW",
                                           "Flow W", "Flow NW", "Still",  "Slow",    "Medium", "Fast"};

// Column c starts at 79 + 5c, for example column 3 at 94, which is one pixel left of the picture's
// own column for that cell.
int cell_x(int c) { return 79 + 5 * c; }
int cell_y(int r) { return 35 + 5 * r; }
// Depths 0 to 11 are band 0, 12 to 23 band 1, and so on; depth 30 is band 2. Land (0) also falls
// in band 0, so callers test for depth 0 first.
int band_of(int depth) { return depth / 12; }

void fill_cell(int c, int r, uint16_t colour, DrawTarget target) {
  gfx_fill_rect(cell_x(c), cell_y(r), cell_x(c) + 4, cell_y(r) + 4, colour, target);
}
// Flow marks leave the cell's last column to the arrow's neighbour.
void fill_flow_cell(int c, int r, uint16_t colour, DrawTarget target) {
  gfx_fill_rect(cell_x(c), cell_y(r), cell_x(c) + 3, cell_y(r) + 4, colour, target);
}

// Row i spans y from 35 + 24i to 55 + 24i; row 2, for example, spans 83 to 103.
int list_row_top(int i) { return 35 + 24 * i; }
bool list_row_hit(int i, int x, int y) { return 725 <= x && x <= 790 && list_row_top(i) <= y && y <= 55 + 24 * i; }

void list_row_face(int i, DrawTarget target) {
  gfx_draw_button_face(725, list_row_top(i), 790, 55 + 24 * i, kFace, kLight, kDark, target);
}
void list_row_bevel(int i, bool selected, DrawTarget target) {
  gfx_draw_bevel(725, list_row_top(i), 790, 55 + 24 * i, selected ? kSelectLight : kLight,
                 selected ? kSelectDark : kDark, target);
}

void draw_panels_on_screen() {
  PointerHidden hidden;
  pegedit_draw_panels(DRAW_SCREEN);
}

// --------------------------------------------------------------- the tools

// One cell's depth tool; true when it changed.
bool depth_cell(int c, int r, int row) {
  // Because it returns false on cells that already match, a held button passing over the same cell
  // again does not redraw it.
  const int depth = pegmap_depth(c, r);
  if (row == kLandRow) {
    if (depth == 0) return false;
    pegmap_set_depth(c, r, 0);
    fill_cell(c, r, kWhite, DRAW_SCREEN);
    return true;
  }
  if (depth != 0 && band_of(depth) == row) return false;
  // The band's interior, never 0, so a painted cell never reads as land: row 3 gives 37 to 47, and
  // band_of of either end is 3.
  const int d = rnd_int(12 * row + 1, 12 * row + 11);
  pegmap_set_depth(c, r, d);
  fill_cell(c, r, pegedit_band_colour(band_of(d)), DRAW_SCREEN);
  return true;
}

bool feature_cell(int c, int r) {
  const int k = pegedit_feature;
  if (pegedit_erase) {
    if (!pegmap_has_feature(c, r, k)) return false;
    pegmap_clear_feature(c, r, k);
    fill_cell(c, r, kWhite, DRAW_SCREEN);
    return true;
  }
  if (pegmap_has_feature(c, r, k)) return false;
  pegmap_set_feature(c, r, k);
  fill_cell(c, r, kFeatureMark, DRAW_SCREEN);
  return true;
}

bool flow_cell(int c, int r) {
  const int s = pegedit_speed, d = pegedit_direction;
  // Unchanged means the same speed and, for a moving cell, the same direction; the direction of a
  // still cell is not compared.
  if (pegmap_flow_speed(c, r) == s && (s == 0 || pegmap_flow_direction(c, r) == d)) return false;
  pegmap_set_flow_speed(c, r, s);
  // Setting speed 0 leaves the cell's stored direction as it was.
  if (s != 0) pegmap_set_flow_direction(c, r, d);
  fill_flow_cell(c, r, kSpeedColour[s & 3], DRAW_SCREEN);
  pegedit_draw_flow_arrow(c, r, d, DRAW_SCREEN);
  return true;
}

// Applies `edit` along a row from column c: rightwards, then leftwards from c - 1, each
// way while `in_run` holds for the cell as it was before the edit.
template <typename InRun, typename Edit>
void fill_run(int c, InRun in_run, Edit edit) {
  // Stops at the first cell outside the run. For example, with cells 3 to 7 in the run and a click
  // at 5, it edits 5, 6, 7 and then 4, 3; each cell is tested before it is edited.
  for (int x = c; x < PEGMAP_COLUMNS && in_run(x); ++x) edit(x);
  for (int x = c - 1; x >= 0 && in_run(x); --x) edit(x);
}

// --------------------------------------------------------------- opening and closing

bool set_editor_mode() {
  // Returns on the first combination that gives VBE_SET, out of the four tried.
  StartupLayers& layers = startup_layers();
  // 16-bit colour first, then 15-bit; the linear frame buffer first, then banked.
  for (int banked : {0, 1})
    for (int mode : {0x114, 0x113})
      if (layers.vbe_set_mode(mode, banked) == VBE_SET) return true;
  return false;
}

// Undoes the editor's mode: the back buffer is freed before the mode change and allocated again in
// the game's mode, and the mouse is set up again for that mode.
void back_to_game_mode() {
  mouse_hide();
  screen_free_back_buffer();
  app_set_video_mode(startup_options.hardware_test, startup_options.vbe_banked);
  mouse_init();
  mouse_show();
  screen_alloc_back_buffer();
}

bool map_changed() {
  // Compares the live map byte by byte with the snapshot taken when the map was opened.
  return std::memcmp(editing.as_read.data(), peg_water_map, sizeof peg_water_map) != 0;
}

// Writes the map when a cell changed. The file's name goes at the top left of the
// screen as it is written; a failed write says so in red under it until a click.
void save_map(bool may_wait) {
  // The saved flag makes this run only once, whichever comes first: the path after the loop or the
  // window-close handler.
  if (editing.saved) return;
  editing.saved = true;
  // A data file that is not a map, or a map with no change, is marked saved and nothing is
  // written.
  if (!editing.map_file || !map_changed()) return;
  PointerHidden hidden;
  font_select("sys16");
  font_draw_text(0, 0, 0, 1, DRAW_SCREEN, editing.data.c_str());
  if (pegmap_save_file(editing.data.c_str())) return;
  report_file_problem(editing.data, "cannot be written: the peg's map is not saved");
  // The close handler passes false, so it never waits for a click.
  if (!may_wait) return;
  font_draw_text(0, 16, gfx_rgb(31, 0, 0), 1, DRAW_SCREEN, "Map not saved");
  mouse_show();
  do mouse_poll();
  while (!mouse_left_down);
  mouse_wait_release();
}

// The window closed inside the editor: the map is saved as CLOSE would save it.
void save_on_close() { save_map(false); }

}  // namespace

void pegmap_run_editor(int venue, int peg) {
  editing = Editing{};
  editing.venue = venue;
  editing.peg = peg;
  mouse_hide();
  // Freed before the mode is set, and allocated again after it for the new mode's size.
  screen_free_back_buffer();
  // With no mode available, the editor reports the problem and puts the game's mode back before
  // returning.
  if (!set_editor_mode()) {
    report_file_problem("peg editor", "no 800 by 600 video mode: the editor cannot open");
    back_to_game_mode();
    return;
  }
  mouse_init();
  screen_alloc_back_buffer();

  // When a key is missing these defaults apply; a placeholder name is not reported as a bad map.
  editing.data = venue_get_peg_key(peg, venue, "data", "<None>");
  editing.pic = venue_get_peg_key(peg, venue, "pic", "<none>");
  editing.map_file = pegmap_data_is_map(editing.data.c_str(), editing.pic.c_str());
  // Cleared first, so a data file that is not a map leaves an empty grid, which save_map never
  // writes because map_file is false.
  pegmap_clear();
  if (editing.map_file)
    pegmap_load_file(editing.data.c_str());
  else if (!host::is_placeholder_name(editing.data))
    report_file_problem(editing.data, "is not a water map: the peg editor leaves it alone");
  // Taken after loading, so only edits made in the editor count as changes.
  editing.as_read.assign(peg_water_map, peg_water_map + PEGMAP_COLUMNS * PEGMAP_ROWS);
  // Arms save_map; until now there is nothing to save.
  editing.saved = false;
  {
    // While keep is in scope, closing the window saves the map; after this block the handler is
    // gone.
    SaveOnClose keep(save_on_close);
    // If the picture cannot be loaded the loop never runs, and save_map then finds the map
    // unchanged.
    if (img_load(editing.pic.c_str())) {
      pegedit_draw_screen();
      pegedit_loop();
      img_free(editing.pic.c_str());
    }
    save_map(true);
  }
  back_to_game_mode();
}

// --------------------------------------------------------------- drawing

void pegedit_draw_screen() {
  gfx_fill_rect(0, 0, 799, 599, kBackground, DRAW_BACK);
  font_select("tm26");
  font_draw_text(200, 1, 0x6000, 1, DRAW_BACK, "SPECIAL PEG EDIT SECTION");
  font_draw_text(201, 2, 0x4000, 1, DRAW_BACK, "SPECIAL PEG EDIT SECTION");
  gfx_draw_button_face(730, 0, 790, 20, kFace, kLight, kDark, DRAW_BACK);
  pegedit_draw_panels(DRAW_BACK);
  font_select("sys16b");
  font_draw_text(742, 3, 0, 1, DRAW_BACK, "CLOSE");
  pegedit_draw_map();
}

void pegedit_draw_map() {
  cursor_set("busy");
  // The first column's marks start a pixel left of the picture: that column is cleared
  // so no mark of another view stays there.
  screen_vline(kMapX - 1, kMapY, kMapY + 5 * PEGMAP_ROWS - 1, kBackground, DRAW_BACK);
  img_draw(kMapX, kMapY, IMG_SKIP_TRANSPARENT, editing.pic.c_str(), DRAW_BACK);
  for (int c = 0; c < PEGMAP_COLUMNS; ++c) {
    for (int r = 0; r < PEGMAP_ROWS; ++r) {
      const PegMapCell* cell = pegmap_cell(c, r);
      switch (pegedit_view) {
        case VIEW_DEPTH:
          // Cells whose byte 3 is 0 are land and show the bare picture.
          if (cell->bytes[3] > 0) fill_cell(c, r, pegedit_band_colour(band_of(cell->bytes[3])), DRAW_BACK);
          break;
        case VIEW_FEATURES:
          if (pegmap_cell_has_feature(cell, pegedit_feature)) fill_cell(c, r, kFeatureMark, DRAW_BACK);
          break;
        default: {
          const int s = pegmap_cell_flow_speed(cell);
          if (s == 0) break;
          // Flow view marks only moving cells, each with its speed colour and an arrow.
          fill_flow_cell(c, r, kSpeedColour[s], DRAW_BACK);
          pegedit_draw_flow_arrow(c, r, pegmap_cell_flow_direction(cell), DRAW_BACK);
          break;
        }
      }
    }
  }
  cursor_set("mscur1");
  PointerHidden hidden;
  screen_present();
}

void pegedit_draw_panels(DrawTarget target) {
  font_select("sys16");
  struct Left {
    int y1;
    int caption_x, caption_y;
    const char* caption;
  };
  const Left buttons[4] = {{60, 26, 63, "X Fill"}, {84, 24, 87, "Depth"}, {108, 15, 111, "Features"}, {132, 26, 135, "Flow"}};
  for (const Left& b : buttons) {
    gfx_draw_button_face(10, b.y1, 70, b.y1 + 20, kFace, kLight, kDark, target);
    font_draw_text(b.caption_x, b.caption_y, 0, 1, target, b.caption);
  }
  if (pegedit_fill == 1) font_draw_text(27, 63, 0x0100, 1, target, "X Fill");
  // Marks the current view by drawing its caption again one pixel right in another colour;
  // buttons[0] is X Fill, so the view's button is buttons[1 + view].
  if (pegedit_view <= VIEW_FLOW) {
    const Left& v = buttons[1 + pegedit_view];
    font_draw_text(v.caption_x + 1, v.caption_y, 0x0010, 1, target, v.caption);
  }
  pegedit_draw_list(target);
}

void pegedit_draw_list(DrawTarget target) {
  // Clears the whole list column first, since the views have different row counts (22, 14 and 12).
  gfx_fill_rect(725, 35, 800, 600, kBackground, target);
  font_select("sys10b");
  switch (pegedit_view) {
    case VIEW_DEPTH:
      for (int i = 0; i <= kLandRow; ++i) {
        list_row_face(i, target);
        const int y = 40 + 24 * i;
        if (i == kLandRow) {
          font_draw_text(744, y, 0x0200, 1, target, "Land");
        } else {
          const uint16_t colour = pegedit_band_colour(i);
          font_draw_int(730, y, 0, target, i);
          font_draw_text(740, y, colour, 1, target, " - ");
          font_draw_int(748, y, colour, target, i + 1);
          font_draw_text(762, y, colour, 1, target, "Feet");
        }
        if (i == pegedit_depth_row) list_row_bevel(i, true, target);
      }
      break;
    case VIEW_FEATURES:
      for (int i = 0; i < 14; ++i) {
        list_row_face(i, target);
        font_draw_text(730, kFeatureCaptionY[i], 0, 1, target, kFeatureCaptions[i]);
        // Drawn a second time one pixel right, so ERASE stands out.
        if (i == 12) font_draw_text(731, kFeatureCaptionY[i], 0, 1, target, kFeatureCaptions[i]);
        // The ERASE row is bevelled whenever erasing is on, as well as the chosen feature's row.
        if (i == pegedit_feature || (i == 12 && pegedit_erase)) list_row_bevel(i, true, target);
      }
      break;
    default:
      for (int i = 0; i < 12; ++i) {
        list_row_face(i, target);
        font_draw_text(730, 40 + 24 * i - (i >= 6 ? 1 : 0), 0x4000, 1, target, kFlowCaptions[i]);
        // The speed row is selected, and the direction row only while the speed is not 0.
        const bool selected = i == 8 + int(pegedit_speed) || (pegedit_speed != 0 && i == pegedit_direction);
        if (selected) list_row_bevel(i, true, target);
      }
      break;
  }
}

void pegedit_draw_flow_arrow(int column, int row, int direction, DrawTarget target) {
  struct Arrow {
    int ax1, ay1, ax2, ay2, bx1, by1, bx2, by2;
  };
  static constexpr Arrow kArrows[8] = {
      {2, 0, 0, 4, 2, 0, 4, 4}, {1, 0, 4, 0, 4, 0, 4, 3}, {0, 0, 4, 2, 0, 4, 4, 2}, {4, 1, 4, 4, 1, 4, 4, 4},
      {2, 4, 0, 0, 2, 4, 4, 0}, {0, 4, 0, 1, 0, 4, 3, 4}, {0, 2, 4, 0, 0, 2, 4, 4}, {0, 0, 3, 0, 0, 0, 0, 3},
  };
  if (direction < 0 || direction > 7) return;
  const Arrow& a = kArrows[direction];
  // Each arrow is two lines whose ends lie at offsets 0 to 4 inside the cell.
  const int x = cell_x(column), y = cell_y(row);
  gfx_draw_line(x + a.ax1, y + a.ay1, x + a.ax2, y + a.ay2, kWhite, target);
  gfx_draw_line(x + a.bx1, y + a.by1, x + a.bx2, y + a.by2, kWhite, target);
}

// --------------------------------------------------------------- clicks

void pegedit_click_depth_list() {
  for (int i = 0; i <= kLandRow; ++i) {
    // A click on the row already chosen does nothing; otherwise the old row's bevel is cleared
    // before the new one is drawn.
    if (!list_row_hit(i, mouse_x, mouse_y) || i == pegedit_depth_row) continue;
    PointerHidden hidden;
    list_row_bevel(pegedit_depth_row, false, DRAW_SCREEN);
    pegedit_depth_row = int16_t(i);
    list_row_bevel(i, true, DRAW_SCREEN);
    return;
  }
}

void pegedit_click_feature_list() {
  kbd_flush();
  const int x = mouse_x, y = mouse_y;
  // Show all (row 13): every cell with any feature is marked in the back buffer and presented, and
  // after a key or click the map is redrawn, which removes the marks.
  if (725 <= x && x < 790 && 347 <= y && y <= 367) {
    mouse_button_press(725, 347, 790, 367, kLight, kDark);
    for (int c = 0; c < PEGMAP_COLUMNS; ++c)
      for (int r = 0; r < PEGMAP_ROWS; ++r)
        if (pegmap_cell_features(pegmap_cell(c, r)) != 0) fill_cell(c, r, kShowAllMark, DRAW_BACK);
    {
      PointerHidden hidden;
      screen_present();
    }
    draw_panels_on_screen();
    // Until a key, or a click (taken whole, so it paints nothing).
    while (true) {
      mouse_poll();
      if (kbd_key_waiting()) {
        kbd_read_key();
        break;
      }
      if (mouse_left_down) {
        mouse_wait_release();
        break;
      }
      platform_idle();
    }
    pegedit_draw_map();
    draw_panels_on_screen();
    return;
  }
  // Only rows 0 to 11 are features; choosing one redraws the map for that feature.
  for (int i = 0; i < 12; ++i) {
    if (!list_row_hit(i, x, y) || i == pegedit_feature) continue;
    pegedit_feature = int16_t(i);
    pegedit_draw_map();
    draw_panels_on_screen();
    return;
  }
  // Row 12 toggles erasing. Waiting for the release keeps one press from toggling it again on the
  // next poll.
  if (725 <= x && x <= 790 && 323 <= y && y <= 343) {
    pegedit_erase = pegedit_erase ? 0 : 1;
    {
      PointerHidden hidden;
      list_row_bevel(12, pegedit_erase != 0, DRAW_SCREEN);
    }
    mouse_wait_release();
  }
}

void pegedit_click_flow_list() {
  const int x = mouse_x, y = mouse_y;
  // Rows 8 to 11 set the speed. Rows 0 to 7 set the direction, and only when the new speed is not
  // 0.
  for (int i = 8; i < 12; ++i) {
    if (!list_row_hit(i, x, y) || i == 8 + int(pegedit_speed)) continue;
    pegedit_speed = uint16_t(i - 8);
    draw_panels_on_screen();
  }
  if (pegedit_speed == 0) return;
  for (int i = 0; i < 8; ++i) {
    if (!list_row_hit(i, x, y) || i == pegedit_direction) continue;
    pegedit_direction = int16_t(i);
    draw_panels_on_screen();
  }
}

void pegedit_edit_cell(int column, int row) {
  // A cell that pegmap_cell does not give is left alone.
  if (!pegmap_cell(column, row)) return;
  PointerHidden hidden;
  const bool fill = pegedit_fill == 1;
  switch (pegedit_view) {
    case VIEW_DEPTH: {
      const int s = pegedit_depth_row;
      if (s < 0 || s > kLandRow) return;
      if (!fill) {
        depth_cell(column, row, s);
        return;
      }
      // The run: the land cells when the clicked cell is land, else the cells of its
      // band (a shallow cell of 1 to 11 inches runs over band 0).
      const int clicked = pegmap_depth(column, row);
      // A click on a cell already in the chosen band does nothing: with row 2 and a clicked depth
      // of 30 (band 2), it returns. A shallow cell of depth 5 with row 0 also returns.
      if (s != kLandRow && clicked != 0 && band_of(clicked) == s) return;
      auto in_run = [&](int c) {
        const int d = pegmap_depth(c, row);
        return clicked == 0 ? d == 0 : d != 0 && band_of(d) == band_of(clicked);
      };
      fill_run(column, in_run, [&](int c) { depth_cell(c, row, s); });
      return;
    }
    case VIEW_FEATURES: {
      if (!fill) {
        feature_cell(column, row);
        return;
      }
      if (pegedit_erase) return;  // erasing along a row changes nothing
      const int k = pegedit_feature;
      fill_run(column, [&](int c) { return !pegmap_has_feature(c, row, k); }, [&](int c) { feature_cell(c, row); });
      return;
    }
    default: {
      if (!fill) {
        flow_cell(column, row);
        return;
      }
      const int s = pegedit_speed;
      // The run changes nothing when the clicked cell already has the chosen speed and direction.
      if (pegmap_flow_speed(column, row) == s && (s == 0 || pegmap_flow_direction(column, row) == pegedit_direction))
        return;
      const int clicked = pegmap_flow_speed(column, row);
      // A cell of the run the edit has reached already has the new speed; the run is
      // judged on the speed the cells had before.
      std::vector<int> before(PEGMAP_COLUMNS);
      for (int c = 0; c < PEGMAP_COLUMNS; ++c) before[size_t(c)] = pegmap_flow_speed(c, row);
      fill_run(column, [&](int c) { return before[size_t(c)] == clicked; }, [&](int c) { flow_cell(c, row); });
      return;
    }
  }
}

void pegedit_loop() {
  mouse_show();
  bool done = false;
  while (!done) {
    mouse_poll();
    // While the button is held, each poll handles the click again, so dragging over the map paints
    // cell after cell.
    if (!mouse_left_down) {
      platform_idle();
      continue;
    }
    const int x = mouse_x, y = mouse_y;
    // CLOSE ends the loop after its press is shown, and pegmap_run_editor then saves.
    if (730 < x && x < 790 && 0 < y && y < 20) {
      mouse_button_press(730, 0, 790, 20, kLight, kDark);
      done = true;
    } else if (10 < x && x < 70 && 60 < y && y < 80) {
      mouse_button_press(10, 60, 70, 80, kLight, kDark);
      pegedit_fill = pegedit_fill == 1 ? 0 : 1;
      draw_panels_on_screen();
    } else if (10 < x && x < 70 && 84 < y && y < 152) {
      // The Depth, Features and Flow buttons sit at y 84, 108 and 132; a click on the current view
      // does nothing.
      for (int i = 0; i < 3; ++i) {
        if (!(84 + 24 * i < y && y < 104 + 24 * i) || i == int(pegedit_view)) continue;
        mouse_button_press(10, 84 + 24 * i, 70, 104 + 24 * i, kLight, kDark);
        pegedit_view = uint16_t(i);
        pegedit_draw_map();
        draw_panels_on_screen();
      }
    } else if (x >= 725) {
      if (pegedit_view == VIEW_DEPTH) pegedit_click_depth_list();
      else if (pegedit_view == VIEW_FEATURES) pegedit_click_feature_list();
      else pegedit_click_flow_list();
    } else if (kMapX <= x && x < 720 && kMapY <= y && y < 515) {
      // For example, a click at (97, 50) edits column 3, row 3.
      pegedit_edit_cell((x - kMapX) / 5, (y - kMapY) / 5);
    }
  }
}
