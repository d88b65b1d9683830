#pragma once
// The logical screen the game lays itself out on: 1280 x 768 when the display's aspect ratio is
// at least as near 5:3 as 4:3, else 1024 x 768.

struct CLogicalScreen {
    int width = 1024;
    int height = 768;
    bool wide = false;
};

// From the primary display's size in pixels. A display without a size (0 or less) counts as
// 4:3.
CLogicalScreen ChooseLogicalScreen(int displayWidth, int displayHeight);
