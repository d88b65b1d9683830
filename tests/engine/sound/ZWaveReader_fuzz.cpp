// WAVE parsing, then the parsed sound loaded as a sample and mixed once.
#include "engine/sound/ZSound.h"
#include "engine/sound/ZWaveReader.h"
#include "platform/sound/SoundDevice.h"

#include <cstring>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::SoundDevice::setForceHeadless(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Platform::WaveFormat format;
    std::vector<uint8_t> pcm;
    if (!ZWaveReader::read(data, size, format, pcm))
        return 0;
    if (pcm.size() > size)
        __builtin_trap(); // the sound bytes can only come from the file
    static ZSound sound;
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[size ? size : 1]);
    std::memcpy(bytes.get(), data, size);
    if (sound.loadSampleFromMemory(ZSound::kKindWave, std::move(bytes), static_cast<int>(size), 100, true,
                                   3)) {
        sound.playSample();
        sound.playSample();
        if (Platform::SoundDevice* device = Platform::SoundDevice::current())
            device->renderBlocks(1);
        sound.pause(true);
        sound.pause(false);
    }
    return 0;
}
