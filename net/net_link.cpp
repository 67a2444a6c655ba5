// The network link window and match joining: switching network play on, the roles,
// setting up a server, joining one, the peg fetches and the client's wait.
#include "net/net_link.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "lib/font.h"
#include "lib/game_settings.h"
#include "lib/gfx.h"
#include "lib/image.h"
#include "lib/ipx.h"
#include "lib/keyboard.h"
#include "lib/markup_page.h"
#include "lib/mouse.h"
#include "lib/platform.h"
#include "lib/pointer_hidden.h"
#include "lib/startup_options.h"
#include "lib/text_field.h"
#include "lib/textured_box.h"
#include "net/net_handlers.h"
#include "net/net_hooks.h"
#include "net/net_io.h"
#include "net/net_join.h"
#include "net/net_receive.h"
#include "net/net_send.h"
#include "net/net_state.h"
#include "session/hud_yes_no.h"
#include "session/sound_effects.h"
#include "world/venue.h"

// Both flags are cleared by net_link_loop before each poll, so they only report changes the
// network code makes during that poll.
uint8_t net_link_redraw = 0;
uint8_t net_role_changed = 0;

namespace {

constexpr uint16_t kDark = gfx_rgb(3, 3, 6);
constexpr uint16_t kLight = 0x739C, kShade = 0x318C;
constexpr const char* kButtonFace = "graphics/mercury.gph";
constexpr int kOpenTries = 5;
constexpr int32_t kSetupWaitTicks = 500;
constexpr int32_t kJoinWaitTicks = 1000;

struct Box {
  int x1, y1, x2, y2;
  const char* label;
};
constexpr Box kSetup{180, 240, 240, 260, "Setup"};
constexpr Box kJoin{250, 240, 310, 260, "Join"};
constexpr Box kHelp{330, 240, 390, 260, "Help"};
constexpr Box kClose{400, 240, 460, 260, "Close"};
constexpr Box kPageButton{270, 249, 350, 267, ""};

bool clicked(const Box& b) { return mouse_left_down && mouse_inside_box(b.x1, b.y1, b.x2, b.y2); }
void press(const Box& b) { mouse_button_press(b.x1, b.y1, b.x2, b.y2, kLight, kShade); }

void draw_button(const Box& b) {
  scene_draw_textured_box(b.x1, b.y1, b.x2, b.y2, kButtonFace, DRAW_SCREEN);
  font_select("tm15");
  font_draw_aligned(b.x1, b.y1, b.x2, b.y2, 1, 15, GFX_WHITE, DRAW_SCREEN, b.label);
}

}  // namespace

// Switches network play on: the node table, the send block and the receive blocks.
void net_start_network() {
  // Cleared so no type waits on an echo left over from an earlier session.
  std::memset(net_send_busy_flags, 0, sizeof net_send_busy_flags);
  net_active_flag = 1;
  const IpxAddress* a = ipx_local_address();
  std::memcpy(net_node_table[0], a->node, 6);
  // Entry 2 is filled with 0xFF bytes; net_send_packet sends every packet to this node.
  std::memset(net_node_table[2], 0xFF, 6);
  // The local node that the ignore and reject checks compare each header's destination and sender
  // with.
  std::memcpy(net_own_node, a->node, 6);
  net_send_block = ipx_dos_alloc(kIpxBlockParagraphs);
  if (startup_options.hardware_test) startup_log_step("Sending 1st packet");
  ipx_prepare_send(net_send_block);
  // Each of the NET_RECEIVE_SLOTS slots gets its own block, prepared for receiving, that net_poll
  // later walks in order.
  for (uint16_t& b : net_receive_blocks) {
    b = ipx_dos_alloc(kIpxBlockParagraphs);
    ipx_prepare_receive(b);
  }
}

// Network play off outside a game: the socket closed, the blocks freed.
void net_stop_network() {
  // The hook goes first so no mouse poll runs net_poll while the socket closes. With
  // net_active_flag at 0, repost also posts no more blocks.
  mouse_poll_hook = nullptr;
  net_active_flag = 0;
  net_server_flag = 0;
  ipx_close_socket(ipx_socket_number);
  net_send_block = 0;
  std::fill(std::begin(net_receive_blocks), std::end(net_receive_blocks), uint16_t(0));
  net_reset_protocol();
}


void net_draw_role() {
  PointerHidden hidden;
  scene_draw_textured_box(240, 200, 320, 220, kButtonFace, DRAW_SCREEN);
  font_select("tm15");
  // A PC with network on but no game id is still shown as Standalone; only a game id makes it
  // Server or Client.
  if (!net_active_flag || net_game_id == 0) font_draw_text(243, 202, GFX_WHITE, 1, DRAW_SCREEN, "Standalone");
  else font_draw_text(245, 202, GFX_WHITE, 1, DRAW_SCREEN, net_server_flag ? "Server" : "Client");
}

void net_draw_link_window() {
  PointerHidden hidden;
  gfx_draw_bevel(171, 161, 469, 269, kLight, kShade, DRAW_SCREEN);
  img_tile(174, 164, 467, 267, "graphics/mercury.ovg", DRAW_SCREEN);
  gfx_draw_rect(173, 163, 468, 267, GFX_WHITE, DRAW_SCREEN);
  gfx_draw_rect(170, 160, 471, 270, GFX_WHITE, DRAW_SCREEN);
  font_select("tm20");
  font_draw_text(240, 168, kDark, 1, DRAW_SCREEN, "IPX network link");
  // Drawn twice, first dark and then white 2 pixels to the right, for a shadow.
  font_draw_text(242, 168, GFX_WHITE, 1, DRAW_SCREEN, "IPX network link");
  font_select("tm15");
  font_draw_text(180, 203, GFX_WHITE, 1, DRAW_SCREEN, "Status");
  net_draw_role();
  scene_draw_textured_box(330, 200, 458, 220, kButtonFace, DRAW_SCREEN);
  // Refreshed from the driver at every draw, so the node shown is the one the receive checks
  // compare with.
  std::memcpy(net_own_node, ipx_local_address()->node, 6);
  int x = 336;
  for (int i = 0; i < 6; ++i) {
    char text[4];
    // text holds the two hex digits, a dot and the terminating zero. Each byte is drawn dark, then
    // white one pixel on, and x moves to where the white text ended.
    std::snprintf(text, sizeof text, i < 5 ? "%02X." : "%02X", net_own_node[i]);
    font_draw_text(x, 202, kDark, 1, DRAW_SCREEN, text);
    x = font_draw_text(x + 1, 202, GFX_WHITE, 1, DRAW_SCREEN, text);
  }
  for (const Box& b : {kSetup, kJoin, kHelp, kClose}) draw_button(b);
}

int net_setup_server() {
  // Returns 0 only when this PC already has a game; every other outcome redraws the role and
  // returns 1.
  if (net_game_id != 0) return 0;
  ScreenBlock* saved = page_draw(0, 0, "gsn/netsetup.gsn", DRAW_SCREEN);
  // Any S001 reply addressed to this PC is let through by net_reject_reason from any node. A reply
  // within the wait therefore means another PC answered the game-id request.
  net_received_values[NET_GAME_ID_REPLY] = 0;
  net_send_request_game_id(NET_GAME_ID);
  enum { Waiting, Answered, Cancelled } state = Waiting;
  net_wait(kSetupWaitTicks, [&state] {
    // An answer is a received S001 (not just any packet of that type seen on the wire).
    if (net_received_values[NET_GAME_ID_REPLY] != 0) state = Answered;
    else if (clicked(kPageButton)) {
      press(kPageButton);
      state = Cancelled;
    }
    return state != Waiting;
  });
  if (saved) screen_restore_rect(0, 0, saved, RESTORE_AT_SAVED | RESTORE_FREE, DRAW_SCREEN);
  if (state == Answered) page_view(0, 0, "gsn/nonetsrv.gsn", DRAW_SCREEN);
  // This PC becomes the server only when nobody answered within kSetupWaitTicks and the player did
  // not cancel. An answer or a cancel leaves it standalone.
  if (state == Waiting && net_active_flag) {
    net_server_flag = 1;
    net_game_id = NET_GAME_ID;
  } else {
    net_server_flag = 0;
    net_game_id = 0;
  }
  net_draw_role();
  return 1;
}

int net_join() {
  // Returns 0 when a game is already held or the peg request fails, and 1 otherwise, including
  // when no server answered.
  if (net_game_id != 0) return 0;
  ScreenBlock* saved = page_draw(0, 0, "gsn/clisetup.gsn", DRAW_SCREEN);
  // Cleared before the request so an answer from an earlier join cannot end this wait.
  net_peers.have_server = false;
  net_peers.answer_seen = false;
  net_send_request_server();
  net_server_flag = 0;
  bool cancelled = false;
  const bool answered = net_wait(kJoinWaitTicks, [&cancelled] {
    if (net_peers.answer_seen) return true;
    if (clicked(kPageButton)) {
      press(kPageButton);
      cancelled = true;
    }
    return cancelled;
  }) && !cancelled;
  if (!answered) {
    page_view(0, 0, "gsn/noserver.gsn", DRAW_SCREEN);
    if (saved) screen_restore_rect(0, 0, saved, RESTORE_AT_SAVED | RESTORE_FREE, DRAW_SCREEN);
    net_draw_role();
    return 1;
  }
  // The server node and have_server are set before the peg request. Until then from_server() in
  // net_reject_reason is false and the server's S006 allocation would be rejected.
  std::memcpy(net_peers.server_node, net_peers.answer_node, 6);
  net_peers.have_server = true;
  // The game id is set now so the server's game-wide packets pass the same-game test in
  // net_ignore_reason during the peg fetches.
  net_game_id = NET_GAME_ID;
  if (!net_request_peg()) {
    // A refused or unanswered peg request leaves the game and forgets the server, back to
    // standalone.
    net_game_id = 0;
    net_peers.have_server = false;
    if (saved) screen_restore_rect(0, 0, saved, RESTORE_AT_SAVED | RESTORE_FREE, DRAW_SCREEN);
    net_draw_role();
    return 0;
  }
  const int gone = net_request_time_gone();
  // Any answer other than -1 means the server's match is already running; the page shows its time
  // divided by 60.
  if (gone != -1) {
    net_match_started = 1;
    if (ScreenBlock* page = page_draw(0, 0, "gsn/srvstart.gsn", DRAW_SCREEN)) {
      {
        PointerHidden hidden;
        font_draw_int(340, 214, GFX_WHITE, DRAW_SCREEN, gone / 60);
      }
      net_wait_page_button(kPageButton.x1, kPageButton.y1, kPageButton.x2, kPageButton.y2);
      screen_restore_rect(0, 0, page, RESTORE_AT_SAVED | RESTORE_FREE, DRAW_SCREEN);
    }
  }
  if (saved) screen_restore_rect(0, 0, saved, RESTORE_AT_SAVED | RESTORE_FREE, DRAW_SCREEN);
  net_draw_role();
  return 1;
}

void net_link_loop() {
  while (true) {
    // Both flags are cleared before the poll so only what this poll's network handling sets
    // triggers a redraw.
    net_role_changed = 0;
    net_link_redraw = 0;
    mouse_poll();
    if (net_role_changed) {
      net_link_redraw = 1;
      net_draw_role();
    }
    if (net_link_redraw) {
      if (net_screen_hooks.redraw_draw_sheet) net_screen_hooks.redraw_draw_sheet();
      net_draw_link_window();
      net_link_redraw = 0;
    }
    if (!mouse_left_down) {
      platform_idle();
      continue;
    }
    if (clicked(kClose)) {
      press(kClose);
      // The network stays on when the window closes during a game; only a standalone PC shuts it
      // down.
      if (net_game_id == 0) net_stop_network();
      return;
    }
    if (clicked(kSetup)) {
      press(kSetup);
      net_setup_server();
    } else if (clicked(kJoin)) {
      press(kJoin);
      net_join();
    } else if (clicked(kHelp)) {
      press(kHelp);
      page_view(0, 0, "gsn/nethelp.gsn", DRAW_SCREEN);
    } else {
      platform_idle();
    }
  }
}

int net_open() {
  // The warning, the socket and the driver are set up only when network play is off. An open
  // network goes straight to the window.
  if (!net_active_flag) {
    if (ScreenBlock* saved = page_draw(0, 0, "gsn/netwarn.gsn", DRAW_SCREEN)) {
      const int yes = hud_wait_yes_no();
      screen_restore_rect(0, 0, saved, RESTORE_AT_SAVED | RESTORE_FREE, DRAW_SCREEN);
      if (!yes) return 0;
    }
    if (startup_options.hardware_test) startup_log_step("Opening network socket");
    bool opened = false;
    for (int i = 0; i < kOpenTries && !opened; ++i) {
      const int code = ipx_open_socket(0, ipx_socket_number);
      // Driver codes 0 and 1 both count as an open socket; the open is tried up to kOpenTries
      // times.
      opened = code == 0 || code == 1;
    }
    if (!opened) {
      page_view(0, 0, "gsn/nosocket.gsn", DRAW_SCREEN);
      return 0;
    }
    if (startup_options.hardware_test) startup_log_step("Initialising IPX");
    if (!ipx_init()) {
      page_view(0, 0, "gsn/noipx.gsn", DRAW_SCREEN);
      // The socket opened above is closed again so a later attempt starts afresh.
      ipx_close_socket(ipx_socket_number);
      return 0;
    }
    net_start_network();
  }
  // Set on every open so mouse polling, in the window and in every wait, also runs the receive
  // path.
  mouse_poll_hook = net_poll;
  net_draw_link_window();
  net_link_loop();
  cursor_set("busy");
  if (net_screen_hooks.redraw_draw_sheet) net_screen_hooks.redraw_draw_sheet();
  cursor_set("mscur1");
  return 1;
}
