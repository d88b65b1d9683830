#pragma once
// The game's eight image fonts (fonts/*.txt with their glyph pages), set from the Liberation
// fonts: a white main layer that the game tints, and where a font needs it, a dark outline
// layer and a soft shadow layer drawn beneath it.
#include <string>
#include <vector>

#include "sampledata/data/OutputFolder.h"

namespace sampledata {

struct ImageFontSpec {
    std::string name;     // fonts/<name>.txt
    std::string fontFile; // a Liberation font file
    int pixelSize;
    int outline;      // pixels; 0: no outline layer
    float shadowBlur; // 0: no shadow layer
    int shadowDx, shadowDy;
    float shadowAlpha;
};

// The fonts the game loads at start-up.
const std::vector<ImageFontSpec>& GameImageFonts();
// Every character the fonts hold: printable ASCII, Latin-1 and the typographic marks the
// texts use (dashes, quotes, ellipsis, bullet, euro).
const std::u16string& ImageFontCharacters();

void MakeImageFonts(OutputFolder& out);

} // namespace sampledata
