// Work a screen holds unsaved while it runs (members being edited, a session's catches),
// saved when the window closes under that screen as the screen's own normal end would
// save it. A screen holds a SaveOnClose for as long as that is so:
//
//   void save_catches();             // works from the game's globals
//   SaveOnClose keep(save_catches);  // while the session runs
//
// Closing the window ends the game from inside whatever screen loop polled the input:
// the screens' frames are gone by the time the entry shuts down, so the save function
// must work from the game's globals alone. The entry runs the savers of every screen
// that was open, the innermost first, then saves the settings and shuts down.
#pragma once

class SaveOnClose {
 public:
  explicit SaveOnClose(void (*save)());
  ~SaveOnClose();
  SaveOnClose(const SaveOnClose&) = delete;
  SaveOnClose& operator=(const SaveOnClose&) = delete;

 private:
  int unwinding_ = 0;  // exceptions in flight when the screen began
};

// Runs the savers of the screens the window closed under, innermost first, once.
void save_on_close_run();
// Forgets them without saving (a run stopped from outside that keeps nothing).
void save_on_close_forget();
