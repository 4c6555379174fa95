// How a press of a physical key becomes a PC keystroke, for every platform with a real keyboard
// (the window and the web page): the rules that do not depend on how the platform names its keys.
// Each platform maps its own key names to these (the first key table); pc_keys holds the second.
#pragma once

#include <optional>

#include "platform/pc_keys.h"
#include "platform/platform.h"

namespace talvex {

// The one modifier the PC applies when several are held: Alt, then Ctrl, then Shift.
KeyModifier pcModifierOf(bool alt, bool ctrl, bool shift);

// A letter key pressed with a modifier. Alt gives the scan code of the key's place on the
// keyboard (placeLetter); Ctrl the control code of the letter the layout puts on it (layoutLetter,
// or placeLetter when the layout gives no Latin letter there). Plain and with Shift nothing: the
// character arrives as typed text.
std::optional<KeyStroke> letterKeyStroke(char placeLetter, std::optional<char> layoutLetter,
                                         KeyModifier modifier);

// The navigation key a keypad key stands for when it types no digit (NumLock off), by the digit
// or '.' printed on it; nothing for '5' and anything else.
std::optional<PcKey> keypadNavigation(char keypadCharacter);

// F11, and Enter with Alt, switch full screen instead of reaching the buffer.
bool togglesFullScreen(bool isF11, bool isEnter, KeyModifier modifier);

// A typed character as the PC delivers it: printable ASCII only (the characters the PC
// character set shares with Unicode); nothing for any other code.
std::optional<KeyStroke> typedCharacter(char32_t code);

}  // namespace talvex
