/*
 * Declares the GIF decoder with its LZW reading state, which decode points at the data and the
 * private methods advance.
 */
#pragma once
#include "engine/image/ZImageHandler.h"

#include <vector>

// GIF: the first image only, no transparency; encoding is refused.
class ZImageHandlerGif : public ZImageHandler {
public:
    ZImageHandlerGif();
    bool decode(const unsigned char* data, size_t size, ZImage& image) override;
    bool encode(std::unique_ptr<unsigned char[]>& output, int32_t& outputSize, const ZImage& image,
                int quality) override;

private:
    static constexpr int kTableSize = 4096;

    int readByte();
    int readCode();
    void decodeLzw(uint32_t* canvas, int canvasWidth, const uint32_t* palette, int left, int top, int width,
                   int height, bool interlaced);

    // LZW state of the one call this handler serves.
    bool end_ = false;
    int initialCodeSize_ = 0;
    int clearCode_ = 0;
    int bitCount_ = 0;
    // Bits read but not yet used; the next code is in the lowest ones.
    uint32_t bits_ = 0;
    int codeSize_ = 0;
    int largestCode_ = 0;
    // Bytes left in the current sub-block; 0 makes readByte fetch a new count.
    int blockLeft_ = 0;
    const unsigned char* position_ = nullptr;
    const unsigned char* end_of_data_ = nullptr;
    // For a string's code, the code of the string without its last byte; suffix_ holds that byte.
    std::vector<int> prefix_;
    std::vector<unsigned char> suffix_;
};
