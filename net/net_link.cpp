// No-ops until the network link is built (see net_link.h).
#include "net/net_link.h"

uint8_t net_active_flag = 0;
uint8_t net_server_flag = 0;
uint32_t net_game_id = 0;
uint8_t net_match_started = 0;
uint8_t net_link_redraw = 0;
uint8_t net_role_changed = 0;

int net_open() { return 0; }

void net_send_server_closing() {}
void net_send_client_closing() {}
int net_client_wait_screen() { return 1; }
void ipx_close_socket(uint16_t) {}
