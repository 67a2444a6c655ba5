#include "frontend/match_conditions.h"
#include "frontend/match_draw.h"
#include "frontend/presession.h"
#include "frontend/save_on_close.h"
#include "frontend/tackle_screen.h"
#include "lib/edition.h"
#include "lib/markup_page.h"
#include "net/net_link.h"
#include "lib/ipx.h"
#include "session/end_saves.h"
#include "session/hud_yes_no.h"
#include "session/session_loop.h"
#include "session/session_seams.h"
#include "world/angler_match.h"
#include "world/match_panel.h"
#include "world/weather.h"

PreSessionLayers real_presession_layers() {
  PreSessionLayers l{};
  l.draw_screen = presession_draw;
  l.panel_pass = venue_run_match_screen;
  l.build_field = angler_build_field;
  l.draw_conditions = matchset_draw_conditions;
  // A window closed (or the display lost) while the session runs saves what its end
  // would (the DOS program; the Windows program's close saves nothing).
  l.session_run = [] {
    SaveOnClose keep(session_save_on_close);
    session_run();
  };
  // The tackle screen as the menu and this screen open it.
  l.tackle_show = [] { tacklebox_show(1); };
  l.forecast_show = weather_show_forecast;
  l.view_draw = [] {
    if (lib::windows_edition()) winadd_show_draw_sheet(1);
    else matchdraw_show(1);
  };
  l.page_view = page_view;
  l.page_draw = page_draw;
  l.wait_yes_no = hud_wait_yes_no;
  l.tournament_box = msgbox_tournament_tackle;
  l.net_send_server_closing = net_send_server_closing;
  l.net_send_client_closing = net_send_client_closing;
  l.net_client_wait_screen = net_client_wait_screen;
  l.ipx_close_socket = ipx_close_socket;
  return l;
}

PreSessionLayers& presession_layers() {
  static PreSessionLayers layers = real_presession_layers();
  return layers;
}
