// The "Game Settings" dialog of the main menu: three switches (menu pictures, textured
// buttons, sound effects) over a brick panel, and its Close button. The switches
// change game_settings at once; they are saved with the settings at exit.
#pragma once

// The dialog's frame into the back buffer and on the screen: the brick panel with its
// two bevels, the title "Game Settings" and the Close button (290,220)-(370,240), wood
// inside when textured buttons are on. Other settings dialogs draw their own rows
// inside it (240..420 across, 140..200 down) and close on the same button.
void settings_draw_frame();
// The Close button's box, for the loops of dialogs drawn in the frame.
constexpr int kSettingsCloseX1 = 290, kSettingsCloseY1 = 220, kSettingsCloseX2 = 370, kSettingsCloseY2 = 240;

// The whole dialog: frame, switches, then its loop; returns when it is closed. The
// caller draws its own screen again.
void settings_show();
// The three switches into the back buffer; rows 140 to 200 presented.
void settings_draw_options();
// The dialog's clicks until Close or a right-button press.
void settings_options_loop();
