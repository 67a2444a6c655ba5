// The developer screens after a session: the loaded species' tables as plain columns of
// numbers (the bite figure of each entry), one screen at a time, each until a key.
#include <cstdint>
#include <string>
#include <vector>

#include "lib/font.h"
#include "lib/gfx.h"
#include "lib/keyboard.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "lib/screen.h"
#include "session/session_seams.h"
#include "world/bait.h"
#include "world/species.h"

namespace {

// Column titles use the dark header colour; the depth screen's TOTAL column uses the red one.
constexpr uint16_t kHeader = gfx_rgb(18, 2, 2), kRed = gfx_rgb(31, 4, 4);

// Clips only on x. With 45-pixel bait columns from x 80, column j 13 (x 665) and every later one
// is skipped.
void text(int x, int y, uint16_t colour, const std::string& s) {
  // Columns past the screen's right edge are left out.
  if (x > 639) return;
  font_draw_text(x, y, colour, 1, DRAW_BACK, s.c_str());
}

void begin(const char* const* headers, int count, int step) {
  // Each screen starts from a cleared back buffer in tm10, with its titles along row 0 at x 80 +
  // step·j, above the figure columns.
  gfx_fill_rect(0, 0, 639, 479, 0, DRAW_BACK);
  font_select("tm10");
  for (int j = 0; j < count; ++j) text(80 + step * j, 0, kHeader, headers[j]);
}

// Every species that has a row on the screen, with its row's y.
template <class F>
void each_row(F draw_row) {
  int y = 20;
  // Rows run from y 20 in 15-pixel steps, with the name at x 0. The list stops at the catalogue's
  // end or when the next row's text would pass row 480; species beyond that get no row.
  for (const SpeciesRecord* s = species_catalogue; s && y + font_height() <= 480; s = s->next, y += 15) {
    text(0, y, GFX_WHITE, s->NAME);
    draw_row(*s, y);
  }
}

// Shows the screen and waits for a key; clicks are ignored.
void show_and_wait() {
  {
    PointerHidden hidden;
    // The PointerHidden lives only for the present; the wait below runs after its scope has ended.
    screen_present();
  }
  kbd_flush();
  while (true) {
    mouse_poll();
    if (kbd_key_waiting()) {
      // A key that reads as 0 gets a second read, so both parts of a two-part key are taken and
      // nothing is left for the next screen.
      if (kbd_read_key() == 0) kbd_read_key();
      return;
    }
    platform_idle();
  }
}

// A table of figures: column j shows figure(species, j).
template <class F>
void figure_screen(const char* const* headers, int count, F figure) {
  begin(headers, count, 30);
  each_row([&](const SpeciesRecord& s, int y) {
    for (int j = 0; j < count; ++j) text(80 + 30 * j, y, GFX_WHITE, std::to_string(figure(s, j)));
  });
  show_and_wait();
}

const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kFeatures[18] = {"snd", "mud", "wed", "red", "rck", "cls", "ovr", "clr", "mky",
                                   "lil", "rts", "sng", "stl", "srn", "mrn", "fst", "nois", "bait"};

// "P01" .. "P<n>".
std::vector<std::string> numbered(const char* prefix, int n) {
  std::vector<std::string> v;
  // Numbers below 10 get a leading zero: numbered("T", 12) gives T01 .. T12.
  for (int i = 1; i <= n; ++i) v.push_back(prefix + std::string(i < 10 ? "0" : "") + std::to_string(i));
  return v;
}

// The pointers point into v's strings, so v must outlive them; every caller keeps both as locals
// of one scope.
std::vector<const char*> pointers(const std::vector<std::string>& v) {
  std::vector<const char*> p;
  for (const std::string& s : v) p.push_back(s.c_str());
  return p;
}

}  // namespace

void diag_show_features() {
  figure_screen(kFeatures, 18, [](const SpeciesRecord& s, int j) { return int(s.AREA[j][BITE_COLUMN]); });
}

void diag_show_baits() {
  std::vector<std::string> refs;
  for (const BaitRecord& b : bait_catalogue) {
    std::string r = b.Ref;
    // Lower-case ASCII letters become upper case; every other character stays.
    for (char& c : r) c = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    refs.push_back(r);
  }
  const auto h = pointers(refs);
  begin(h.data(), int(h.size()), 45);
  each_row([&](const SpeciesRecord& s, int y) {
    for (size_t j = 0; j < bait_catalogue.size(); ++j) {
      // Only baits the species has an entry for get a figure; the rest leave the cell blank.
      const SpeciesBaitEntry* e = species_find_bait_entry(&s, bait_catalogue[j].Ref);
      if (e) text(80 + 45 * int(j), y, GFX_WHITE, std::to_string(e->figures[BITE_COLUMN]));
    }
  });
  show_and_wait();
}

void diag_show_depths() {
  std::vector<std::string> plain;
  for (int i = 1; i <= 10; ++i) plain.push_back("dp" + std::to_string(i));
  const auto h = pointers(plain);
  begin(h.data(), 10, 30);
  // x 380 lies just right of the tenth depth column, which starts at 80 + 30·9 = 350.
  text(380, 0, kRed, "TOTAL");
  each_row([&](const SpeciesRecord& s, int y) {
    // Summed in 64 bits, so ten 16-bit figures cannot overflow it.
    int64_t total = 0;
    for (int j = 0; j < 10; ++j) {
      total += s.DEPTH[j][BITE_COLUMN];
      text(80 + 30 * j, y, GFX_WHITE, std::to_string(s.DEPTH[j][BITE_COLUMN]));
    }
    text(380, y, kRed, std::to_string(total));
  });
  show_and_wait();
}

void diag_show_months() {
  figure_screen(kMonths, 12, [](const SpeciesRecord& s, int j) { return int(s.MONTH[j][BITE_COLUMN]); });
}

void diag_show_times() {
  const auto headers = numbered("T", 12);
  const auto h = pointers(headers);
  figure_screen(h.data(), 12, [](const SpeciesRecord& s, int j) { return int(s.TEMP[j][BITE_COLUMN]); });
}

void diag_show_weather() {
  // Three screens in turn (rain, cloud, sun), each waiting for its own key.
  for (const char* prefix : {"R", "C", "S"}) {
    const auto headers = numbered(prefix, 10);
    const auto h = pointers(headers);
    figure_screen(h.data(), 10, [prefix](const SpeciesRecord& s, int j) {
      // The prefix's first letter picks the table; anything other than R or C gives SUN.
      const int16_t(&t)[10][4] = prefix[0] == 'R' ? s.RAIN : prefix[0] == 'C' ? s.CLOUD : s.SUN;
      return int(t[j][BITE_COLUMN]);
    });
  }
}

void diag_show_average_catch() {
  gfx_fill_rect(0, 0, 639, 479, 0, DRAW_BACK);
  font_select("tm10");
  each_row([](const SpeciesRecord& s, int y) {
    // Integer division with no header row. Species whose depth_count is 0 are left blank, so
    // nothing is divided by zero.
    if (s.depth_count > 0) text(80, y, GFX_WHITE, std::to_string(int64_t(s.depth_sum) / s.depth_count));
  });
  show_and_wait();
}
