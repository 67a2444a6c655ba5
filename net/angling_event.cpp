/*
 * Accepts an angling event for sending and does nothing with it.
 */
#include "net/angling_event.h"

void net_send_angling_event(int, const AnglingEvent&) {}
