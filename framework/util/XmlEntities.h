#pragma once
// The framework's named XML entities: "lt", "amp", "gt", "quot", "apos", "nbsp" (a space
// that follows a space) and "cr" (a line feed). No numeric references.
#include <string>

std::u16string XmlEncodeEntities(const std::u16string& text);
// Unknown names are kept as written, so a bare '&' in text survives unchanged.
std::u16string XmlDecodeEntities(const std::u16string& text);
// The same, in place and without a second copy of the text.
void XmlDecodeEntitiesInPlace(std::u16string& text);
