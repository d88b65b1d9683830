#pragma once
// Where the game picture lies in the back buffer. Three sizes describe it: the game size (the
// coordinates the application draws in), the back-buffer size (what the device presents) and
// the actual size with its offset (the rectangle of the back buffer that shows the game).
// Scale x and y are back-buffer pixels per game pixel.

struct ZPictureLayout {
    int gameWidth = 0;
    int gameHeight = 0;
    int backBufferWidth = 0;
    int backBufferHeight = 0;
    int actualWidth = 0;
    int actualHeight = 0;
    int offsetX = 0;
    int offsetY = 0;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    bool pictureCorrected = false;
    bool widescreenCorrected = false;

    // The identity layout: back buffer, actual size and game size the same, no offset.
    static ZPictureLayout uncorrected(int gameWidth, int gameHeight);

    // The Direct3D 9 correction: with the correction on, full screen runs at the desktop's
    // resolution and each axis of the picture is stretched by its own scale (no bars).
    static ZPictureLayout correctD3D9(int gameWidth, int gameHeight, int desktopWidth, int desktopHeight,
                                      bool fullScreen, bool aspectCorrection);

    // The Direct3D 8 correction: one scale for both axes, with black bars beside (pillar-box)
    // or above and below (letter-box) the picture.
    static ZPictureLayout correctD3D8(int gameWidth, int gameHeight, int desktopWidth, int desktopHeight,
                                      bool fullScreen, bool aspectCorrection);
};
