// A picture file and an alpha-mask file, both from the input, composed into one image.
// Layout: byte 0 picks the two file types, bytes 1-2 where the picture ends and the mask
// begins; the rest is the two files.
#include <cstddef>
#include <cstdint>

#include "framework/image/PictureComposer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* const kNames[] = {"a.bmp", "a.jpg", "a.tga", "a.png", "a.gif", "a.webp", "a", "a.txt"};
    if (size < 3)
        return 0;
    const char* colorName = kNames[data[0] & 7];
    const char* alphaName = kNames[(data[0] >> 3) & 7];
    const bool noColor = (data[0] & 0x40) != 0;
    const size_t split = static_cast<size_t>(data[1] | data[2] << 8);
    data += 3;
    size -= 3;
    const size_t colorSize = split < size ? split : size;
    ComposedPicture picture = ComposePicture(colorName, noColor ? nullptr : data, static_cast<int>(colorSize),
                                             alphaName, data + colorSize, static_cast<int>(size - colorSize));
    if (picture.pixels) {
        // Touch every pixel so that a wrong size shows up as an overflow.
        uint32_t sum = 0;
        const size_t count = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
        for (size_t i = 0; i < count; ++i)
            sum += picture.pixels[i];
        volatile uint32_t sink = sum;
        (void)sink;
    }
    return 0;
}
