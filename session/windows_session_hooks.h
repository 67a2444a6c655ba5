// The Windows program's own additions to the fishing session (winadd/: the sound and
// control settings, and later the rods, reels and poles, the depth gauge, the
// introduction, the peg's constant sound), reached through one table of calls.
//
// winadd/ sits above the session (it links quill_session), so the session cannot call
// it: the Windows program's entry fills the table before the game starts
// (winadd_install_session_hooks, winadd/session_hooks.h), as tests and probes set
// session_end_hook. In "fishing" it stays empty. The session makes each call through
// the function of the same name below, which gives the empty entry's answer when the
// entry is not set: what the session does without the Windows additions.
//
// Work that builds a further addition adds its entry here (with its empty answer) and
// its body in winadd/session_hooks.cpp.
#pragma once

struct WindowsSessionHooks {
  // The sound settings' "Fishing sounds" switch: whether the session's own effects
  // (casting, splashes, bale arm, reel, drag, bite warning, finish) play. Empty: they do.
  bool (*fishing_sounds_on)() = nullptr;
  // The control settings' mouse speed turned into the session's pointer divisor
  // (mouse_speed_divisor), at set-up; and the divisor back to 1.0 after the loop.
  // Empty: the divisor stays as it is.
  void (*set_session_mouse_divisor)() = nullptr;
  void (*reset_mouse_divisor)() = nullptr;
  // The chosen rod is a rod and reel (its TYPE is 1), not a pole: only then does the
  // right button strike and do the drag keys work in a fight. Empty: a rod and reel.
  bool (*rod_and_reel)() = nullptr;
  // Cursor up and down (commands 12 and 13): whether a step is left that way (the
  // reel's speed steps; a pole's sections), and the step itself (the reel's speed, or a
  // pole section with its sound). Empty: no step is offered.
  bool (*speed_step_offered)(bool up) = nullptr;
  void (*speed_step)(bool up) = nullptr;
  // Command 14 (P): the pause. Empty: nothing.
  void (*pause)() = nullptr;
  // The sound settings' "Ambient sounds" switch: whether the peg's ambient sounds play
  // (scene_play_ambient). Empty: they do.
  bool (*ambient_sounds_on)() = nullptr;
};

extern WindowsSessionHooks windows_session_hooks;

// The session's calls into the table.
bool winadd_fishing_sounds_on();
void winadd_set_session_mouse_divisor();
void winadd_reset_mouse_divisor();
bool winadd_rod_and_reel();
bool winadd_speed_step_offered(bool up);
void winadd_speed_step(bool up);
void winadd_pause();
bool winadd_ambient_sounds_on();
