#include "sampledata/audio/LevelSounds.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "sampledata/audio/AudioEncoders.h"
#include "sampledata/audio/Synth.h"

namespace sampledata {

namespace {

constexpr float kTwoPi = 6.28318530717959f;
constexpr int kRate = 22050;

// Leaves brushed aside, then two berries dropping into a basket.
AudioClip Berries() {
    AudioClip clip = AudioClip::Silence(kRate, 1, 0.6);
    Samples rustle = Noise(0.35f, kRate, 31);
    Filter(rustle, Biquad::BandPass, 3200, 0.8f, kRate);
    for (size_t i = 0; i < rustle.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        rustle[i] *= std::sin(3.14159f * t / 0.35f) * (0.6f + 0.4f * std::sin(kTwoPi * 23 * t));
    }
    MixInto(clip, rustle, 0, 0.5f);
    MixInto(clip, Pluck(NoteFrequency(79), 0.15f, kRate, 0.5f, 0.9f, 32), 0.3, 0.6f);
    MixInto(clip, Pluck(NoteFrequency(83), 0.15f, kRate, 0.5f, 0.9f, 33), 0.42, 0.5f);
    Normalize(clip, 0.4f);
    FadeEdges(clip, 0.005f, 0.05f);
    return clip;
}

// Leaves shaken by a settler picking a bush, kept up while he picks: a seamless loop of
// rustling that swells with each reach into the branches, one and a half a second, three to the
// two-second loop.
AudioClip BushRustleLoop() {
    AudioClip clip = AudioClip::Silence(kRate, 1, 2.2);
    Samples rustle = Noise(2.2f, kRate, 37);
    Filter(rustle, Biquad::BandPass, 2800, 0.7f, kRate);
    Samples twigs = Noise(2.2f, kRate, 38);
    Filter(twigs, Biquad::HighPass, 5200, 0.7f, kRate);
    for (size_t i = 0; i < rustle.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float reach = 0.5f + 0.5f * std::sin(kTwoPi * 1.5f * t);
        rustle[i] *= 0.35f + 0.65f * reach * (0.7f + 0.3f * std::sin(kTwoPi * 19 * t));
        twigs[i] *= reach * reach * 0.5f;
    }
    MixInto(clip, rustle, 0, 0.6f);
    MixInto(clip, twigs, 0, 0.3f);
    MakeLoop(clip, 0.2f);
    Normalize(clip, 0.3f);
    return clip;
}

// A hollow knock on an empty wooden bin.
AudioClip BuildingEmpty() {
    AudioClip clip = AudioClip::Silence(kRate, 1, 0.5);
    for (int knock = 0; knock < 2; ++knock) {
        Samples body(static_cast<size_t>(0.3 * kRate));
        for (size_t i = 0; i < body.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            body[i] = (std::sin(kTwoPi * 180 * t) + 0.4f * std::sin(kTwoPi * 410 * t)) * std::exp(-t / 0.06f);
        }
        MixInto(clip, body, 0.16 * knock, 0.7f);
    }
    AddReverb(clip, 0.25f, 0.5f, 0.6f);
    Normalize(clip, 0.4f);
    FadeEdges(clip, 0.002f, 0.05f);
    return clip;
}

// Two low falling tones: not enough to pay for it.
AudioClip NotEnough() {
    AudioClip clip = AudioClip::Silence(kRate, 1, 0.45);
    for (int note = 0; note < 2; ++note) {
        Samples tone(static_cast<size_t>(0.18 * kRate));
        double phase = 0;
        for (size_t i = 0; i < tone.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            phase += (note == 0 ? 330.0 : 247.0) * (1.0 - 0.15 * t / 0.18) / kRate;
            const float p = kTwoPi * static_cast<float>(phase);
            tone[i] = (std::sin(p) + 0.3f * std::sin(2 * p)) * Adsr(t, 0.01f, 0.05f, 0.6f, 0.08f, 0.18f);
        }
        MixInto(clip, tone, 0.2 * note, 0.6f);
    }
    Normalize(clip, 0.35f);
    FadeEdges(clip, 0.002f, 0.03f);
    return clip;
}

// A short decaying tone with a little glide (for blips, pops and chimes).
Samples Glide(float from, float to, float seconds, float decay) {
    Samples s(static_cast<size_t>(seconds * kRate));
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        phase += (from + (to - from) * std::min(1.0f, t / seconds)) / kRate;
        const float p = kTwoPi * static_cast<float>(phase);
        s[i] = (std::sin(p) + 0.25f * std::sin(2 * p)) * std::exp(-t / decay);
    }
    return s;
}

Samples Burst(float seconds, float frequency, float q, float decay, uint64_t seed) {
    Samples s = Noise(seconds, kRate, seed);
    Filter(s, Biquad::BandPass, frequency, q, kRate);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] *= std::exp(-static_cast<float>(i) / kRate / decay);
    return s;
}

AudioClip Finish(AudioClip clip, float peak, float reverb = 0) {
    if (reverb > 0)
        AddReverb(clip, reverb, 0.6f, 0.5f);
    Normalize(clip, peak);
    FadeEdges(clip, 0.002f, 0.03f);
    return clip;
}

// Notes plucked one after another (midi numbers, seconds apart).
AudioClip Plucked(const std::vector<int>& notes, double apart, double length, float brightness,
                  uint64_t seed) {
    AudioClip clip = AudioClip::Silence(kRate, 1, length);
    for (size_t i = 0; i < notes.size(); ++i)
        MixInto(clip,
                Pluck(NoteFrequency(static_cast<float>(notes[i])), static_cast<float>(length - apart * i),
                      kRate, brightness, 0.96f, seed + i),
                apart * static_cast<double>(i), 0.6f);
    return clip;
}

// The level board's own sounds: items popping out and picked up, tasks, medals, the win.
void MakeBoardSounds(OutputFolder& out) {
    {
        AudioClip pop = AudioClip::Silence(kRate, 1, 0.2);
        MixInto(pop, Glide(420, 900, 0.12f, 0.04f), 0, 0.6f);
        MixInto(pop, Burst(0.03f, 2500, 1.2f, 0.008f, 41), 0, 0.4f);
        out.Write("sounds/spawn_resourse/spawn_resourse_0000.wav", EncodeWav(Finish(pop, 0.35f)));
    }
    out.Write("sounds/collect_resourse/collect_resourse_0000.wav",
              EncodeWav(Finish(Plucked({88, 93}, 0.06, 0.35, 0.8f, 42), 0.35f)));
    out.Write("sounds/new_task.wav",
              EncodeWav(Finish(Plucked({74, 79, 83}, 0.12, 0.9, 0.6f, 43), 0.4f, 0.3f)));
    {
        AudioClip cross = Plucked({79, 86}, 0.28, 0.8, 0.7f, 44);
        MixInto(cross, Burst(0.25f, 3800, 0.7f, 0.12f, 45), 0, 0.35f);
        out.Write("sounds/crossing_task.wav", EncodeWav(Finish(cross, 0.4f, 0.25f)));
    }
    out.Write("sounds/level_completed/level_completed_0000.wav",
              EncodeWav(Finish(Plucked({62, 66, 69, 74, 78, 81, 86}, 0.11, 2.2, 0.6f, 46), 0.45f, 0.45f)));
    {
        AudioClip clink = AudioClip::Silence(kRate, 1, 0.7);
        MixInto(clink, Glide(2400, 2300, 0.3f, 0.07f), 0, 0.4f);
        MixInto(clink, Glide(2400, 2300, 0.25f, 0.05f), 0.22, 0.3f);
        MixInto(clink, Glide(2400, 2300, 0.2f, 0.04f), 0.36, 0.2f);
        out.Write("sounds/medal_drop.wav", EncodeWav(Finish(clink, 0.3f)));
    }
    {
        AudioClip whoosh = AudioClip::Silence(kRate, 1, 0.5);
        Samples air = Noise(0.45f, kRate, 47);
        Filter(air, Biquad::BandPass, 2000, 0.6f, kRate);
        for (size_t i = 0; i < air.size(); ++i)
            air[i] *= std::sin(3.14159f * static_cast<float>(i) / static_cast<float>(air.size()));
        MixInto(whoosh, air, 0, 0.5f);
        MixInto(whoosh, Glide(1600, 3200, 0.4f, 0.15f), 0.05, 0.2f);
        out.Write("sounds/statistic/star_move.wav", EncodeWav(Finish(whoosh, 0.3f)));
    }
    {
        AudioClip blocked = AudioClip::Silence(kRate, 1, 0.4);
        MixInto(blocked, Glide(150, 140, 0.12f, 0.06f), 0, 0.7f);
        MixInto(blocked, Glide(150, 140, 0.12f, 0.06f), 0.16, 0.7f);
        out.Write("sounds/way_blocked.wav", EncodeWav(Finish(blocked, 0.4f)));
    }
    {
        AudioClip bang = AudioClip::Silence(kRate, 1, 1.4);
        MixInto(bang, Burst(0.3f, 300, 0.7f, 0.08f, 48), 0, 0.8f);
        for (int i = 0; i < 14; ++i)
            MixInto(bang, Burst(0.02f, 4000, 1.5f, 0.006f, 49 + static_cast<uint64_t>(i)),
                    0.25 + 0.06 * i + 0.013 * (i % 3), 0.35f);
        out.Write("sounds/win_fireworks/win_fireworks_0000.wav", EncodeWav(Finish(bang, 0.45f, 0.35f)));
    }
    {
        // The rock pass's blast: a deep thump, a crack and the stones raining down after it.
        AudioClip blast = AudioClip::Silence(kRate, 1, 2.0);
        MixInto(blast, Burst(0.9f, 70, 0.6f, 0.35f, 1001), 0, 1.0f);
        MixInto(blast, Burst(0.15f, 1800, 0.7f, 0.05f, 1002), 0, 0.6f);
        for (int i = 0; i < 10; ++i)
            MixInto(blast, Burst(0.03f, 2600, 1.4f, 0.01f, 1003 + static_cast<uint64_t>(i)),
                    0.5 + 0.09 * i + 0.017 * (i % 3), 0.25f);
        out.Write("sounds/levels/level_10_explosion.wav", EncodeWav(Finish(blast, 0.5f, 0.3f)));
    }
    out.Write("sounds/worker_hired.wav",
              EncodeWav(Finish(Plucked({67, 71, 74, 79}, 0.09, 0.7, 0.7f, 63), 0.4f)));
    // Orders acknowledged: a woody tock and a quick rising call, lower for the settlers, a
    // brighter one for the heroine and a deeper one for the hero.
    const std::pair<const char*, float> calls[] = {
        {"sounds/worker_start_action/worker_start_action_0000.wav", 300},
        {"sounds/mh_start_action/mh_start_action_0000.wav", 520},
        {"sounds/mh_male_start_action/mh_start_action_0000.wav", 240}};
    for (const auto& [name, pitch] : calls) {
        AudioClip call = AudioClip::Silence(kRate, 1, 0.3);
        MixInto(call, Pluck(pitch * 2, 0.12f, kRate, 0.8f, 0.9f, 64), 0, 0.5f);
        MixInto(call, Glide(pitch, pitch * 1.5f, 0.16f, 0.08f), 0.05, 0.5f);
        out.Write(name, EncodeWav(Finish(call, 0.35f)));
    }
}

// The supply plane's engine, looped while it crosses the level: a low buzz beaten by the
// propeller, over the rush of the air.
AudioClip PlaneEngine() {
    constexpr double kSeconds = 3.0;
    AudioClip clip = AudioClip::Silence(kRate, 1, kSeconds);
    Samples engine(clip.samples.size());
    for (size_t i = 0; i < engine.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        float buzz = 0;
        for (int harmonic = 1; harmonic <= 6; ++harmonic)
            buzz +=
                std::sin(kTwoPi * 96.0f * static_cast<float>(harmonic) * t) / static_cast<float>(harmonic);
        engine[i] = buzz * (0.65f + 0.35f * std::sin(kTwoPi * 24.0f * t));
    }
    Filter(engine, Biquad::LowPass, 900, 0.7f, kRate);
    MixInto(clip, engine, 0, 0.6f);
    Samples air = Noise(static_cast<float>(kSeconds), kRate, 71);
    Filter(air, Biquad::BandPass, 700, 0.5f, kRate);
    MixInto(clip, air, 0, 0.25f);
    MakeLoop(clip, 0.4f);
    Normalize(clip, 0.35f);
    return clip;
}

// A parachute opening: cloth snapping full of air, then a soft flutter.
AudioClip Parachute() {
    AudioClip clip = AudioClip::Silence(kRate, 1, 0.9);
    MixInto(clip, Burst(0.12f, 500, 0.8f, 0.03f, 72), 0, 0.8f);
    Samples flutter = Noise(0.8f, kRate, 73);
    Filter(flutter, Biquad::BandPass, 1400, 0.7f, kRate);
    for (size_t i = 0; i < flutter.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        flutter[i] *= std::exp(-t / 0.3f) * (0.6f + 0.4f * std::sin(kTwoPi * 17 * t));
    }
    MixInto(clip, flutter, 0.05, 0.5f);
    Normalize(clip, 0.4f);
    FadeEdges(clip, 0.002f, 0.1f);
    return clip;
}

// The town's little steam train, looped while it runs: four chuffs of steam a second, every
// other one stronger, over the low rumble of the wheels and the click of the rail joints.
AudioClip TrainInMotion() {
    constexpr float kChuff = 0.25f;
    constexpr int kBeats = 8;
    // One beat more than the loop, cross-faded into the start, so the rhythm runs on unbroken.
    AudioClip clip = AudioClip::Silence(kRate, 1, kChuff * (kBeats + 1));
    for (int beat = 0; beat <= kBeats; ++beat) {
        const float strength = beat % 2 == 0 ? 0.8f : 0.55f;
        MixInto(clip, Burst(0.2f, 420, 0.6f, 0.06f, 80 + static_cast<uint64_t>(beat)), beat * kChuff,
                strength);
        MixInto(clip, Burst(0.12f, 1800, 0.9f, 0.03f, 90 + static_cast<uint64_t>(beat)), beat * kChuff + 0.02,
                strength * 0.3f);
    }
    for (int joint = 0; joint <= kBeats / 4; ++joint) {
        const double at = joint * 4 * kChuff + 0.6;
        MixInto(clip, Glide(2400, 2200, 0.05f, 0.012f), at, 0.12f);
        MixInto(clip, Glide(2300, 2100, 0.05f, 0.012f), at + 0.11, 0.1f);
    }
    Samples rumble = Noise(kChuff * (kBeats + 1), kRate, 79);
    Filter(rumble, Biquad::LowPass, 140, 0.8f, kRate);
    MixInto(clip, rumble, 0, 0.5f);
    MakeLoop(clip, kChuff);
    Normalize(clip, 0.35f);
    return clip;
}

// Water set free: a rush of white noise that swells as the stream comes down and settles into a
// steady gurgle.
AudioClip LakeFilling() {
    constexpr float kSeconds = 3.0f;
    AudioClip clip = AudioClip::Silence(kRate, 1, kSeconds);
    Samples rush = Noise(kSeconds, kRate, 111);
    Filter(rush, Biquad::BandPass, 900, 0.5f, kRate);
    for (size_t i = 0; i < rush.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        rush[i] *= std::min(1.0f, t / 0.6f) * (0.75f + 0.25f * std::sin(kTwoPi * 5 * t));
    }
    MixInto(clip, rush, 0, 0.7f);
    for (int drop = 0; drop < 6; ++drop)
        MixInto(clip, Glide(600 + 90 * static_cast<float>(drop), 900, 0.08f, 0.03f), 0.9 + 0.3 * drop, 0.15f);
    Normalize(clip, 0.4f);
    FadeEdges(clip, 0.01f, 0.6f);
    return clip;
}

// Rocks coming down a cliff: a deep rumble under knocks of stone on stone.
AudioClip StonesDrop() {
    AudioClip clip = AudioClip::Silence(kRate, 1, 2.2);
    Samples rumble = Noise(2.0f, kRate, 381);
    Filter(rumble, Biquad::LowPass, 160, 0.8f, kRate);
    for (size_t i = 0; i < rumble.size(); ++i)
        rumble[i] *= std::exp(-static_cast<float>(i) / kRate / 0.8f);
    MixInto(clip, rumble, 0, 0.8f);
    for (int knock = 0; knock < 7; ++knock)
        MixInto(clip,
                Burst(0.15f, 300 + 70 * static_cast<float>(knock % 3), 1.2f, 0.04f,
                      382 + static_cast<uint64_t>(knock)),
                0.1 + 0.18 * knock, 0.6f - 0.05f * static_cast<float>(knock));
    Normalize(clip, 0.45f);
    FadeEdges(clip, 0.005f, 0.3f);
    return clip;
}

// Stones laid on the dam, looped while its builders work: a mallet's two taps on stone and the
// dull knock of a block set down, one round a second, so that the loop keeps its beat.
AudioClip StonesLaid() {
    AudioClip clip = AudioClip::Silence(kRate, 1, 1.0);
    MixInto(clip, Burst(0.09f, 1900, 1.6f, 0.018f, 1201), 0.05, 0.7f);
    MixInto(clip, Burst(0.09f, 1700, 1.6f, 0.018f, 1202), 0.32, 0.55f);
    MixInto(clip, Burst(0.25f, 220, 1.0f, 0.06f, 1203), 0.62, 0.9f);
    Normalize(clip, 0.35f);
    FadeEdges(clip, 0.002f, 0.02f);
    return clip;
}

// The ground heaving: a long low roar that swells and dies away, with the odd crack.
AudioClip Earthquake() {
    constexpr float kSeconds = 3.5f;
    AudioClip clip = AudioClip::Silence(kRate, 1, kSeconds);
    Samples roar = Noise(kSeconds, kRate, 701);
    Filter(roar, Biquad::LowPass, 110, 0.9f, kRate);
    for (size_t i = 0; i < roar.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        roar[i] *= std::sin(3.14159f * t / kSeconds) * (0.7f + 0.3f * std::sin(kTwoPi * 3 * t));
    }
    MixInto(clip, roar, 0, 0.9f);
    for (int crack = 0; crack < 3; ++crack)
        MixInto(clip, Burst(0.2f, 700, 0.9f, 0.05f, 702 + static_cast<uint64_t>(crack)), 0.6 + 0.9 * crack,
                0.4f);
    Normalize(clip, 0.45f);
    FadeEdges(clip, 0.05f, 0.5f);
    return clip;
}

// A charge going off: a sharp crack, a deep boom and debris pattering down.
AudioClip Explosion() {
    AudioClip clip = AudioClip::Silence(kRate, 1, 2.0);
    MixInto(clip, Burst(0.08f, 2400, 0.7f, 0.02f, 1001), 0, 0.9f);
    Samples boom = Noise(1.6f, kRate, 1002);
    Filter(boom, Biquad::LowPass, 180, 0.8f, kRate);
    for (size_t i = 0; i < boom.size(); ++i)
        boom[i] *= std::exp(-static_cast<float>(i) / kRate / 0.45f);
    MixInto(clip, boom, 0.01, 1.0f);
    for (int bit = 0; bit < 8; ++bit)
        MixInto(clip,
                Burst(0.05f, 1200 + 150 * static_cast<float>(bit % 4), 1.0f, 0.015f,
                      1003 + static_cast<uint64_t>(bit)),
                0.5 + 0.14 * bit, 0.25f);
    Normalize(clip, 0.5f);
    FadeEdges(clip, 0.001f, 0.3f);
    return clip;
}

// A villain's laugh: six falling "ha"s, each a short voiced burst.
AudioClip Laugh() {
    AudioClip clip = AudioClip::Silence(kRate, 1, 1.6);
    for (int ha = 0; ha < 6; ++ha) {
        Samples voice(static_cast<size_t>(0.16 * kRate));
        double phase = 0;
        const float pitch = 190.0f - 12.0f * static_cast<float>(ha);
        for (size_t i = 0; i < voice.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            phase += pitch / kRate;
            const float p = kTwoPi * static_cast<float>(phase);
            float wave = 0;
            for (int h = 1; h <= 8; ++h)
                wave += std::sin(p * static_cast<float>(h)) / static_cast<float>(h);
            voice[i] = wave * std::sin(3.14159f * t / 0.16f);
        }
        Filter(voice, Biquad::BandPass, 750, 0.7f, kRate);
        MixInto(clip, voice, 0.05 + 0.22 * ha, 0.7f);
    }
    Normalize(clip, 0.4f);
    FadeEdges(clip, 0.005f, 0.1f);
    return clip;
}

// Two townsfolk chatting, heard from across the square: a few quiet voiced syllables that rise
// and fall about the voice's pitch, muffled as by distance.
AudioClip Chatter(float pitch) {
    AudioClip clip = AudioClip::Silence(kRate, 1, 1.2);
    const float contour[] = {1.0f, 1.12f, 0.94f, 1.06f, 0.9f};
    for (int syllable = 0; syllable < 5; ++syllable) {
        const double length = 0.11 + 0.03 * (syllable % 2);
        Samples voice(static_cast<size_t>(length * kRate));
        double phase = 0;
        for (size_t i = 0; i < voice.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            phase += pitch * contour[syllable] / kRate;
            const float p = kTwoPi * static_cast<float>(phase);
            float wave = 0;
            for (int h = 1; h <= 6; ++h)
                wave += std::sin(p * static_cast<float>(h)) / static_cast<float>(h * h);
            voice[i] = wave * std::sin(3.14159f * t / static_cast<float>(length));
        }
        Filter(voice, Biquad::BandPass, 4.0f * pitch, 0.8f, kRate);
        MixInto(clip, voice, 0.04 + 0.2 * syllable, 0.5f);
    }
    Normalize(clip, 0.25f);
    FadeEdges(clip, 0.005f, 0.1f);
    return clip;
}

} // namespace

void MakeLevelSounds(OutputFolder& out) {
    out.Write("sounds/levels/level_38_stones_drop.wav", EncodeWav(StonesDrop()));
    out.Write("sounds/buildings/dam_stones_laid.wav", EncodeWav(StonesLaid()));
    out.Write("sounds/earthquake.wav", EncodeWav(Earthquake()));
    out.Write("sounds/levels/level_10_explosion.wav", EncodeWav(Explosion()));
    out.Write("sounds/gangster/laugh.wav", EncodeWav(Laugh()));
    out.Write("sounds/levels/lake_11_lvl.wav", EncodeWav(LakeFilling()));
    out.Write("sounds/plane.wav", EncodeWav(PlaneEngine()));
    out.Write("sounds/town/train_in_motion.wav", EncodeWav(TrainInMotion()));
    out.Write("sounds/parachute.wav", EncodeWav(Parachute()));
    MakeBoardSounds(out);
    out.Write("sounds/berries.wav", EncodeWav(Berries()));
    out.Write("sounds/persons/bush_rustle_loop.wav", EncodeWav(BushRustleLoop()));
    // The townsfolk's chatter at their meeting spots, one for each voice the town's people have.
    out.Write("sounds/town_persons/man_1/talk_0000.wav", EncodeWav(Chatter(120.0f)));
    out.Write("sounds/town_persons/woman_1/talk_0000.wav", EncodeWav(Chatter(210.0f)));
    out.Write("sounds/building_empty.wav", EncodeWav(BuildingEmpty()));
    out.Write("sounds/not_enough_res.wav", EncodeWav(NotEnough()));
}

} // namespace sampledata
