#pragma once
// The framework's named XML entities: "lt", "amp", "gt", "quot", "apos", "nbsp" (a space
// that follows a space) and "cr" (a line feed). No numeric references.
#include <string>

std::u16string XmlEncodeEntities(const std::u16string& text);
// An ampersand followed somewhere by ';' starts an entity whose name runs up to that ';': a
// known name becomes its character, any other name a bare ampersand (the name and the ';' are
// dropped). An ampersand with no ';' after it is copied. One pass over the text.
std::u16string XmlDecodeEntities(const std::u16string& text);
// The same, in place and without a second copy of the text.
void XmlDecodeEntitiesInPlace(std::u16string& text);
