/*
 * Works out how large the back buffer is and where the game picture lies in it. Both corrections
 * start from an uncorrected layout and return it unchanged for a windowed game, with correction
 * off, or for unusable sizes. The Direct3D 9 one stretches each axis to fill the desktop, while
 * the Direct3D 8 one keeps the game's proportions and centres the picture.
 */
#include "engine/window/ZPictureLayout.h"

#include <cmath>

#include "engine/system/DebugTrace.h"

// Back buffer and picture both take the game size; the scales, offsets and flags keep their
// defaults.
ZPictureLayout ZPictureLayout::uncorrected(int gameWidth, int gameHeight) {
    ZPictureLayout layout;
    layout.gameWidth = gameWidth;
    layout.gameHeight = gameHeight;
    layout.backBufferWidth = layout.actualWidth = gameWidth;
    layout.backBufferHeight = layout.actualHeight = gameHeight;
    return layout;
}

ZPictureLayout ZPictureLayout::correctD3D9(int gameWidth, int gameHeight, int desktopWidth, int desktopHeight,
                                           bool fullScreen, bool aspectCorrection) {
    ZPictureLayout layout = uncorrected(gameWidth, gameHeight);
    if (!fullScreen)
        return layout;
    if (!aspectCorrection) {
        DebugTrace("D3D9: actual game window: %d x %d", gameWidth, gameHeight);
        return layout;
    }
    // A game size of 0 would divide by zero; such a window has nothing to stretch.
    if (gameWidth <= 0 || gameHeight <= 0)
        return layout;
    layout.pictureCorrected = true;
    // The axes scale independently: 640 x 480 on 1920 x 1080 gives 3 and 2.25, so the picture is
    // widened.
    layout.scaleX = static_cast<float>(desktopWidth) / static_cast<float>(gameWidth);
    layout.scaleY = static_cast<float>(desktopHeight) / static_cast<float>(gameHeight);
    layout.actualWidth = layout.backBufferWidth = desktopWidth;
    layout.actualHeight = layout.backBufferHeight = desktopHeight;
    return layout;
}

ZPictureLayout ZPictureLayout::correctD3D8(int gameWidth, int gameHeight, int desktopWidth, int desktopHeight,
                                           bool fullScreen, bool aspectCorrection) {
    ZPictureLayout layout = uncorrected(gameWidth, gameHeight);
    if (!fullScreen)
        return layout;
    if (!aspectCorrection) {
        DebugTrace("D3D8: actual game window: %d x %d", gameWidth, gameHeight);
        return layout;
    }
    // The desktop height is a divisor here too, so the desktop size is tested as well.
    if (gameWidth <= 0 || gameHeight <= 0 || desktopWidth <= 0 || desktopHeight <= 0)
        return layout;
    const float gameAspect = static_cast<float>(gameWidth) / static_cast<float>(gameHeight);
    const float desktopAspect = static_cast<float>(desktopWidth) / static_cast<float>(desktopHeight);
    float scale = 1.0f;
    // The desktop is at least as wide in shape as the game, so height sets the scale. 640 x 480 on
    // 1920 x 1080 gives scale 2.25, a picture of 1440 x 1080 and an offsetX of 240.
    if (gameAspect <= desktopAspect && desktopAspect < 2.0f) {
        DebugTrace("D3D8: desktop dimensions are %dx%d: widescreen", desktopWidth, desktopHeight);
        layout.widescreenCorrected = true;
        layout.pictureCorrected = true;
        scale = static_cast<float>(desktopHeight) / static_cast<float>(gameHeight);
        layout.actualWidth = static_cast<int>(std::floor(static_cast<float>(gameWidth) * scale));
        layout.actualHeight = static_cast<int>(std::floor(static_cast<float>(gameHeight) * scale));
        layout.offsetX = (desktopWidth - layout.actualWidth) / 2;
        layout.offsetY = 0;
    } else if (desktopAspect > 1.0f && desktopAspect < gameAspect - 0.01f) {
        // The desktop is narrower in shape than the game, so width sets the scale. 640 x 480 on
        // 1280 x 1024 gives scale 2, a picture of 1280 x 960 and an offsetY of 32. The 0.01 margin
        // keeps nearly equal shapes out.
        DebugTrace("D3D8: desktop dimensions are %dx%d: narrow", desktopWidth, desktopHeight);
        layout.pictureCorrected = true;
        scale = static_cast<float>(desktopWidth) / static_cast<float>(gameWidth);
        layout.actualWidth = static_cast<int>(std::floor(static_cast<float>(gameWidth) * scale));
        layout.actualHeight = static_cast<int>(std::floor(static_cast<float>(gameHeight) * scale));
        layout.offsetX = 0;
        layout.offsetY = (desktopHeight - layout.actualHeight) / 2;
    } else {
        DebugTrace("D3D8: desktop dimensions are %dx%d: 4:3 screen", desktopWidth, desktopHeight);
        // A 4:3 game also ends here, uncorrected, on desktops of 2:1 or wider, such as 2560 x
        // 1080, and on those no wider than tall.
        return layout;
    }
    layout.scaleX = layout.scaleY = scale;
    DebugTrace("D3D8: enabling 4:3 aspect correction, actual game window resized to %dx%d",
               layout.actualWidth, layout.actualHeight);
    // The back buffer covers the whole desktop, not just the picture, since the offsets count from
    // the desktop's corner.
    layout.backBufferWidth = desktopWidth;
    layout.backBufferHeight = desktopHeight;
    return layout;
}
