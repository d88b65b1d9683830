#pragma once
// Turns the bytes of a picture file and of its alpha-mask file into one array of pixels in
// the engine-image layout: the mask's red channel becomes the alpha of the picture.
#include <cstdint>
#include <memory>

struct ComposedPicture {
    std::unique_ptr<uint32_t[]> pixels; // null when nothing could be decoded
    int width = 0;
    int height = 0;
};

// The file type of each part comes from its name's extension; a part without bytes (or one
// that does not decode) is left out.
ComposedPicture ComposePicture(const char* colorName, const unsigned char* colorBytes, int colorSize,
                               const char* alphaName, const unsigned char* alphaBytes, int alphaSize);
