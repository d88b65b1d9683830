#pragma once
// Game texts that carry numbers ("Level %i", "%i of %i stars"): the texts come from the data
// folder, so they are never handed to printf as a format. Only the number forms the texts use
// are filled in.
#include <initializer_list>
#include <string>

#include "game/foundation/texts/CTextNumber.h"

// Replaces each "%i" and "%d" in turn with the next number and "%%" with "%". Any other '%'
// sequence, and a number form with no number left for it, stays as written.
std::u16string FormatTextNumbers(const std::u16string& format, std::initializer_list<int> numbers);

// The checked form, for texts whose numbers matter (goals, dialogs): the conversions the game's
// texts use are
//   %d %i        a whole number, optionally with a zero flag and a width of 1 to 9 ("%02d");
//   %f %.Nf      a float (a whole number is taken as one), N from 0 to 6 places, default 6;
//   %%           a '%'.
// True with out filled when every conversion is one of these, each gets a number of its kind,
// and the text uses exactly as many numbers as are given. Otherwise false, and out is the text
// as written, so a damaged text shows as it stands and never reads a number it was not given.
bool FormatGameText(const std::u16string& format, std::initializer_list<CTextNumber> numbers,
                    std::u16string& out);
