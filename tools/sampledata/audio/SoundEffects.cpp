/*
 * Synthesises the interface clicks, story harp chords and outdoor ambience, and hands them to the
 * output folder as encoded files. Each builder starts from a silent clip, layers tones, plucks and
 * filtered noise into it, and returns it finished, sharing no state with the others. The finishing
 * order matters: reverb comes before Normalize so that the tail counts towards the level, and the
 * edge fades come last. Wind and fire are closed with MakeLoop instead of being faded. Noise seeds
 * are constants, so a sound changes only when its code or numbers do.
 */
#include "sampledata/audio/SoundEffects.h"

#include <cmath>
#include <string>

#include "sampledata/audio/AudioEncoders.h"
#include "sampledata/audio/Synth.h"

namespace sampledata {

namespace {

// Phase accumulators below count whole cycles, so they are multiplied by this only inside
// std::sin.
constexpr float kEffectTwoPi = 6.28318530717959f;

void WriteWav(OutputFolder& out, const std::string& name, const AudioClip& clip) {
    out.Write(name + ".wav", EncodeWav(clip));
}

// The name comes without its extension. An empty result from the encoder means failure, which is
// reported through Fail so that no empty file is written.
void WriteOgg(OutputFolder& out, const std::string& name, const AudioClip& clip, uint32_t serial) {
    const std::vector<uint8_t> bytes = EncodeOggVorbis(clip, 0.4f, serial);
    if (bytes.empty())
        out.Fail("the Vorbis encoder refused " + name);
    else
        out.Write(name + ".ogg", bytes);
}

// Interface sounds: short, dry, quiet enough to hear often.
AudioClip ButtonEnter() {
    AudioClip clip = AudioClip::Silence(22050, 1, 0.09);
    Samples blip(clip.samples.size());
    double phase = 0;
    for (size_t i = 0; i < blip.size(); ++i) {
        const float t = static_cast<float>(i) / 22050.0f;
        // The phase is summed sample by sample because the pitch moves: 1900 Hz falling to 1400 Hz
        // over the first 40 ms, then steady. Multiplying the current frequency by t instead would
        // bend the pitch further than the formula says.
        phase += (1900.0 - 500.0 * std::min(1.0, t / 0.04)) / 22050.0;
        blip[i] = std::sin(kEffectTwoPi * static_cast<float>(phase)) * std::exp(-t / 0.014f);
    }
    MixInto(clip, blip, 0, 0.5f);
    Samples tick = Noise(0.01f, 22050, 11);
    Filter(tick, Biquad::BandPass, 4200, 1.5f, 22050);
    for (size_t i = 0; i < tick.size(); ++i)
        tick[i] *= std::exp(-static_cast<float>(i) / 40.0f);
    MixInto(clip, tick, 0, 0.6f);
    Normalize(clip, 0.35f);
    FadeEdges(clip, 0.001f, 0.01f);
    return clip;
}

// Three layers that all start at 0: a plucked note for the pitch, a falling sine for the body and
// a very short noise burst for the contact.
AudioClip ButtonClick() {
    AudioClip clip = AudioClip::Silence(22050, 1, 0.2);
    Samples wood = Pluck(NoteFrequency(72), 0.18f, 22050, 0.7f, 0.93f, 21);
    MixInto(clip, wood, 0, 0.7f);
    Samples thump(static_cast<size_t>(0.12 * 22050));
    for (size_t i = 0; i < thump.size(); ++i) {
        const float t = static_cast<float>(i) / 22050.0f;
        // Here the frequency is multiplied by t directly, so the heard pitch falls twice as fast
        // as the bracket suggests: the phase is 150t - 500t², whose slope is 150 - 1000t, giving
        // 150 Hz at the start and 30 Hz at 0.12 s, not 90.
        thump[i] = std::sin(kEffectTwoPi * (150 - 60 * t / 0.12f) * t) * std::exp(-t / 0.025f);
    }
    MixInto(clip, thump, 0, 0.8f);
    Samples knock = Noise(0.02f, 22050, 22);
    Filter(knock, Biquad::BandPass, 1800, 1.0f, 22050);
    for (size_t i = 0; i < knock.size(); ++i)
        knock[i] *= std::exp(-static_cast<float>(i) / 60.0f);
    MixInto(clip, knock, 0, 0.9f);
    Normalize(clip, 0.7f);
    FadeEdges(clip, 0.001f, 0.03f);
    return clip;
}

// Mostly filtered noise, which fades by a factor of e every 260 samples (about 12 ms), over a
// quieter tap. The tap's pitch is constant, so it needs no phase accumulator.
AudioClip DialogClick() {
    AudioClip clip = AudioClip::Silence(22050, 1, 0.12);
    Samples paper = Noise(0.08f, 22050, 31);
    Filter(paper, Biquad::BandPass, 2600, 0.9f, 22050);
    for (size_t i = 0; i < paper.size(); ++i)
        paper[i] *= std::exp(-static_cast<float>(i) / 260.0f);
    MixInto(clip, paper, 0, 1);
    Samples tap(static_cast<size_t>(0.06 * 22050));
    for (size_t i = 0; i < tap.size(); ++i) {
        const float t = static_cast<float>(i) / 22050.0f;
        tap[i] = std::sin(kEffectTwoPi * 220 * t) * std::exp(-t / 0.015f);
    }
    MixInto(clip, tap, 0, 0.5f);
    Normalize(clip, 0.5f);
    FadeEdges(clip, 0.001f, 0.02f);
    return clip;
}

// A harp arpeggio over a chord (MIDI notes), rising, then ringing out in a room.
AudioClip Arpeggio(const std::vector<int>& notes, uint64_t seed) {
    AudioClip clip = AudioClip::Silence(44100, 2, 3.6);
    for (size_t i = 0; i < notes.size(); ++i) {
        const float at = 0.11f * static_cast<float>(i);
        Samples string =
            Pluck(NoteFrequency(static_cast<float>(notes[i])), 3.2f, 44100, 0.45f, 0.9985f, seed + i);
        // Needs at least two notes, since the divisor is the count less one. Six notes spread from
        // -0.5 to 0.5, which the 0.6 below narrows to -0.3 to 0.3, low strings on one side and
        // high on the other.
        const float pan = -0.5f + static_cast<float>(i) / static_cast<float>(notes.size() - 1);
        MixInto(clip, string, at, 0.5f, pan * 0.6f);
    }
    // A soft low drone under the chord.
    Samples drone = Tone(NoteFrequency(static_cast<float>(notes.front() - 12)), 3.4f, 44100,
                         {1.0f, 0.3f, 0.1f}, 0.4f, 0.5f, 0.6f, 1.6f);
    MixInto(clip, drone, 0.05, 0.12f);
    AddReverb(clip, 0.35f, 0.8f, 0.4f);
    Normalize(clip, 0.55f);
    FadeEdges(clip, 0.002f, 0.6f);
    return clip;
}

// Wind over open country: bands of noise that swell in gusts, a little different in each ear.
AudioClip MoorWind() {
    const float seconds = 18;
    AudioClip clip = AudioClip::Silence(44100, 2, seconds);
    for (int channel = 0; channel < 2; ++channel) {
        // A separate seed for each channel keeps the two ears from carrying identical noise, which
        // would collapse to the centre.
        Samples noise = Noise(seconds, 44100, 41 + static_cast<uint64_t>(channel));
        Biquad band(Biquad::BandPass, 500, 0.8f, 44100);
        Biquad low(Biquad::LowPass, 160, 0.7f, 44100);
        Samples out(noise.size());
        for (size_t i = 0; i < noise.size(); ++i) {
            const float t = static_cast<float>(i) / 44100.0f;
            // The filter is retuned every 64 samples, about 1.5 ms, which spares computing
            // coefficients for each sample. The first pass retunes it before any sample is
            // processed, so the 500 Hz given above is never heard. A sweep of 0 centres the band
            // on 320 Hz, a sweep of 1 on 1020 Hz.
            if (i % 64 == 0) {
                const float sweep = ValueNoise(t * 0.35f, 1.5f + static_cast<float>(channel), 42);
                band.Set(Biquad::BandPass, 320 + 700 * sweep, 0.9f, 44100);
            }
            // Unlike the sweep, the gust takes the same noise coordinates for both channels, so
            // the wind swells in both ears together.
            const float gust = 0.35f + 0.65f * ValueNoise(t * 0.28f, 7.0f, 43);
            out[i] = band.Process(noise[i]) * gust + low.Process(noise[i]) * 0.5f;
        }
        for (size_t i = 0; i < out.size(); ++i)
            clip.samples[i * 2 + static_cast<size_t>(channel)] = out[i];
    }
    // No edge fade follows, because a dip to silence would be heard at every repeat.
    MakeLoop(clip, 2.5f);
    Normalize(clip, 0.45f);
    return clip;
}

// A lark's phrase: quick rising and falling chirps with trills.
AudioClip Lark() {
    AudioClip clip = AudioClip::Silence(44100, 2, 2.8);
    // One generator feeds the whole phrase, so adding, removing or reordering a draw changes every
    // chirp after it.
    Random random(51);
    float at = 0.05f;
    // Chirps start before 2.2 s and last at most 0.14 s, which leaves over 0.4 s of the clip for
    // the reverb to die away.
    while (at < 2.2f) {
        const float length = random.Range(0.04f, 0.14f);
        const float f0 = random.Range(3000, 5200), f1 = random.Range(2800, 6000);
        const float trill = random.Unit() < 0.4f ? random.Range(25, 45) : 0;
        Samples chirp(static_cast<size_t>(length * 44100));
        double phase = 0;
        for (size_t i = 0; i < chirp.size(); ++i) {
            const float t = static_cast<float>(i) / 44100.0f;
            const float u = t / length;
            float f = f0 + (f1 - f0) * u;
            if (trill > 0)
                f += 400 * std::sin(kEffectTwoPi * trill * t);
            phase += f / 44100.0;
            // Squared below, this half sine starts and ends each chirp at practically zero, so
            // none of them clicks.
            const float env = std::sin(3.14159f * u);
            chirp[i] = std::sin(kEffectTwoPi * static_cast<float>(phase)) * env * env;
        }
        MixInto(clip, chirp, at, random.Range(0.3f, 0.6f), 0.3f);
        at += length + random.Range(0.02f, 0.12f);
    }
    AddReverb(clip, 0.25f, 0.5f, 0.5f);
    Normalize(clip, 0.3f);
    FadeEdges(clip, 0.005f, 0.3f);
    return clip;
}

// A small fire: a low soft roar and crackles scattered in time and space.
AudioClip Campfire() {
    const float seconds = 14;
    AudioClip clip = AudioClip::Silence(44100, 2, seconds);
    for (int channel = 0; channel < 2; ++channel) {
        Samples roar = Noise(seconds, 44100, 61 + static_cast<uint64_t>(channel));
        Filter(roar, Biquad::LowPass, 380, 0.7f, 44100);
        // The second pass of the same low-pass doubles the steepness of the cut, leaving a rumble
        // with little hiss.
        Filter(roar, Biquad::LowPass, 380, 0.7f, 44100);
        for (size_t i = 0; i < roar.size(); ++i) {
            const float t = static_cast<float>(i) / 44100.0f;
            clip.samples[i * 2 + static_cast<size_t>(channel)] =
                roar[i] * 2.5f * (0.7f + 0.3f * ValueNoise(t * 1.3f, 2, 62));
        }
    }
    Random random(63);
    // Stopping 0.1 s before the end leaves room for the longest crackle, 12 ms.
    for (float at = 0.02f; at < seconds - 0.1f; at += random.Range(0.02f, 0.35f)) {
        const float length = random.Range(0.002f, 0.012f);
        Samples crack = Noise(length, 44100, random.Next());
        Filter(crack, Biquad::HighPass, random.Range(1500, 4000), 0.7f, 44100);
        for (size_t i = 0; i < crack.size(); ++i)
            crack[i] *= std::exp(-static_cast<float>(i) / (length * 44100.0f * 0.3f));
        // Pan and gain are drawn in statements of their own because C++ leaves the evaluation
        // order of call arguments open, and the order of draws decides the result.
        const float pan = random.Range(-0.7f, 0.7f);
        const float gain = random.Range(0.3f, 1.6f);
        MixInto(clip, crack, at, gain, pan);
    }
    MakeLoop(clip, 1.5f);
    Normalize(clip, 0.5f);
    return clip;
}

// A tawny owl far off: a long hoot, a pause, a wavering one.
AudioClip Owl() {
    AudioClip clip = AudioClip::Silence(44100, 2, 3.2);
    auto hoot = [](float seconds, float f0, float f1, float wobble) {
        Samples s(static_cast<size_t>(seconds * 44100));
        double phase = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = static_cast<float>(i) / 44100.0f;
            const float u = t / seconds;
            const float f = f0 + (f1 - f0) * u + wobble * std::sin(kEffectTwoPi * 14 * t);
            phase += f / 44100.0;
            // The 1.15 brings the half sine to zero at about 87% of the hoot, and the rest stays
            // silent: a 0.55 s hoot is over after some 0.48 s. The second factor softens the onset
            // over the first tenth.
            const float env = std::sin(3.14159f * std::min(1.0f, u * 1.15f)) * (u < 0.1f ? u / 0.1f : 1.0f);
            s[i] = (std::sin(kEffectTwoPi * static_cast<float>(phase)) +
                    0.18f * std::sin(2 * kEffectTwoPi * static_cast<float>(phase))) *
                   std::max(0.0f, env);
        }
        return s;
    };
    MixInto(clip, hoot(0.55f, 440, 410, 0), 0.05, 0.6f, -0.2f);
    // The wobble of 12 swings the pitch 12 Hz either way, 14 times a second; the first hoot passes
    // 0 and stays smooth.
    MixInto(clip, hoot(0.9f, 430, 380, 12), 1.0, 0.5f, -0.2f);
    Samples breath = Noise(1.8f, 44100, 71);
    Filter(breath, Biquad::BandPass, 420, 2.0f, 44100);
    for (size_t i = 0; i < breath.size(); ++i)
        breath[i] *= 0.15f * std::exp(-static_cast<float>(i) / 30000.0f);
    MixInto(clip, breath, 0.05, 0.5f, -0.2f);
    AddReverb(clip, 0.5f, 0.85f, 0.5f);
    Normalize(clip, 0.35f);
    FadeEdges(clip, 0.005f, 0.8f);
    return clip;
}

} // namespace

void MakeSoundEffects(OutputFolder& out) {
    WriteWav(out, "sounds/button_enter", ButtonEnter());
    WriteWav(out, "sounds/button_click", ButtonClick());
    WriteWav(out, "sounds/dialog_click", DialogClick());

    // One chord per caption of the opening story, from D minor towards D major.
    const std::vector<std::vector<int>> chords = {
        {50, 57, 62, 65, 69, 74}, // D minor
        {48, 55, 60, 64, 67, 72}, // C major
        {46, 53, 58, 62, 65, 69}, // B flat major seventh
        {45, 52, 57, 60, 64, 69}, // A minor
        {50, 57, 62, 64, 65, 69}, // D minor with the ninth
        {50, 57, 62, 66, 69, 74}, // D major
    };
    // Seeds step by 10 because Arpeggio uses one per note counting up from its seed, so a chord of
    // more than ten notes would share seeds with the next. File names count from 1, stream serials
    // from 0.
    for (size_t i = 0; i < chords.size(); ++i)
        WriteOgg(out, "sounds/cut_scenes/caption_" + std::to_string(i + 1), Arpeggio(chords[i], 100 + i * 10),
                 0x52560100u + static_cast<uint32_t>(i));

    // Each Ogg file gets its own stream serial; a new sound needs one not yet used here.
    WriteOgg(out, "sounds/ambience/moor_wind", MoorWind(), 0x52560201u);
    WriteOgg(out, "sounds/ambience/lark", Lark(), 0x52560202u);
    WriteOgg(out, "sounds/ambience/campfire", Campfire(), 0x52560203u);
    WriteOgg(out, "sounds/ambience/owl", Owl(), 0x52560204u);
}

} // namespace sampledata
