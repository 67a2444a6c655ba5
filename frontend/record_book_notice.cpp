// The record's notice: the peg where the record fish was caught, a marker at the catch
// point, the species' small picture and a fish rising there until a click.
#include <string>

#include "frontend/record_book.h"
#include "frontend/record_book_parts.h"
#include "lib/edition.h"
#include "lib/font.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "lib/timer.h"
#include "session/fish_pictures.h"
#include "world/species.h"
#include "world/venue.h"
#include "world/weight_text.h"

namespace {

constexpr int kFishSet = 1;
// The marker's foot is the catch point.
constexpr int kMarkerFootX = 18, kMarkerFootY = 123, kMarkerWidth = 40;
const char* const kMarker = "graphics/caught.pcx";

const char* kind_text(int view) {
  switch (view) {
    case BOOK_VENUE: return "Venue record";
    case BOOK_PEG: return "Peg record";
    case BOOK_MEMBER: return "Personal record";
    default: return "All time record";
  }
}

void draw_centred_title(int y, const std::string& text) {
  records_draw_title_text(320 - font_text_width(1, text.c_str()) / 2, y, text.c_str());
}

void draw_notice(const RecordBookEntry& e, const SpeciesRecord& s, const std::string& picture) {
  gfx_fill_rect(0, 0, 639, 479, 0, DRAW_BACK);
  img_draw(0, 0, 0, picture.c_str(), DRAW_BACK);
  record_book::draw_catch_marker(e.catch_x, e.catch_y);
  img_tile(0, 0, 639, 53, "graphics/brick.pcx", DRAW_BACK);
  record_book::draw_small_picture(e.catch_x, e.catch_y, s);
  font_select("tm20");
  const RecordDate& d = e.record_date;
  draw_centred_title(2, "Record " + s.NAME + " caught here on the " + std::to_string(d.day) + "/" +
                            std::to_string(d.month) + "/" + std::to_string(d.year));
  draw_centred_title(24, std::string(" by ") + e.angler_name + " - " + session_format_weight(e.record_weight));
  records_draw_title_text(0, 458, kind_text(record_book_view));
  font_select("tm10");
  font_draw_shadowed(400, 465, 0, GFX_WHITE, 1, DRAW_BACK, "Click the left mouse button to continue");
}

void draw_fish_frame(int x, int y, int frame) {
  PointerHidden hidden;
  scene_draw_fish_picture(x, y, kFishSet, frame);
}

// A fish frame every 100 ms: 26 ticks of the DOS timer at its usual rate, 25 of the
// Windows program's 4 ms units.
int frame_ticks() { return lib::windows_edition() ? 25 : 26; }

// The rising fish's pictures, held while it rises and let go on every way out (a
// closed window or a stopped run included).
struct RisingFishPictures {
  RisingFishPictures() { scene_load_fish_pictures(kFishSet); }
  ~RisingFishPictures() { scene_free_fish_pictures(kFishSet); }
  RisingFishPictures(const RisingFishPictures&) = delete;
  RisingFishPictures& operator=(const RisingFishPictures&) = delete;
};

}  // namespace

namespace record_book {

void draw_catch_marker(int catch_x, int catch_y) {
  img_draw(catch_x - kMarkerFootX, catch_y - kMarkerFootY, IMG_SKIP_TRANSPARENT, kMarker, DRAW_BACK);
}

void draw_small_picture(int catch_x, int catch_y, const SpeciesRecord& s) {
  ImageRecord* picture = img_load(s.SMGRAPHIC.c_str());
  if (!picture) return;
  const ImageRecord* marker = img_load(kMarker);
  const int marker_left = catch_x - kMarkerFootX, marker_width = marker ? marker->width : kMarkerWidth;
  const int w = picture->width + 8, h = picture->height + 8;
  const int left = catch_x > 319 ? marker_left - 8 - w : marker_left + marker_width + 8;
  const int top = catch_y - kMarkerFootY;
  img_tile(left, top, left + w - 1, top + h, "graphics/pagtex.pcx", DRAW_BACK);
  gfx_draw_rect(left, top, left + w - 1, top + h - 1, 0, DRAW_BACK);
  img_draw(left + 4, top + 4, IMG_SKIP_TRANSPARENT, s.SMGRAPHIC.c_str(), DRAW_BACK);
}

HeldPicture::~HeldPicture() { img_free(name.c_str()); }

void rise_until_click(int x, int y) {
  const RisingFishPictures pictures;
  int step = 0;
  draw_fish_frame(x, y, step);
  timer_countdown_start();
  while (true) {
    mouse_poll();
    if (mouse_left_down) break;
    if (timer_countdown_expired(frame_ticks()) != 0) {
      step = (step + 1) % 9;
      if (step <= 7) draw_fish_frame(x, y, step);
      timer_countdown_start();
    }
    platform_idle();
  }
  draw_fish_frame(x, y, 7);
}

}  // namespace record_book

void records_draw_title_text(int x, int y, const char* text) {
  font_draw_text(x, y, gfx_rgb(8, 8, 8), 1, DRAW_BACK, text);
  font_draw_text(x + 2, y, GFX_WHITE, 1, DRAW_BACK, text);
}

void records_show_catch_notice(int species) {
  SpeciesRecord* s = species_at_index(species_catalogue, species);
  const RecordBookEntry* e = s ? records_find_species(s->REF, record_list) : nullptr;
  if (!e) return;
  const int venue = venue_find_by_ref(e->venue_ref);
  const std::string picture = venue_get_peg_key(e->peg, venue, "pic", "<none>");
  {
    // The notice's pictures go with it; the book and the page come back.
    const record_book::HeldPicture held{picture};
    cursor_set("busy");
    draw_notice(*e, *s, picture);
    record_book::show_drawn();
    mouse_wait_release();
    record_book::rise_until_click(e->catch_x + 46, e->catch_y);
    mouse_wait_release();
  }
  records_draw_book();
  records_draw_detail(species);
  record_book::show_drawn();
}
