#pragma once
// The engine's in-memory picture: 32-bit pixels with red in the low byte and straight
// alpha in the high byte (bytes R, G, B, A in memory), rows from the top down.
#include <cstddef>
#include <cstdint>
#include <memory>

class ZImage {
public:
    // Type ids by file extension.
    static constexpr int kBmp = 0;
    static constexpr int kJpg = 1;
    static constexpr int kTga = 2;
    static constexpr int kPng = 3;
    static constexpr int kGif = 4;
    static constexpr int kWebp = 5;
    static constexpr int kUnknown = -1;

    ZImage() = default;
    ~ZImage() = default;
    ZImage(const ZImage&) = delete;
    ZImage& operator=(const ZImage&) = delete;

    // Takes the pixels over; an array held before is freed.
    void setPixels(int width, int height, bool hasAlpha, std::unique_ptr<uint32_t[]> pixels);
    // Frees the pixels; width, height and hasAlpha stay as they are.
    void releasePixels() { pixels_.reset(); }

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool hasAlpha() const { return hasAlpha_; }
    uint32_t* getPixels() { return pixels_.get(); }
    const uint32_t* getPixels() const { return pixels_.get(); }

    static int detectFormat(const char* fileName);

    // Fills the image from file data in memory; on failure the image is left untouched.
    bool decode(int type, const unsigned char* data, size_t size);
    // Encodes into a new array; on failure nothing is returned.
    bool encode(int type, std::unique_ptr<unsigned char[]>& output, int32_t& outputSize, int quality) const;
    // Four-sample box filter in 16.16 fixed point.
    void resize(int newWidth, int newHeight);

    static uint32_t pack(unsigned r, unsigned g, unsigned b, unsigned a) {
        return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16) | ((a & 0xFF) << 24);
    }

private:
    int width_ = 0;
    int height_ = 0;
    bool hasAlpha_ = false;
    std::unique_ptr<uint32_t[]> pixels_;
};
