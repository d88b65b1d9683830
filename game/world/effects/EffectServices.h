#pragma once
// What the effects ask of the application's service roles, in one place: the font of the
// floating amounts. With none installed there is no font.

namespace Ruba {
class ImageFont;
}

namespace effectservices {

// The application's digits font, or null.
Ruba::ImageFont* FloatingTextFont();

} // namespace effectservices
