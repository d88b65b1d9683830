#include "SoundTestData.h"

#include "support/SoundFiles.h"

#include "engine/sound/ZSound.h"
#include "framework/sound/GlobalVolumes.h"
#include "framework/sound/SoundHost.h"
#include "framework/util/StringUtils.h"
#include "platform/sound/SoundDevice.h"
#include "platform/system/Clock.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace SoundTestData {

namespace {
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
void putTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}
} // namespace

std::vector<uint8_t> wave(uint16_t channels, uint32_t rate, size_t frames) {
    const uint32_t dataBytes = static_cast<uint32_t>(frames * channels * 2);
    std::vector<uint8_t> out;
    putTag(out, "RIFF");
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * channels * 2);
    put16(out, channels * 2u);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (size_t i = 0; i < frames * channels; ++i)
        put16(out, static_cast<uint16_t>(static_cast<int16_t>((i * 7) % 4000)));
    return out;
}

std::vector<uint8_t> ogg(int channels, int rate, size_t frames) {
    std::vector<int16_t> tone(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<int16_t>(
            6553.0f * std::sin(static_cast<float>(i / static_cast<size_t>(channels)) * 0.03f));
    return testsupport::encodeOggVorbis(channels, rate, tone, 0.1f);
}

std::vector<uint8_t> tar(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
    return testsupport::tarArchive(entries);
}

std::string text(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

} // namespace SoundTestData

void SoundManagerTestBase::SetUp() {
    ASSERT_FALSE(folder_.path().empty());
    Platform::SoundDevice::setForceHeadless(true);
    // Nothing here may depend on the passing of time: the managers count updates.
    Platform::setVirtualClock(true);
    trace_ = std::make_unique<testsupport::TraceCapture>();
    gMusicVolume = 70;
    gSfxVolume = 70;
}

void SoundManagerTestBase::TearDown() {
    Ruba::SoundHost::Install(nullptr);
    ZSound::shutdown();
    trace_.reset();
    Platform::setVirtualClock(false);
}

std::u16string SoundManagerTestBase::write(const std::string& name, const std::vector<uint8_t>& bytes) {
    folder_.write(name, SoundTestData::text(bytes));
    return path(name);
}

std::u16string SoundManagerTestBase::path(const std::string& name) const {
    return ToWide(folder_.file(name));
}

bool SoundManagerTestBase::traced(const std::string& line) const {
    return tracedCount(line) > 0;
}

size_t SoundManagerTestBase::tracedCount(const std::string& line) const {
    std::vector<std::string> lines = trace_->lines();
    size_t n = 0;
    for (size_t i = traceStart_; i < lines.size(); ++i)
        if (lines[i] == line)
            ++n;
    return n;
}

void SoundManagerTestBase::clearTrace() {
    traceStart_ = trace_->lines().size();
}
