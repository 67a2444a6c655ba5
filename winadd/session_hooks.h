// The Windows additions the fishing session calls (session/windows_session_hooks.h):
// the Windows program's entry installs them before the game starts.
#pragma once

struct WindowsSessionHooks;

// The table with every built addition's entry.
WindowsSessionHooks winadd_session_hooks();
// Puts that table where the session calls it.
void winadd_install_session_hooks();
