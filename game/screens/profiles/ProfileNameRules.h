#pragma once
// What a player profile's name may hold. The name is typed by the player, stored in
// profiles.xml and drawn by the image fonts, whose "^" starts a colour tag, so the rules
// are the same whatever character set the game texts allow:
// - control characters (below 32, 127 to 159), the line and paragraph separators, the
//   caret "^" and lone UTF-16 surrogate halves never enter a name;
// - beyond that a character must be in the allowed set; an empty allowed set (the game
//   texts lack it) means the built-in set below, never "anything";
// - a name that is empty or only blanks cannot be confirmed.
#include <string>

// Letters A-Z and a-z, digits, the blank, '-', '_', '.', and the accented letters of
// U+00C0 to U+00FF (without the multiplication and division signs).
const std::u16string& DefaultProfileNameCharacters();

// Whether the character may be typed into a name with that allowed set.
bool IsProfileNameCharacter(const std::u16string& allowed, char16_t character);

// Whether the whole name may be confirmed: not empty, not only blanks, every character
// allowed.
bool IsConfirmableProfileName(const std::u16string& allowed, const std::u16string& name);
