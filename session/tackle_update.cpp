/*
 * Each frame moves and redraws the rig in the water by fishing style and reports whether anything
 * changed. tackle_redraw_rig and tackle_erase_rig put the same float or line marker back on the
 * scene picture or take it off.
 */
#include "session/ledger_rig.h"
#include "session/lure_bite.h"
#include "session/tackle_update.h"

#include "lib/game_settings.h"
#include "session/float_draw.h"
#include "session/float_rig.h"
#include "session/markers.h"
#include "session/scene_picture.h"
#include "session/session_seams.h"
#include "session/session_state.h"
#include "session/tackle_setup.h"

int tackle_update(bool button_held) {
  SessionState& s = session_state;
  switch (session_style()) {
    case STYLE_FLOAT: {
      // Both steps go into locals before the test, so the flow step runs even when the phase step
      // already reported a change.
      const int phase = float_phase_step();
      const int flow = float_flow_step();
      if (!(phase || flow)) return 0;
      // While a fish is on, the float moves but is not redrawn here.
      if (!fish_on) float_draw(s.tackle_x, s.tackle_y, FLOAT_DRAW, scene_pixels(), DRAW_BACK);
      return 1;
    }
    case STYLE_LEDGER:
      if (tackle_indicator_ledger()) {
        // As with the float, the indicator and the settle both run every frame before their
        // results are combined.
        const int indicator = indicator_update();
        const int settle = ledger_flow_step();
        return indicator || settle ? 1 : 0;
      }
      tackle_freeline_phase_step();
      if (!tackle_drift_with_flow()) return 0;
      tackle_draw_line_marker(s.tackle_x, s.tackle_y, 1, scene_pixels(), DRAW_BACK);
      return 1;
    case STYLE_FLY:
      tackle_freeline_phase_step();
      if (!tackle_drift_with_flow()) return 0;
      // A fly also raises tackle_update_flag and marks the ten rows around it.
      s.tackle_update_flag = 1;
      tackle_draw_line_marker(s.tackle_x, s.tackle_y, 1, scene_pixels(), DRAW_BACK);
      session_mark_rows(s.tackle_y - 5.0f, s.tackle_y + 5.0f);
      return 1;
    default:  // spinning
      return tackle_update_lure_depth(button_held);
  }
}

void tackle_redraw_rig(bool fly_too, DrawTarget target) {
  const SessionState& s = session_state;
  const int style = session_style();
  if (style == STYLE_FLOAT) float_draw(s.tackle_x, s.tackle_y, FLOAT_DRAW, scene_pixels(), target);
  else if (tackle_freeline_ledger() || (fly_too && style == STYLE_FLY))
    tackle_draw_line_marker(s.tackle_x, s.tackle_y, 1, scene_pixels(), target);
}

void tackle_erase_rig(DrawTarget target) {
  const SessionState& s = session_state;
  const int style = session_style();
  // Unlike the redraw, the erase always includes a fly's marker.
  if (style == STYLE_FLOAT) float_draw(s.tackle_x, s.tackle_y, FLOAT_ERASE, scene_pixels(), target);
  else if (tackle_freeline_ledger() || style == STYLE_FLY)
    tackle_draw_line_marker(s.tackle_x, s.tackle_y, 0, scene_pixels(), target);
}
