#pragma once
// Sound files made by the manager tests: PCM WAVE written byte by byte, Ogg Vorbis encoded
// with the reference encoder, a tar archive to hold them, and the fixture that gives every
// test a fresh headless sound layer, a private folder and a record of the trace.
#include "support/TempFolder.h"
#include "support/TraceCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace SoundTestData {

// A 16-bit PCM WAVE of frames samples of a ramp.
std::vector<uint8_t> wave(uint16_t channels, uint32_t rate, size_t frames);
// Ogg Vorbis of a quiet tone.
std::vector<uint8_t> ogg(int channels, int rate, size_t frames);
std::vector<uint8_t> tar(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries);
std::string text(const std::vector<uint8_t>& bytes);

} // namespace SoundTestData

class SoundManagerTestBase : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the bytes below the private folder; returns the full path as a wide name.
    std::u16string write(const std::string& name, const std::vector<uint8_t>& bytes);
    std::u16string path(const std::string& name) const;
    bool traced(const std::string& line) const;
    size_t tracedCount(const std::string& line) const;
    void clearTrace();

    testsupport::TempFolder folder_;
    std::unique_ptr<testsupport::TraceCapture> trace_;
    size_t traceStart_ = 0;
};
