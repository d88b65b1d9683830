/*
 * Builds sound files in memory and holds the fixture that isolates the sound layer's tests. WAVE
 * data is put together from chunks whose declared sizes are independent of their bodies, so tests
 * can produce both sound and false headers from the same pieces. The fixture forces a headless
 * device, collects trace lines under a mutex, and on the way out shuts the sound layer down and
 * resets the simulated device failures.
 */
#include "SoundFixtures.h"

#include "support/SoundFiles.h"

#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundDevice.h"
#include "platform/system/TraceSink.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace SoundFixtures {

namespace {
// Written low byte first, as RIFF requires, whatever the host's byte order.
void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
} // namespace

Chunk fmtChunk(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t size) {
    // The fields take 16 bytes; a larger size pads with zeros and a smaller one cuts the last
    // fields off. For 44100 Hz, two channels and 16 bits, the byte rate is 176400 and the frame
    // size 4.
    std::vector<uint8_t> body;
    put16(body, tag);
    put16(body, channels);
    put32(body, rate);
    put32(body, rate * channels * bits / 8);
    put16(body, static_cast<uint16_t>(channels * bits / 8));
    put16(body, bits);
    body.resize(size, 0);
    return {"fmt ", size, body};
}

Chunk dataChunk(const std::vector<uint8_t>& bytes) {
    return {"data", static_cast<uint32_t>(bytes.size()), bytes};
}

std::vector<uint8_t> riff(const std::vector<Chunk>& chunks, uint32_t riffSize) {
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (const Chunk& c : chunks) {
        out.insert(out.end(), c.tag.begin(), c.tag.end());
        put32(out, c.declaredSize);
        out.insert(out.end(), c.body.begin(), c.body.end());
    }
    // The RIFF size leaves out the tag and the size field itself, hence the 8. A wave() file with
    // n bytes of samples is 44 + n long and declares 36 + n. Since 0 means the true size, a
    // declared size of 0 cannot be requested.
    uint32_t size = riffSize ? riffSize : static_cast<uint32_t>(out.size() - 8);
    std::memcpy(out.data() + 4, &size, 4);
    return out;
}

std::vector<uint8_t> wave(uint16_t channels, uint32_t rate, uint16_t bits, const std::vector<uint8_t>& pcm) {
    return riff({fmtChunk(1, channels, rate, bits), dataChunk(pcm)});
}

std::vector<uint8_t> samples16(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> out(samples.size() * 2);
    // An empty vector may hand out a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (!out.empty())
        std::memcpy(out.data(), samples.data(), out.size());
    return out;
}

std::vector<int16_t> ramp(size_t count, int first, int step) {
    std::vector<int16_t> out(count);
    // Computed as int and then narrowed, so a ramp that passes 32767 wraps round to -32768.
    for (size_t i = 0; i < count; ++i)
        out[i] = static_cast<int16_t>(first + static_cast<int>(i) * step);
    return out;
}

std::vector<uint8_t> encodeOgg(int channels, int rate, const std::vector<int16_t>& interleaved) {
    return testsupport::encodeOggVorbis(channels, rate, interleaved);
}

std::vector<uint8_t> tar(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
    return testsupport::tarArchive(entries);
}

std::unique_ptr<uint8_t[]> copyBytes(const std::vector<uint8_t>& bytes) {
    // Empty input still gets one byte of storage, with its value left unset.
    std::unique_ptr<uint8_t[]> out(new uint8_t[bytes.size() ? bytes.size() : 1]);
    if (!bytes.empty())
        std::memcpy(out.get(), bytes.data(), bytes.size());
    return out;
}

} // namespace SoundFixtures

namespace {
// Guards trace_ between the sink that appends to it and traced(), which reads it.
std::mutex gTraceMutex;
}

void SoundLayerTest::SetUp() {
    Platform::SoundDevice::setForceHeadless(true);
    // The sink captures this fixture, so TearDown has to remove it before the object goes away.
    Platform::setTraceSink([this](const std::string& line) {
        std::lock_guard<std::mutex> guard(gTraceMutex);
        trace_.push_back(line);
    });
}

void SoundLayerTest::TearDown() {
    // Shut down while the sink is still set, so that lines traced on the way out are captured. The
    // resets after it keep one test's simulated failures from reaching the next.
    ZSound::shutdown();
    Platform::SoundDevice::loseBuffersOnNextPlays(0);
    Platform::SoundDevice::failNextDuplicates(0);
    Platform::SoundDevice::setCreateFails(false);
    Platform::setTraceSink(nullptr);
}

// Matches whole lines, not parts of them.
bool SoundLayerTest::traced(const std::string& text) const {
    std::lock_guard<std::mutex> guard(gTraceMutex);
    for (const std::string& line : trace_)
        if (line == text)
            return true;
    return false;
}

std::vector<int16_t> SoundLayerTest::render(uint32_t blocks) {
    std::vector<int16_t> out;
    Platform::SoundDevice* device = Platform::SoundDevice::current();
    // Without a device the test is marked as failed and an empty result comes back, so the null
    // pointer is not used.
    EXPECT_NE(device, nullptr);
    if (device)
        device->renderBlocks(blocks, &out);
    return out;
}

uint32_t SoundLayerTest::cursor(Platform::SoundBuffer* buffer) {
    // Preset to 0, which is what the caller gets if the buffer reports no position.
    uint32_t play = 0;
    buffer->getCurrentPosition(&play, nullptr);
    return play;
}

uint32_t SoundLayerTest::status(Platform::SoundBuffer* buffer) {
    uint32_t s = 0;
    buffer->getStatus(&s);
    return s;
}
