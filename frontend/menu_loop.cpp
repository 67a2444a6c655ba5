#include "frontend/menu_loop.h"

#include "frontend/credits.h"
#include "frontend/game_settings_dialog.h"
#include "frontend/main_menu.h"
#include "frontend/match_conditions.h"
#include "frontend/match_settings.h"
#include "frontend/presession.h"
#include "frontend/realism_screen.h"
#include "frontend/members_screen.h"
#include "frontend/record_book.h"
#include "frontend/results_sheet.h"
#include "frontend/tackle_screen.h"
#include "lib/edition.h"
#include "lib/help_titles.h"
#include "lib/markup_page.h"
#include "lib/pointer_hidden.h"
#include "lib/saved_area.h"
#include "session/hud_yes_no.h"
#include "session/session_state.h"
#include "tools/advanced_options.h"

bool app_confirm_exit() {
  SavedArea saved(page_draw(0, 0, "gsn/exitos.gsn", DRAW_BACK));
  if (!saved) return false;
  bool yes = hud_wait_yes_no() == 1;
  const int top = saved->y, bottom = saved->y + saved->height - 1;
  PointerHidden hidden;
  screen_restore_rect(0, 0, saved.release(), RESTORE_AT_SAVED | RESTORE_FREE, DRAW_BACK);
  screen_present_rows(top, bottom);
  return yes;
}

void app_menu_loop() {
  const bool windows = lib::windows_edition();
  bool redraw = true;
  while (true) {
    int choice = redraw ? menu_run() : menu_wait_choice();
    redraw = true;
    switch (choice) {
      case MENU_EXIT:
        return;
      case MENU_GO_FISHING:
        // The Windows program draws the kind's conditions before the screen does.
        if (windows) matchset_draw_conditions();
        cursor_set("busy");
        session_state.in_session = 0;
        app_run_match();
        break;
      case MENU_EXIT_WINDOWS:
        if (windows && app_confirm_exit()) return;
        break;
      case MENU_TACKLE:
        tacklebox_show(1);
        break;
      case MENU_RECORD_BOOK:
        records_show_book(BOOK_ALL_TIME, 0, 0);
        break;
      case MENU_FISHERMEN:
        member_login(MEMBER_LOGIN_MENU);
        break;
      case MENU_HELP:
        help_show_index();
        break;
      case MENU_MATCH_SETTINGS:
        // The Windows program's form of the screen is its own.
        if (!windows) matchset_run();
        break;
      case MENU_LAST_RESULTS:
        // Without a results file nothing is shown, and the menu stays as it is.
        if (!windows && results_show_history() == 0) redraw = false;
        break;
      case MENU_REALISM:
        // The DOS program's realism screen puts back what it covered: the next click
        // is taken on the menu as it stands. The Windows program draws the menu again.
        if (windows) {
          winadd_run_realism_settings();
        } else {
          realism_screen();
          redraw = false;
        }
        break;
      case MENU_GAME_SETTINGS:
        // The Windows program's settings are its own menu.
        if (!windows) settings_show();
        break;
      case MENU_CREDITS:
        credits_show();
        break;
      case MENU_ADVANCED:
        advopt_show();
        break;
      default:
        // The other screens are wired as they are built.
        break;
    }
  }
}
