#pragma once
// What the effects ask of the application, in one place: the font of the floating amounts.
// With no application registered there is no font.

namespace Ruba {
class ImageFont;
}

namespace effectservices {

// The application's digits font, or null.
Ruba::ImageFont* FloatingTextFont();

} // namespace effectservices
