/*
 * Runs the modal file dialog: filesel_run draws the page, fills the lists through filesel_list,
 * loops in filesel_loop until OK or Cancel, then restores the screen and joins the current folder
 * with the name field's text. Every helper reads one global run state, g_run, holding the
 * selector, the places, both scroll bars and the pixels under the open drop-down, so one dialog at
 * a time can be live. Entries come from the swappable filesel_lister and are filtered by the mask
 * (or the executable flag), sorted and capped in build_list. Coordinates are relative to the
 * dialog origin kOx,kOy; drawing goes to the back buffer and is then presented by row ranges.
 * Clicking a file only copies its name into the field; OK or Enter ends the dialog.
 */
#include "lib/file_selector.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "host/files.h"
#include "lib/font.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/keyboard.h"
#include "lib/markup_page.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "lib/report.h"
#include "lib/saved_area.h"
#include "lib/scroll_bar.h"
#include "lib/text_field.h"

// The real disk by default; a test swaps in its own lister before filesel_list runs.
FileselLister filesel_lister = filesel_list_disk;

namespace {

namespace fs = std::filesystem;

// Everything below is relative to the dialog's origin.
constexpr int kOx = 130, kOy = 100;
// Eight visible rows of 12 pixels fill a list box (61 to 159); the drop-down shows at most six
// places.
constexpr int kRows = 8, kRowHeight = 12, kDriveRows = 6;
constexpr uint16_t kShade = 21140, kHoverLight = 29596, kFolderLine = 24311, kFolderText = 16912;

// A rectangle in dialog coordinates.
struct Rect {
  int x1, y1, x2, y2;
  // Strict on every edge after adding the origin: kOk (x 310..377) takes screen x 441..506 only.
  bool holds(int x, int y) const { return x1 + kOx < x && x < x2 + kOx && y1 + kOy < y && y < y2 + kOy; }
};
constexpr Rect kFileBox{21, 61, 132, 159}, kFolderBox{171, 61, 282, 159};
constexpr Rect kOk{310, 38, 377, 56}, kCancel{310, 62, 377, 80};
constexpr Rect kDriveBox{170, 181, 302, 196}, kDriveArrow{286, 181, 302, 196};
constexpr Rect kMaskBox{20, 181, 152, 196}, kMaskArrow{136, 181, 152, 196};
constexpr Rect kDriveList{170, 197, 303, 272};
constexpr Rect kFolderLineBox{5, 212, 383, 225};

// A drop-down entry: a fixed display name and its folder as physical() gives it.
struct Place {
  const char* name;
  std::string path;
};

// The run's state: one dialog at a time.
struct Run {
  // Set by filesel_run and filesel_draw, cleared at the end of a run; the drawing helpers read the
  // selector through it.
  FileSelector* sel = nullptr;
  std::vector<Place> places;
  std::unique_ptr<ScrollBar> file_bar, folder_bar;
  // True exactly while drive_saved holds the pixels under the open drop-down.
  bool drive_open = false;
  SavedArea drive_saved;
  // Backs the pointer filesel_run returns, so it stays valid until the next run clears it.
  std::string result;  // what the last run returned
};
Run g_run;

// Makes the path absolute with links and ".." resolved as far as the disk allows, and strips
// trailing slashes ("/a/b/" gives "/a/b") but keeps "/" itself. With the memory folder the path is
// returned as given, and on a filesystem error unchanged.
std::string physical(const std::string& path) {
  if (host::memory_folder_in_use()) return path;
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec) return path;
  std::string s = p.string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// Game folder is always index 0 (filesel_new starts there) and Computer always last; Home sits
// between them only for an absolute $HOME that is a directory, and never with the memory folder,
// so there are two or three places.
std::vector<Place> find_places() {
  std::vector<Place> places;
  const fs::path game = host::memory_folder_in_use() ? host::memory_folder_root() : host::game_dir();
  places.push_back({"Game folder", physical(game.string())});
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    std::error_code ec;
    if (!host::memory_folder_in_use() && fs::is_directory(home, ec)) places.push_back({"Home", physical(home)});
  }
  places.push_back({"Computer", "/"});
  return places;
}

// Whether folder lies at or below place, by whole components.
bool under(const std::string& folder, const std::string& place) {
  // "/" holds every absolute path.
  if (place == "/") return folder.starts_with('/');
  // The slash test keeps "/games2" from counting as inside "/games".
  return folder == place || (folder.starts_with(place) && folder[place.size()] == '/');
}

// The place holding the folder: the one of the longest path that contains it.
int place_of(const std::string& folder) {
  // Stays 0, the game folder, when no place holds the folder.
  int best = 0;
  size_t best_len = 0;
  for (size_t i = 0; i < g_run.places.size(); ++i) {
    const std::string& p = g_run.places[i].path;
    // The first match is always taken, then only longer paths replace it: "/home/u/game/sub" picks
    // "/home/u/game" over "/home/u" and "/".
    if (under(folder, p) && (best_len == 0 || p.size() > best_len)) {
      best = int(i);
      best_len = p.size();
    }
  }
  return best;
}

// Shown as drawn: every byte outside 32..126 as "?".
std::string printable(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
  return text;
}

// Cut at its end to fit width pixels (or, keep_tail, at its start: a path's tail).
std::string fitted(const std::string& text, uint8_t spacing, int width, bool keep_tail = false) {
  std::string t = printable(text);
  // Measured after sanitising, so the width check sees what will be drawn.
  if (font_text_width(spacing, t.c_str()) <= width) return t;
  if (!keep_tail) {
    while (!t.empty() && font_text_width(spacing, t.c_str()) > width) t.pop_back();
    return t;
  }
  while (t.size() > 1 && font_text_width(spacing, ("..." + t).c_str()) > width) t.erase(0, 1);
  return "..." + t;
}

StringList* build_list(std::vector<std::string> names, const char* what) {
  // Byte order first, then the stable case-blind sort: names equal but for case stand
  // in one order on every disk.
  std::sort(names.begin(), names.end());
  StringList* list = nullptr;
  for (auto it = names.rbegin(); it != names.rend(); ++it) list = strlist_push(list, it->c_str());
  list = strlist_sort(list);
  // Keeps the first kFileselMaxNames names in sorted order and reports once per list; walking
  // kFileselMaxNames-1 links reaches the last kept node, whose tail is freed.
  if (int(names.size()) > kFileselMaxNames) {
    report_file_problem(g_run.sel ? g_run.sel->current_folder : std::string(),
                        std::string("too many ") + what + ": the first " + std::to_string(kFileselMaxNames) + " listed");
    StringList* last = list;
    for (int i = 1; i < kFileselMaxNames && last; ++i) last = last->next;
    if (last) {
      strlist_free(last->next);
      last->next = nullptr;
    }
  }
  return list;
}

// An out-of-range mask_index falls back to the first mask, and no masks at all to "*", which
// matches every name.
const char* current_mask(const FileSelector* s) {
  const char* m = strlist_nth(s->masks, s->mask_index);
  if (!m) m = strlist_nth(s->masks, 0);
  return m ? m : "*";
}

// The topmost row a bar can scroll to: 20 names in 8 rows give 12, eight or fewer give 0, clamped
// to 32767 to fit the 16-bit bar.
int16_t bar_maximum(const StringList* list, int rows) {
  const int n = strlist_count(list);
  return int16_t(n > rows ? std::min(n - rows, 32767) : 0);
}

// --- Drawing ------------------------------------------------------------------------

void present_rows(int y1, int y2) {
  // The pointer stays hidden for the copy and comes back when this scope ends.
  PointerHidden hidden;
  screen_present_rows(kOy + y1, kOy + y2);
}

// Doubles as the file bar's scroll callback; a null bar draws from the first name. Stops at the
// first missing name, leaving the remaining rows white.
void draw_files(ScrollBar* bar) {
  const FileSelector* s = g_run.sel;
  gfx_fill_rect(kOx + kFileBox.x1, kOy + kFileBox.y1, kOx + kFileBox.x2, kOy + kFileBox.y2, GFX_WHITE, DRAW_BACK);
  font_select("sys10");
  for (int row = 0; row < kRows; ++row) {
    const char* name = strlist_nth(s->files, (bar ? bar->position : 0) + row);
    if (!name) break;
    font_draw_shadowed(kOx + 24, kOy + 62 + kRowHeight * row, kShade, 0, 2, DRAW_BACK,
                       fitted(name, 2, kFileBox.x2 - 26).c_str());
  }
}

void draw_folders(ScrollBar* bar) {
  const FileSelector* s = g_run.sel;
  gfx_fill_rect(kOx + kFolderBox.x1, kOy + kFolderBox.y1, kOx + kFolderBox.x2, kOy + kFolderBox.y2, GFX_WHITE,
                DRAW_BACK);
  font_select("sys10");
  for (int row = 0; row < kRows; ++row) {
    // Same layout as draw_files, with a folder icon before each name.
    const char* name = strlist_nth(s->folders, (bar ? bar->position : 0) + row);
    if (!name) break;
    img_draw(kOx + 175, kOy + 63 + kRowHeight * row, IMG_SKIP_TRANSPARENT, "graphics/clfolder.pcx", DRAW_BACK);
    font_draw_shadowed(kOx + 190, kOy + 62 + kRowHeight * row, kShade, 0, 2, DRAW_BACK,
                       fitted(name, 2, kFolderBox.x2 - 192).c_str());
  }
}

void draw_folder_line() {
  const Rect& r = kFolderLineBox;
  gfx_fill_rect(kOx + r.x1, kOy + r.y1, kOx + r.x2, kOy + r.y2, kFolderLine, DRAW_BACK);
  font_select("sys10");
  // Keeps the path's tail so the innermost folder stays readable.
  font_draw_shadowed(kOx + 10, kOy + 213, kFolderText, 0, 1, DRAW_BACK,
                     fitted(g_run.sel->current_folder, 1, r.x2 - 12, true).c_str());
}

void draw_drive_button() {
  gfx_draw_button_face(kOx + 170, kOy + 180, kOx + 283, kOy + 197, GFX_FACE, 8456, 29596, DRAW_BACK);
  img_draw(kOx + 175, kOy + 185, IMG_SKIP_TRANSPARENT, "graphics/hddrv.pcx", DRAW_BACK);
  font_select("sys10");
  const int d = g_run.sel->current_drive;
  // An out-of-range drive shows no name.
  const char* name = d >= 0 && d < int(g_run.places.size()) ? g_run.places[size_t(d)].name : "";
  font_draw_shadowed(kOx + 195, kOy + 184, kShade, 0, 1, DRAW_BACK, name);
}

void draw_mask_box() {
  // Narrower by 17 pixels to leave room for the mask's arrow button.
  gfx_fill_rect(kOx + kMaskBox.x1, kOy + kMaskBox.y1, kOx + kMaskBox.x2 - 17, kOy + kMaskBox.y2, GFX_WHITE, DRAW_BACK);
  gfx_draw_rect(kOx + kMaskBox.x1, kOy + kMaskBox.y1, kOx + kMaskBox.x2 - 17, kOy + kMaskBox.y2, 8456, DRAW_BACK);
  font_select("sys10");
  font_draw_shadowed(kOx + 25, kOy + 184, kShade, 0, 1, DRAW_BACK,
                     fitted(current_mask(g_run.sel), 1, kMaskBox.x2 - 17 - 27).c_str());
}

void draw_arrow_buttons() {
  for (const Rect* r : {&kMaskArrow, &kDriveArrow}) {
    gfx_draw_button_face(kOx + r->x1, kOy + r->y1, kOx + r->x2, kOy + r->y2, GFX_FACE, GFX_LIGHT, GFX_DARK, DRAW_BACK);
  }
  gfx_draw_arrow_down(kOx + 140, kOy + 185, 0, DRAW_BACK);
  gfx_draw_arrow_down(kOx + 290, kOy + 185, 0, DRAW_BACK);
}

// A hovered row's bevel (light and shade) or white again.
void draw_row_bevel(const Rect& box, int row, bool on) {
  // -1 means no hovered row, so there is nothing to draw or erase.
  if (row < 0) return;
  const int y = kOy + box.y1 + 1 + kRowHeight * row;
  const uint16_t light = on ? kHoverLight : GFX_WHITE, dark = on ? kShade : GFX_WHITE;
  gfx_draw_bevel(kOx + box.x1 + 1, y, kOx + box.x2 - 1, y + kRowHeight - 1, light, dark, DRAW_BACK);
}

void lists_redraw() {
  FileSelector* s = g_run.sel;
  // After a folder change both bars return to the top with maxima for the new lists.
  g_run.file_bar->maximum = bar_maximum(s->files, kRows);
  g_run.folder_bar->maximum = bar_maximum(s->folders, kRows);
  g_run.file_bar->position = g_run.folder_bar->position = 0;
  scroll_move(g_run.file_bar.get(), 0);
  scroll_move(g_run.folder_bar.get(), 0);
  // The redraw below paints over any hover bevel, so the hovered rows are forgotten too.
  s->file_row = s->folder_row = -1;
  draw_files(g_run.file_bar.get());
  draw_folders(g_run.folder_bar.get());
  draw_folder_line();
  draw_drive_button();
  // Rows 0..235 cover both lists, the folder line and the drive button.
  present_rows(0, 235);
}

// --- The drop-down of places ------------------------------------------------------------

void drive_list_close() {
  // Does nothing when closed, so filesel_run can call it after any ending of the loop.
  if (!g_run.drive_open) return;
  g_run.drive_open = false;
  PointerHidden hidden;
  // The saved pixels go back to the back buffer and ownership passes with RESTORE_FREE.
  screen_restore_rect(0, 0, g_run.drive_saved.release(), RESTORE_AT_SAVED | RESTORE_FREE, DRAW_BACK);
  screen_present_rows(kOy + kDriveList.y1, kOy + kDriveList.y2);
}

void drive_list_open() {
  const Rect& r = kDriveList;
  // The pixels under the list are saved before drawing so drive_list_close can put them back.
  g_run.drive_saved.reset(screen_save_rect(kOx + r.x1, kOy + r.y1, kOx + r.x2, kOy + r.y2, DRAW_BACK));
  g_run.drive_open = true;
  gfx_fill_rect(kOx + r.x1, kOy + r.y1, kOx + r.x2, kOy + r.y2, GFX_WHITE, DRAW_BACK);
  gfx_draw_rect(kOx + r.x1, kOy + r.y1, kOx + r.x2, kOy + r.y2, 0, DRAW_BACK);
  font_select("sys10");
  for (int row = 0; row < kDriveRows && row < int(g_run.places.size()); ++row) {
    img_draw(kOx + 175, kOy + 201 + kRowHeight * row, IMG_SKIP_TRANSPARENT, "graphics/hddrv.pcx", DRAW_BACK);
    font_draw_shadowed(kOx + 195, kOy + 199 + kRowHeight * row, kShade, 0, 1, DRAW_BACK,
                       g_run.places[size_t(row)].name);
  }
  present_rows(r.y1, r.y2);
}

// Only while the drop-down is open: x strictly inside the list, and y counted from screen row
// kOy+199, so kOy+211 gives row 1; rows past the places or past six give -1.
int drive_row_at(int x, int y) {
  if (!g_run.drive_open) return -1;
  if (x <= kOx + kDriveList.x1 || x >= kOx + kDriveList.x2) return -1;
  const int row = (y - (kOy + 199)) / kRowHeight;
  if (y < kOy + 199 || row >= int(g_run.places.size()) || row >= kDriveRows) return -1;
  return row;
}

// --- The loop ------------------------------------------------------------------------

void change_folder(const std::string& folder) {
  // Order matters: the folder is set first because place_of and filesel_list read it, and the
  // drive follows the folder, so going ".." above Home switches to Computer.
  FileSelector* s = g_run.sel;
  s->current_folder = folder;
  s->current_drive = place_of(folder);
  filesel_list(s);
  lists_redraw();
}

// "/home/u" gives "/home", "/home" gives "/", and "/" stays "/".
std::string parent_of(const std::string& folder) {
  const size_t slash = folder.rfind('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return folder.substr(0, slash);
}

// Clamped because the box's last pixel rows fall past eight rows: y = kOy+158 in the file box
// gives (158-61-1)/12 = 8, shown as row 7.
int row_at(const Rect& box, int x, int y) {
  if (!box.holds(x, y)) return -1;
  return std::min((y - (kOy + box.y1) - 1) / kRowHeight, kRows - 1);
}

// Repaints only a list whose hovered row changed, erasing the old bevel before drawing the new
// one, and presents only that box.
void update_hover(int x, int y) {
  FileSelector* s = g_run.sel;
  const int file = row_at(kFileBox, x, y), folder = row_at(kFolderBox, x, y);
  if (file != s->file_row) {
    draw_row_bevel(kFileBox, s->file_row, false);
    draw_row_bevel(kFileBox, file, true);
    s->file_row = file;
    present_rows(kFileBox.y1, kFileBox.y2);
  }
  if (folder != s->folder_row) {
    draw_row_bevel(kFolderBox, s->folder_row, false);
    draw_row_bevel(kFolderBox, folder, true);
    s->folder_row = folder;
    present_rows(kFolderBox.y1, kFolderBox.y2);
  }
}

void press(const Rect& r) { mouse_button_press(kOx + r.x1, kOy + r.y1, kOx + r.x2, kOy + r.y2, GFX_LIGHT, GFX_DARK); }

// Rows 42..53 are where filesel_draw placed the name field.
void put_name(const char* name) {
  field_set_text(name, DRAW_BACK, 0);
  present_rows(42, 53);
}

// Save mode: the waiting key goes to the name field; "/" and "\" are never taken.
bool name_key() {
  if (!kbd_key_waiting()) return false;
  // True when the key ended entry (Enter), which filesel_loop takes as OK.
  const bool enter = field_handle_key(DRAW_BACK);
  std::string text = field_text() ? field_text() : "";
  // A typed slash is removed and the field re-set, so filesel_join gets a single component: "a/b"
  // becomes "ab".
  if (text.find_first_of("/\\") != std::string::npos) {
    std::erase_if(text, [](char c) { return c == '/' || c == '\\'; });
    field_set_text(text.c_str(), DRAW_BACK, 1);
  }
  present_rows(42, 53);
  return enter;
}

// 1 OK, 0 Cancel.
int filesel_loop() {
  // Each pass handles hover, keys, scroll bars and then at most one click.
  FileSelector* s = g_run.sel;
  int last_x = -1, last_y = -1;
  while (true) {
    mouse_poll();
    if (mouse_x != last_x || mouse_y != last_y) {
      last_x = mouse_x;
      last_y = mouse_y;
      update_hover(mouse_x, mouse_y);
    }
    if (s->save && name_key()) return 1;
    // In Open mode keys are discarded so none pile up in the keyboard buffer.
    if (!s->save) kbd_flush();
    // The scroll bars take no mouse input while the drop-down is open.
    if (!g_run.drive_open) {
      scroll_handle_mouse(g_run.file_bar.get());
      scroll_handle_mouse(g_run.folder_bar.get());
    }
    if (!mouse_left_down) {
      platform_idle();
      continue;
    }
    const int x = mouse_x, y = mouse_y;
    // While the drop-down is open only a place row, the drive box (which closes it), OK and Cancel
    // act; other clicks just wait for release.
    if (g_run.drive_open) {
      const int row = drive_row_at(x, y);
      if (row >= 0) {
        const int top = kOy + 199 + kRowHeight * row;
        mouse_button_press(kOx + kDriveList.x1 + 1, top, kOx + kDriveList.x2 - 1, top + kRowHeight - 1, GFX_LIGHT,
                           GFX_DARK);
        drive_list_close();
        change_folder(g_run.places[size_t(row)].path);
        continue;
      }
      if (kDriveBox.holds(x, y)) {
        press(kDriveArrow);
        drive_list_close();
        continue;
      }
    }
    if (kOk.holds(x, y)) {
      press(kOk);
      return 1;
    }
    if (kCancel.holds(x, y)) {
      press(kCancel);
      return 0;
    }
    if (g_run.drive_open) {
      mouse_wait_release();
      continue;
    }
    if (kDriveBox.holds(x, y)) {
      press(kDriveArrow);
      drive_list_open();
      continue;
    }
    if (kMaskBox.holds(x, y)) {
      press(kMaskArrow);
      continue;
    }
    // A file click only copies its name into the field; the dialog stays open until OK.
    if (const int row = row_at(kFileBox, x, y); row >= 0) {
      if (const char* name = strlist_nth(s->files, g_run.file_bar->position + row)) {
        const int top = kOy + kFileBox.y1 + 1 + kRowHeight * row;
        mouse_button_press(kOx + kFileBox.x1 + 1, top, kOx + kFileBox.x2 - 1, top + kRowHeight - 1, kHoverLight,
                           kShade);
        put_name(name);
        continue;
      }
    }
    if (const int row = row_at(kFolderBox, x, y); row >= 0) {
      if (const char* name = strlist_nth(s->folders, g_run.folder_bar->position + row)) {
        const int top = kOy + kFolderBox.y1 + 1 + kRowHeight * row;
        mouse_button_press(kOx + kFolderBox.x1 + 1, top, kOx + kFolderBox.x2 - 1, top + kRowHeight - 1, kHoverLight,
                           kShade);
        // The name is copied first because change_folder frees s->folders, into which name points.
        const std::string n = name;
        change_folder(n == ".." ? parent_of(s->current_folder) : filesel_join(s->current_folder, n));
        continue;
      }
    }
    // Waits for release so a held button is not taken as a new click on the next pass.
    mouse_wait_release();
  }
}

void free_lists(FileSelector* s) {
  for (StringList** l : {&s->masks, &s->drives, &s->folders, &s->files}) {
    // Each pointer is nulled after freeing, so filesel_free after filesel_run frees nothing twice.
    strlist_free(*l);
    *l = nullptr;
  }
}

// The name field's text without trailing bytes at or below blank or above 127.
std::string field_name() {
  // "report.txt  " gives "report.txt".
  std::string name = field_text() ? field_text() : "";
  while (!name.empty() && (static_cast<unsigned char>(name.back()) <= ' ' || static_cast<unsigned char>(name.back()) > 127))
    name.pop_back();
  return name;
}

}  // namespace

bool filesel_list_disk(const std::string& folder, std::vector<FileselEntry>& out) {
  out.clear();
  // The directory handle is closed on every return by the unique_ptr's closedir.
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) return false;
  while (const dirent* e = readdir(dir.get())) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = filesel_join(folder, name);
    struct stat st {};
    // Links are followed; a loop or a link to nothing fails here and is left out, as
    // is an entry that vanished since it was read.
    if (stat(path.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      // A folder is listed only if this user can both read and enter it; entries neither folder
      // nor regular file are left out.
      if (access(path.c_str(), R_OK | X_OK) == 0) out.push_back({name, true, false});
    } else if (S_ISREG(st.st_mode)) {
      out.push_back({name, false, access(path.c_str(), X_OK) == 0});
    }
  }
  return true;
}

bool filesel_mask_matches(const std::string& mask, const std::string& name) {
  // Wildcards by the classic two-pointer walk: "*" any run, "?" one character.
  size_t m = 0, n = 0, star = std::string::npos, back = 0;
  // On a mismatch after a star, the star takes one more name byte (back) and the mask resumes just
  // after the star: "*.jar" against "a.b.jar" retries from each byte until ".jar" lines up.
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || host::ascii_lower(mask[m]) == host::ascii_lower(name[n]))) {
      ++m;
      ++n;
    } else if (m < mask.size() && mask[m] == '*') {
      star = m++;
      back = n;
    } else if (star != std::string::npos) {
      m = star + 1;
      n = ++back;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

std::string filesel_join(const std::string& folder, const std::string& name) {
  // "/" and "x" give "/x"; an empty folder gives the bare name.
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

void filesel_list(FileSelector* s) {
  // The old lists are freed first; mask and folder must already be set.
  strlist_free(s->folders);
  strlist_free(s->files);
  s->folders = s->files = nullptr;
  std::vector<FileselEntry> entries;
  // An unreadable disk folder comes back with no entries, so only ".." is listed.
  filesel_lister(s->current_folder, entries);
  const std::string mask = current_mask(s);
  // With the Programs mask, files are chosen by the executable flag, not by name.
  const bool programs = mask == FILESEL_PROGRAMS;
  std::vector<std::string> folders, files;
  for (const FileselEntry& e : entries) {
    // Dot-names are hidden, as DOS hides its hidden files; so are names no list can show.
    if (e.name.empty() || e.name[0] == '.' || e.name.find('/') != std::string::npos ||
        e.name.find('\0') != std::string::npos)
      continue;
    // Folders are never filtered by the mask.
    if (e.folder) folders.push_back(e.name);
    else if (programs ? e.executable : filesel_mask_matches(mask, e.name)) files.push_back(e.name);
  }
  s->files = build_list(std::move(files), "files");
  s->folders = build_list(std::move(folders), "folders");
  // Pushed after sorting and capping, so the sort cannot move it and the cap does not count it.
  if (s->current_folder != "/") s->folders = strlist_push(s->folders, "..");
}

void filesel_draw(FileSelector* s) {
  // Set here too because the draw helpers read the selector from g_run; with no bars made yet the
  // lists draw from their first row.
  g_run.sel = s;
  font_select("sys10b");
  font_draw_shadowed(kOx + 330, kOy + 42, 0, 0x7FFF, 1, DRAW_BACK, s->save ? "Save" : "Open");
  font_select("sys16b");
  font_draw_text(kOx + 10, kOy + 5, 25344, 1, DRAW_BACK, fitted(s->title, 1, 290).c_str());
  draw_arrow_buttons();
  draw_mask_box();
  draw_files(g_run.file_bar.get());
  draw_folders(g_run.folder_bar.get());
  draw_folder_line();
  draw_drive_button();
  // Save starts with an empty name field painted white; Open only places the field, for put_name
  // to fill on a file click.
  if (s->save) {
    field_setup(kOx + 23, kOy + 42, kOx + 147, kOy + 53, GFX_WHITE, 8, 25368);
    field_set_text(nullptr, FIELD_STORE_ONLY, 0);
    gfx_fill_rect(kOx + 23, kOy + 42, kOx + 147, kOy + 53, GFX_WHITE, DRAW_BACK);
  } else {
    field_setup(kOx + 23, kOy + 42, kOx + 147, kOy + 53, GFX_WHITE, 8, 25368);
  }
}

FileSelector* filesel_new() {
  FileSelector* s = new (std::nothrow) FileSelector;
  if (!s) return nullptr;
  g_run.places = find_places();
  // Places were just found, and index 0 is always the game folder.
  s->start_folder = s->current_folder = g_run.places[0].path;
  return s;
}

void filesel_free(FileSelector* s) {
  if (!s) return;
  free_lists(s);
  delete s;
}

const char* filesel_run(FileSelector* s) {
  // Cleared before anything else, even for a null selector, so the previous choice cannot be
  // opened after this run.
  host::set_chosen_path("");
  if (!s) return nullptr;
  kbd_flush();
  g_run.result.clear();
  g_run.sel = s;
  // Found again each run; the drive is then the place holding the selector's folder.
  g_run.places = find_places();
  s->current_drive = s->start_drive = place_of(s->current_folder);
  for (const Place& p : g_run.places) s->drives = strlist_push(s->drives, p.name);

  int answer = 0;
  {
    mouse_hide();
    screen_grab_to_back_buffer();
    cursor_set("busy");
    SavedArea saved(page_draw(kOx, kOy, "gsn/filesel.gsn", DRAW_BACK));
    mouse_show();
    // When the page cannot be drawn, the lists are freed and null returned as for Cancel.
    if (!saved) {
      report_file_problem("gsn/filesel.gsn", "cannot be shown: no file chosen");
      free_lists(s);
      cursor_set("mscur1");
      return nullptr;
    }
    // Each bar stands just right of its list box, spanning the same rows.
    g_run.file_bar = scroll_new_vertical(kOx + 134, kOy + 61, kOy + 159, 0, DRAW_BACK);
    g_run.folder_bar = scroll_new_vertical(kOx + 284, kOy + 61, kOy + 159, 0, DRAW_BACK);
    for (ScrollBar* bar : {g_run.file_bar.get(), g_run.folder_bar.get()}) {
      bar->first_row = int16_t(kOy + 61);
      bar->last_row = int16_t(kOy + 159);
      bar->page_step = 4;
      bar->arrow_step = 1;
    }
    g_run.file_bar->callback = draw_files;
    g_run.folder_bar->callback = draw_folders;
    // Lists are filled before the maxima are set because bar_maximum counts them.
    filesel_list(s);
    g_run.file_bar->maximum = bar_maximum(s->files, kRows);
    g_run.folder_bar->maximum = bar_maximum(s->folders, kRows);
    filesel_draw(s);
    cursor_set("mscur1");
    {
      PointerHidden hidden;
      screen_present();
    }
    answer = filesel_loop();
    // The drop-down is closed first so its saved pixels go back and are freed before the whole
    // dialog area is restored to the screen.
    drive_list_close();
    g_run.file_bar.reset();
    g_run.folder_bar.reset();
    PointerHidden hidden;
    screen_restore_rect(0, 0, saved.release(), RESTORE_AT_SAVED | RESTORE_FREE, DRAW_SCREEN);
  }
  // Name and folder are taken before the lists are freed and the folder reset.
  const std::string name = field_name();
  const std::string folder = s->current_folder;
  free_lists(s);
  g_run.sel = nullptr;
  // A reused selector starts again where this run started, not where the player left.
  s->current_folder = s->start_folder;
  s->current_drive = s->start_drive;
  if (answer != 1) return nullptr;
  // Folder "/home/u" with name "a.jar" gives "/home/u/a.jar"; with an empty field the result is
  // "/home/u/".
  g_run.result = filesel_join(folder, name);
  // Registers this exact path as the one absolute name the resolver will accept.
  host::set_chosen_path(g_run.result);
  return g_run.result.c_str();
}
