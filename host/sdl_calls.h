// The SDL2 calls of the host, taken from libSDL2 when the first window opens.
//
// Nothing links SDL2 (see host/shared_library.h): a headless run never maps it and
// the sixty libraries it needs. A source that calls SDL includes this header in place
// of <SDL.h> and calls SDL by its usual names, which this header points at the table
// load_sdl() fills; a call SDL is not listed below for fails to link, so the list
// stays whole. Call nothing before load_sdl() has succeeded.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

#include <string>

// Every SDL function the host calls.
#define QUILL_SDL_CALLS(X)                                                                              \
  X(SDL_CreateWindow) X(SDL_Delay) X(SDL_FlushEvent) X(SDL_GetCurrentDisplayMode)                    \
  X(SDL_GetCurrentVideoDriver) X(SDL_GetDisplayUsableBounds) X(SDL_GetError) X(SDL_GetGlobalMouseState) \
  X(SDL_GetPerformanceCounter) X(SDL_GetPerformanceFrequency) X(SDL_GetWindowFlags)                  \
  X(SDL_GetWindowPosition) X(SDL_GetWindowSize) X(SDL_GetWindowSurface) X(SDL_GetWindowWMInfo)        \
  X(SDL_HasEvents) X(SDL_InitSubSystem) X(SDL_LockSurface) X(SDL_PeepEvents) X(SDL_PumpEvents)        \
  X(SDL_PushEvent) X(SDL_SetHint) X(SDL_SetWindowGrab) X(SDL_ShowCursor) X(SDL_StartTextInput) \
  X(SDL_UnlockSurface) X(SDL_UpdateWindowSurfaceRects) X(SDL_WaitEventTimeout)                       \
  X(SDL_WarpMouseInWindow) X(SDL_strlcpy) X(SDL_CloseAudioDevice) X(SDL_DisableScreenSaver)                \
  X(SDL_OpenAudioDevice) X(SDL_PauseAudioDevice) X(SDL_QuitSubSystem) X(SDL_SetWindowTitle)

namespace host {

struct SdlCalls {
#define QUILL_SDL_MEMBER(name) decltype(&::name) name = nullptr;
  QUILL_SDL_CALLS(QUILL_SDL_MEMBER)
#undef QUILL_SDL_MEMBER
};

// The table, filled by load_sdl().
extern SdlCalls g_sdl_calls;

// Loads libSDL2 and takes every call above from it (once; later calls only say whether
// that worked). False, with the reason in error, when the library or a call is missing.
bool load_sdl(std::string& error);

}  // namespace host

// From here on an SDL call by its name is a call through the table (but in the
// loader, which names the table's members).
#ifndef QUILL_SDL_LOADER
#define SDL_CreateWindow host::g_sdl_calls.SDL_CreateWindow
#define SDL_Delay host::g_sdl_calls.SDL_Delay
#define SDL_FlushEvent host::g_sdl_calls.SDL_FlushEvent
#define SDL_GetCurrentDisplayMode host::g_sdl_calls.SDL_GetCurrentDisplayMode
#define SDL_GetCurrentVideoDriver host::g_sdl_calls.SDL_GetCurrentVideoDriver
#define SDL_GetDisplayUsableBounds host::g_sdl_calls.SDL_GetDisplayUsableBounds
#define SDL_GetError host::g_sdl_calls.SDL_GetError
#define SDL_GetGlobalMouseState host::g_sdl_calls.SDL_GetGlobalMouseState
#define SDL_GetPerformanceCounter host::g_sdl_calls.SDL_GetPerformanceCounter
#define SDL_GetPerformanceFrequency host::g_sdl_calls.SDL_GetPerformanceFrequency
#define SDL_GetWindowFlags host::g_sdl_calls.SDL_GetWindowFlags
#define SDL_GetWindowPosition host::g_sdl_calls.SDL_GetWindowPosition
#define SDL_GetWindowSize host::g_sdl_calls.SDL_GetWindowSize
#define SDL_GetWindowSurface host::g_sdl_calls.SDL_GetWindowSurface
#define SDL_GetWindowWMInfo host::g_sdl_calls.SDL_GetWindowWMInfo
#define SDL_HasEvents host::g_sdl_calls.SDL_HasEvents
#define SDL_InitSubSystem host::g_sdl_calls.SDL_InitSubSystem
#define SDL_LockSurface host::g_sdl_calls.SDL_LockSurface
#define SDL_PeepEvents host::g_sdl_calls.SDL_PeepEvents
#define SDL_PumpEvents host::g_sdl_calls.SDL_PumpEvents
#define SDL_PushEvent host::g_sdl_calls.SDL_PushEvent
#define SDL_SetHint host::g_sdl_calls.SDL_SetHint
#define SDL_SetWindowGrab host::g_sdl_calls.SDL_SetWindowGrab
#define SDL_ShowCursor host::g_sdl_calls.SDL_ShowCursor
#define SDL_StartTextInput host::g_sdl_calls.SDL_StartTextInput
#define SDL_UnlockSurface host::g_sdl_calls.SDL_UnlockSurface
#define SDL_UpdateWindowSurfaceRects host::g_sdl_calls.SDL_UpdateWindowSurfaceRects
#define SDL_WaitEventTimeout host::g_sdl_calls.SDL_WaitEventTimeout
#define SDL_WarpMouseInWindow host::g_sdl_calls.SDL_WarpMouseInWindow
#define SDL_strlcpy host::g_sdl_calls.SDL_strlcpy
#define SDL_CloseAudioDevice host::g_sdl_calls.SDL_CloseAudioDevice
#define SDL_DisableScreenSaver host::g_sdl_calls.SDL_DisableScreenSaver
#define SDL_OpenAudioDevice host::g_sdl_calls.SDL_OpenAudioDevice
#define SDL_PauseAudioDevice host::g_sdl_calls.SDL_PauseAudioDevice
#define SDL_QuitSubSystem host::g_sdl_calls.SDL_QuitSubSystem
#define SDL_SetWindowTitle host::g_sdl_calls.SDL_SetWindowTitle
#endif
