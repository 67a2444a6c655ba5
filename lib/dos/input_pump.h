// Takes every input event the host has waiting and hands it to the stand-in it
// belongs to: keys to the BIOS keyboard, mouse motion and buttons to the mouse driver.
#pragma once

namespace dos {

void input_pump();

}  // namespace dos
