#pragma once
// Small pictures and sounds made by the tests as the files the game reads: PNG through the
// engine's own encoder, and 16-bit mono PCM WAVE. Free of GoogleTest, so that the fuzz
// targets use them as well.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/ZImage.h"

namespace testsupport {

// The PNG of width x height pixels in the engine's layout; empty when encoding fails.
inline std::string encodePng(int width, int height, const uint32_t* pixels) {
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    auto copy = std::make_unique<uint32_t[]>(count);
    std::copy(pixels, pixels + count, copy.get());
    ZImage image;
    image.setPixels(width, height, true, std::move(copy));
    std::unique_ptr<unsigned char[]> bytes;
    int32_t size = 0;
    if (!image.encode(ZImage::kPng, bytes, size, 100))
        return std::string();
    return std::string(reinterpret_cast<const char*>(bytes.get()), static_cast<size_t>(size));
}

inline std::string encodePng(int width, int height, const std::vector<uint32_t>& pixels) {
    return encodePng(width, height, pixels.data());
}

// The PNG whose pixel number i (row by row) is pixel(i).
template <typename Pixel> std::string makePng(int width, int height, Pixel pixel) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = pixel(i);
    return encodePng(width, height, pixels);
}

// A 16-bit mono PCM WAVE of the given rate whose sample number i is sample(i).
template <typename Sample> std::string pcmWave(uint32_t frames, uint32_t rate, Sample sample) {
    std::string out;
    const auto put = [&out](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>(value >> (8 * i)));
    };
    out += "RIFF";
    put(36 + frames * 2, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    out += "data";
    put(frames * 2, 4);
    for (uint32_t i = 0; i < frames; ++i)
        put(static_cast<uint16_t>(sample(i)), 2);
    return out;
}

// Writes the bytes as the whole file at path.
inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace testsupport
