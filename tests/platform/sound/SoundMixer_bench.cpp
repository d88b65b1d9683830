// Mixing cost: 32 looping voices of mixed rates and formats, one second of output per
// iteration, so the time per iteration is the time per second of audio (the budget is 10 ms,
// 1% of one core).
#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundDevice.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

// All voices are made and started before the timed loop, so the measurement covers only mixing.
// They loop, so the load does not fade however many iterations run.
void BM_MixThirtyTwoVoicesOneSecond(benchmark::State& state) {
    Platform::SoundDevice::setForceHeadless(true);
    std::unique_ptr<Platform::SoundDevice> device;
    if (Platform::SoundDevice::create(device) != Platform::kSoundOk) {
        state.SkipWithError("no device");
        return;
    }
    const uint32_t rates[] = {8000, 11025, 22050, 32000, 44100, 48000, 96000};
    // A fixed seed gives the same sample bytes in every run and keeps timings comparable.
    std::mt19937 random(7);
    for (int i = 0; i < 32; ++i) {
        Platform::WaveFormat f;
        // The formats repeat every 4 voices (mono 16, stereo 16, mono 8, stereo 8) and the rates
        // every 7, so the first 28 voices cover each pairing once.
        f.channels = static_cast<uint16_t>(1 + i % 2);
        f.bitsPerSample = static_cast<uint16_t>(i % 4 < 2 ? 16 : 8);
        f.samplesPerSec = rates[i % 7];
        f.blockAlign = static_cast<uint16_t>(f.channels * f.bitsPerSample / 8);
        f.avgBytesPerSec = f.samplesPerSec * f.blockAlign;
        Platform::BufferDesc desc;
        desc.flags = 0x180C8;
        // The extra i + 1 frames help to spread the points at which the voices wrap.
        desc.bufferBytes = f.avgBytesPerSec / 2 + f.blockAlign * (i + 1); // about half a second
        desc.format = &f;
        Platform::SoundBuffer* buffer = nullptr;
        device->createSoundBuffer(desc, &buffer);
        void* p = nullptr;
        uint32_t n = 0;
        buffer->lock(0, 0, &p, &n, nullptr, nullptr, Platform::kLockEntireBuffer);
        auto* bytes = static_cast<uint8_t*>(p);
        for (uint32_t b = 0; b < n; ++b)
            bytes[b] = static_cast<uint8_t>(random());
        buffer->unlock(p, n, nullptr, 0);
        // Volumes run from 0 down to -3100 and pans from -9000 to 9600, all within the accepted
        // ranges, and none is fully silent.
        buffer->setVolume(-static_cast<int32_t>(i * 100));
        buffer->setPan(static_cast<int32_t>(i * 600) - 9000);
        buffer->play(0, 0, Platform::kPlayLooping);
    }
    std::vector<int16_t> out(44100 * 2);
    for (auto _ : state) {
        device->render(out.data(), 44100);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel("time per iteration = time per second of audio; budget 10 ms");
}
BENCHMARK(BM_MixThirtyTwoVoicesOneSecond)->Unit(benchmark::kMillisecond);

} // namespace
