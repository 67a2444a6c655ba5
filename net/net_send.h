// The senders of the 21 packet types. Each does nothing while network play is off.
#pragma once

#include <cstdint>

#include "world/angling_event.h"

void net_send_request_game_id(uint32_t requested);             // S000
void net_send_game_id(const uint8_t* request);                 // S001
void net_send_server_closing();                                // S002
void net_send_client_closing();                                // S003
void net_send_request_server();                                // S004
void net_send_request_peg();                                   // S005
void net_send_peg_allocation(const uint8_t* prepared);         // S006
void net_send_request_peg_info(int peg);                       // S007
void net_send_peg_info(const uint8_t* request);                // S008
void net_send_message(const char* text, int peg, uint16_t delivery, const uint8_t* node);  // S009
void net_send_request_time();                                  // S010
void net_send_time_gone(const uint8_t* request);               // S011
void net_send_angling_event(int delivery, const AnglingEvent& event);  // S012
void net_send_match_start();                                   // S013
void net_send_request_peg_status(int peg);                     // S014
void net_send_peg_status(const uint8_t* request);              // S015
void net_send_match_end();                                     // S016
void net_send_end_ack();                                       // S017
void net_send_client_finished();                               // S018
void net_send_all_finished();                                  // S019
void net_send_weather(int type);                               // S020

// The seconds this server's fishing session has run, -1 when it is not fishing.
int32_t net_session_seconds();
