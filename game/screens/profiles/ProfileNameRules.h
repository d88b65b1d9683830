#pragma once
// What a player profile's name may hold. The name is typed by the player and drawn by the
// image fonts, whose "^" starts a colour tag, in lines that its line breaks would split, and
// is converted to other encodings, so whatever character set the game texts allow:
// - control characters (below 32, 127 to 159), the line and paragraph separators, the
//   caret "^", lone UTF-16 surrogate halves and the non-characters U+FFFE and U+FFFF never
//   enter a name, and a name holding one (the default name comes from the game texts)
//   cannot be confirmed;
// - beyond that a typed character must be in the allowed set; an empty allowed set allows
//   every character;
// - any name that is not empty may be confirmed (whether it is taken is the dialog's
//   question).
#include <string>

// Whether the character may be typed into a name with that allowed set.
bool IsProfileNameCharacter(const std::u16string& allowed, char16_t character);

// Whether the whole name may be confirmed: not empty, and no character that never enters a
// name.
bool IsConfirmableProfileName(const std::u16string& name);
