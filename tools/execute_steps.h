// The platform steps around running another program from the advanced options: the
// front end fills the table with the real display, sound and pointer calls as the menu
// starts; the tests put fakes in. Until it is filled every step does nothing and the
// display counts as set.
#pragma once

struct ExecuteSteps {
  // Voices and the speaker stopped; the sound device is left open.
  void (*stop_sound)();
  // BIOS text mode 3, where the running program's lines are shown.
  void (*text_mode)();
  // The 640 by 480 mode start-up set, on the linear (0) or banked (1) path: 1 when set.
  int (*set_graphics_mode)(int banked);
  // The mouse started again and the arrow pointer shown.
  void (*restart_mouse)();
  // After the display could not be set again: saves as Exit does and ends the program
  // with status 1. Does not return.
  void (*end_after_video_failure)();
};

ExecuteSteps& execute_steps();

// The display back after the program: the mode start-up set on its path, then once on
// the banked path when the linear one was in use (the banked option is then on). When
// neither works the two lines are printed and end_after_video_failure ends the program.
void execute_restore_display();
