// The keyboard as the shared library sees it.
#pragma once

// Reads and drops every key that is waiting.
void kbd_flush();
