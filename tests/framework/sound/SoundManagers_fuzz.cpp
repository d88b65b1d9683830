// Drives the sound and music managers with operation sequences read from the input: any id,
// volume, wait and speed (infinite and not-a-number ones too), in any order, with loads that
// succeed and fail. Nothing may crash, leak or touch a released sound.
#include "engine/sound/ZSound.h"
#include "framework/sound/GlobalVolumes.h"
#include "framework/sound/MusicManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/util/StringUtils.h"
#include "platform/sound/SoundDevice.h"
#include "platform/system/Clock.h"

#include "support/SoundFiles.h"
#include "support/TempFolder.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The stream is a temporary, so it is flushed and closed at the end of the statement and the file
// is complete before anything opens it.
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The sample count of 200 appears in both length fields and in the loop, and the three must agree.
// 36 + 200 = 236 still fits the single byte given to it; more than 219 samples would not. The
// samples form a sawtooth from 118 to 137 around the 8-bit middle of 128.
std::vector<uint8_t> smallWave() {
    const uint8_t header[] = {'R', 'I', 'F',  'F',  36 + 200, 0,   0,    0,    'W', 'A', 'V',
                              'E', 'f', 'm',  't',  ' ',      16,  0,    0,    0,   1,   0,
                              1,   0,   0x40, 0x1F, 0,        0,   0x40, 0x1F, 0,   0,   1,
                              0,   8,   0,    'd',  'a',      't', 'a',  200,  0,   0,   0};
    std::vector<uint8_t> out(header, header + sizeof(header));
    for (int i = 0; i < 200; ++i)
        out.push_back(static_cast<uint8_t>(128 + (i % 20) - 10));
    return out;
}

// Encodes 4000 samples of a quiet sine, about a tenth of the 16-bit peak. One period takes about
// 126 samples.
std::vector<uint8_t> shortOgg() {
    std::vector<int16_t> tone(4000);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<int16_t>(3276.0f * std::sin(static_cast<float>(i) * 0.05f));
    return testsupport::encodeOggVorbis(1, 11025, tone, 0.0f);
}

// The order is click, tune, broken, none: a name that needs its extension added, one that is
// complete, one whose file can't be decoded and one without a file.
struct Files {
    std::u16string names[4];
};

// Runs its set-up once per process, on the first call. The headless device and virtual clock must
// be chosen before a manager exists, so the fuzz entry calls this first.
const Files& files() {
    static const Files made = [] {
        Platform::SoundDevice::setForceHeadless(true);
        Platform::setVirtualClock(true);
        static const testsupport::TempFolder temp; // removed at exit
        const std::string folder = temp.path();
        // With an empty folder the paths below would begin at the root of the file system, so the
        // run ends here instead.
        if (folder.empty())
            std::abort();
        writeFile(folder + "/click.wav", smallWave());
        writeFile(folder + "/tune.ogg", shortOgg());
        writeFile(folder + "/broken.ogg", std::vector<uint8_t>(64, 0x4F));
        Files f;
        f.names[0] = ToWide(folder + "/click");
        f.names[1] = ToWide(folder + "/tune.ogg");
        f.names[2] = ToWide(folder + "/broken");
        f.names[3] = ToWide(folder + "/none");
        return f;
    }();
    return made;
}

// Turns the input bytes into arguments. Past the end it delivers zeros, so an operation cut off by
// the end of the input still gets all its arguments and nothing is read out of bounds.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool more() const { return position_ < size_; }
    uint8_t byte() { return position_ < size_ ? data_[position_++] : 0; }
    int id() {
        static const int wild[] = {256, -1, 255, INT_MIN, INT_MAX, 1000};
        const uint8_t b = byte();
        // Most bytes fall on ids 0 to 5, so that operations meet in the same slots. The top 16
        // values pick from the wild list: 247 % 6 is 1 and gives -1.
        return b < 240 ? b % 6 : wild[b % 6];
    }
    int value() {
        int32_t v = 0;
        // The shift is done unsigned, since the high bit may be set by then.
        for (int i = 0; i < 4; ++i)
            v = static_cast<int32_t>(static_cast<uint32_t>(v) << 8 | byte());
        // Odd numbers are passed on raw and reach both ends of the int range. Even ones are folded
        // into -189 to 129, close to real volumes and waits: 200 becomes 100 % 160 - 30 = 70.
        return (v & 1) ? v : (v >> 1) % 160 - 30;
    }
    float speed() {
        const uint8_t b = byte();
        switch (b % 8) {
        case 0:
            return std::nanf("");
        case 1:
            return std::numeric_limits<float>::infinity();
        case 2:
            return -1.0f;
        case 3:
            return 0.0f;
        default:
            // Reached with b of 4 or more, so the speed lies between 0.25 and just under 16.
            return static_cast<float>(b) / 16.0f;
        }
    }
    const std::u16string& name() { return files().names[byte() % 4]; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    files();
    Reader in(data, size);
    // Both managers are new for each input, so slots and queues don't carry over. Their
    // destructors run at the return, which makes whatever the input left loaded or playing part of
    // the test.
    Ruba::MusicManager music;
    Ruba::SoundManager sounds;
    int steps = 0;
    // At most 399 operations run, which bounds the time that a long input can take.
    while (in.more() && ++steps < 400) {
        const uint8_t op = in.byte();
        switch (op % 32) {
        case 0:
            sounds.LoadSample(in.id(), in.name(), in.value());
            break;
        case 1:
            sounds.FindOrLoadSample(in.name(), in.value());
            break;
        case 2:
            sounds.ReleaseSample(in.id());
            break;
        case 3:
            sounds.PlaySample(in.id());
            break;
        case 4:
            sounds.PlaySampleThrottled(in.id(), in.value());
            break;
        case 5:
            sounds.PlaySampleDelayed(in.id(), in.value());
            break;
        case 6:
            sounds.PlaySampleChained(in.id(), in.id(), in.value());
            break;
        case 7:
            sounds.SetSampleVolume(in.id(), in.value());
            break;
        case 8:
            sounds.AdjustSampleVolume(in.id(), in.value());
            break;
        case 9:
            sounds.StopSample(in.id());
            break;
        case 10:
            sounds.PauseSample(in.id(), in.byte() & 1);
            break;
        case 11:
            sounds.SetSampleLooping(in.id(), in.value());
            break;
        case 12:
            sounds.FadeOutSample(in.id(), in.speed());
            break;
        case 13:
            sounds.SetMuted(in.byte() & 1);
            break;
        case 14:
            sounds.StopAllSamples();
            break;
        case 15:
            sounds.GetSampleName(in.id());
            break;
        case 16:
            // Delayed and chained plays fire only through this operation, so the input also
            // decides how much happens between queueing and firing.
            sounds.Update();
            break;
        case 17:
            music.LoadMusicAt(in.id(), in.name());
            break;
        case 18:
            music.LoadMusicByName(in.name(), in.byte() & 1);
            break;
        case 19:
            music.ReleaseMusic(in.id());
            break;
        case 20:
            music.StartStream(in.id(), in.byte() & 1, in.speed());
            break;
        case 21:
            // The factor pushes the double past what a float can hold: a value of 35 gives 3.5e38,
            // just above the largest finite float.
            music.FadeInMusic(in.id(), static_cast<double>(in.value()) * 1e37, in.byte() & 1);
            break;
        case 22:
            music.FadeOutMusic(in.id(), in.speed());
            break;
        case 23:
            music.FadeOutAllMusic(in.speed());
            break;
        case 24:
            music.SetMusicVolume(in.id(), in.value());
            break;
        case 25:
            music.AdjustMusicVolume(in.id(), in.value());
            break;
        case 26:
            music.PauseMusic(in.id(), in.byte() & 1);
            break;
        case 27:
            music.StopMusic(in.id());
            break;
        case 28:
            music.ReserveStreamId(in.id());
            break;
        case 29:
            music.UnreserveStreamId(in.id());
            break;
        case 30:
            music.Update();
            break;
        // Only 31 ends up here. These are free functions for the global volumes, so they change
        // the levels while both managers may hold sounds.
        default:
            SetMusicVolume(in.value());
            SetSfxVolume(in.value());
            break;
        }
    }
    return 0;
}
