#pragma once
// Sound data made by the tests: WAVE files written byte by byte, Ogg Vorbis encoded with
// the reference encoder, and the sound-layer fixture that resets the process-wide state.
#include "engine/sound/ZSound.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace SoundFixtures {

// One RIFF chunk: four-character tag, declared size (may lie), body.
struct Chunk {
    std::string tag;
    uint32_t declaredSize;
    std::vector<uint8_t> body;
};
Chunk fmtChunk(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t size = 16);
Chunk dataChunk(const std::vector<uint8_t>& bytes);
// RIFF header (declared size = riffSize, or the true size when 0) and the chunks in order.
std::vector<uint8_t> riff(const std::vector<Chunk>& chunks, uint32_t riffSize = 0);
// A plain PCM WAVE file.
std::vector<uint8_t> wave(uint16_t channels, uint32_t rate, uint16_t bits, const std::vector<uint8_t>& pcm);
std::vector<uint8_t> samples16(const std::vector<int16_t>& samples);
// A rising 16-bit ramp of count samples starting at first.
std::vector<int16_t> ramp(size_t count, int first = 0, int step = 1);

// Ogg Vorbis of interleaved 16-bit samples.
std::vector<uint8_t> encodeOgg(int channels, int rate, const std::vector<int16_t>& interleaved);

// A tar archive of the given entries (name, bytes).
std::vector<uint8_t> tar(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries);

std::unique_ptr<uint8_t[]> copyBytes(const std::vector<uint8_t>& bytes);

} // namespace SoundFixtures

// Headless device, trace captured; every test starts from a fresh sound layer.
class SoundLayerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    bool traced(const std::string& text) const;
    // Renders output blocks of 441 frames through the device's mixer.
    std::vector<int16_t> render(uint32_t blocks);
    static uint32_t cursor(Platform::SoundBuffer* buffer);
    static uint32_t status(Platform::SoundBuffer* buffer);

    std::vector<std::string> trace_;
};
