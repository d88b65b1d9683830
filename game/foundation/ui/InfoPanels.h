#pragma once
// Three-piece panels and strips: a left end, a middle piece stretched or tiled to a width,
// and a right end. The resource info panels of buildings, persons and producers come in one
// to four rows ("images/hud/info_panels/resources_dialog_0N_left", "_middle", "_right");
// their images are looked up the first time a row count is drawn and kept for the run.
#include "game/foundation/catalogues/CImageEntry.h"

namespace Ruba {
class Graphics;
}

// 26, 44, 62 pixels for one, two, three rows; 82 for any other count.
int GetInfoPanelHeight(int rows);

// Draws (unless measureOnly) the panel of that row count from (x, y), at least width wide:
// the middle piece is tiled (width - both ends) / middle width + 1 times. Returns the drawn
// width. Row counts outside 1..4 draw nothing and return the width.
int DrawInfoPanel(Ruba::Graphics& graphics, int rows, float x, float y, int width, bool measureOnly);

// Left end at (x, y); with a positive width the middle stretched to width minus both ends at
// its own height, then the right end; otherwise the right end right after the left one.
void DrawStrip3(Ruba::Graphics& graphics, float x, float y, int width, const CImageEntry& left,
                const CImageEntry& middle, const CImageEntry& right);
// As DrawStrip3, with the middle drawn only when its length is positive, at that length made
// even (one pixel less when odd).
void DrawStrip3Even(Ruba::Graphics& graphics, float x, float y, int width, const CImageEntry& left,
                    const CImageEntry& middle, const CImageEntry& right);

// The part of an entry's image that is its picture (the whole image when no frame is set).
IntRect GetEntryRect(const CImageEntry& entry);
// Draws the entry's picture at (x, y); nothing without an image.
void DrawEntryAt(Ruba::Graphics& graphics, const CImageEntry& entry, int x, int y);
