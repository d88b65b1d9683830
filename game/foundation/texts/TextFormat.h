#pragma once
// Game texts that carry numbers ("Level %i", "%i of %i stars"): the texts come from the data
// folder, so they are never handed to printf as a format. Only the number forms the texts use
// are filled in.
#include <initializer_list>
#include <string>

// Replaces each "%i" and "%d" in turn with the next number and "%%" with "%". Any other '%'
// sequence, and a number form with no number left for it, stays as written.
std::u16string FormatTextNumbers(const std::u16string& format, std::initializer_list<int> numbers);
