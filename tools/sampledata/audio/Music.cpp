#include "sampledata/audio/Music.h"

#include <cmath>
#include <string>
#include <vector>

#include "sampledata/audio/AudioEncoders.h"
#include "sampledata/audio/Synth.h"

namespace sampledata {

namespace {

constexpr int kMusicRate = 44100;
constexpr float kBeat = 0.75f; // 80 beats a minute
constexpr float kBar = 4 * kBeat;

struct Note {
    float bar, beat, beats;
    int midi;
};

// The opening theme: a slow folk air in D minor over plucked strings and a soft organ-like
// pad; sixteen bars (48 seconds) and a ringing last chord, so that it can start again.
AudioClip OpeningTheme() {
    // Chords per bar: root, third, fifth (MIDI, around the octave below middle C).
    const std::vector<std::vector<int>> chords = {
        {50, 53, 57}, {48, 52, 55}, {46, 50, 53}, {48, 52, 55}, // Dm C Bb C
        {50, 53, 57}, {53, 57, 60}, {48, 52, 55}, {50, 53, 57}, // Dm F C Dm
        {50, 53, 57}, {48, 52, 55}, {46, 50, 53}, {53, 57, 60}, // Dm C Bb F
        {55, 58, 62}, {46, 50, 53}, {48, 52, 55}, {50, 53, 57}, // Gm Bb C Dm
    };
    const std::vector<Note> melody = {
        {4, 0, 1.5f, 81},    {4, 1.5f, 0.5f, 79},  {4, 2, 1, 77},     {4, 3, 1, 76},
        {5, 0, 2, 77},       {5, 2, 1, 81},        {5, 3, 1, 84},     {6, 0, 1.5f, 79},
        {6, 1.5f, 0.5f, 77}, {6, 2, 1, 76},        {6, 3, 1, 72},     {7, 0, 3, 74},
        {8, 0, 1.5f, 86},    {8, 1.5f, 0.5f, 84},  {8, 2, 2, 81},     {9, 0, 1, 79},
        {9, 1, 1, 76},       {9, 2, 2, 79},        {10, 0, 1.5f, 77}, {10, 1.5f, 0.5f, 79},
        {10, 2, 2, 74},      {11, 0, 1, 72},       {11, 1, 1, 77},    {11, 2, 2, 81},
        {12, 0, 1.5f, 82},   {12, 1.5f, 0.5f, 81}, {12, 2, 2, 79},    {13, 0, 1, 77},
        {13, 1, 1, 74},      {13, 2, 2, 77},       {14, 0, 1, 76},    {14, 1, 1, 79},
        {14, 2, 2, 76},      {15, 0, 4, 74},
    };
    const float length = 16 * kBar + 3.5f;
    AudioClip music = AudioClip::Silence(kMusicRate, 2, length);

    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const float start = static_cast<float>(bar) * kBar;
        const std::vector<int>& chord = chords[bar];
        // The pad: the chord held through the bar, swelling in and out.
        for (size_t k = 0; k < chord.size(); ++k) {
            Samples pad = Tone(NoteFrequency(static_cast<float>(chord[k] + 12)), kBar + 0.9f, kMusicRate,
                               {1.0f, 0.35f, 0.16f, 0.06f}, 0.9f, 0.6f, 0.75f, 1.0f, 4.8f, 0.04f);
            MixInto(music, pad, start, 0.045f, -0.3f + 0.3f * static_cast<float>(k));
        }
        // Plucked eighths through the chord: root, fifth, octave, tenth, octave, fifth, octave, fifth.
        const int pattern[8][2] = {{0, 0}, {2, 0}, {0, 12}, {1, 12}, {0, 12}, {2, 0}, {0, 12}, {2, 0}};
        for (int i = 0; i < 8; ++i) {
            if (bar == 0 && i < 2)
                continue;
            const int midi = chord[static_cast<size_t>(pattern[i][0])] + pattern[i][1] + 12;
            Samples pluck = Pluck(NoteFrequency(static_cast<float>(midi)), 1.6f, kMusicRate, 0.5f, 0.9975f,
                                  1000 + bar * 8 + static_cast<uint64_t>(i));
            MixInto(music, pluck, start + static_cast<float>(i) * kBeat / 2, i % 2 == 0 ? 0.24f : 0.18f,
                    i % 2 == 0 ? -0.25f : 0.25f);
        }
        // The bass on the first and third beats from the third bar on.
        if (bar >= 2)
            for (int beat : {0, 2}) {
                Samples bass = Pluck(NoteFrequency(static_cast<float>(chord[0] - 12)), 1.8f, kMusicRate, 0.3f,
                                     0.998f, 2000 + bar * 2 + static_cast<uint64_t>(beat));
                MixInto(music, bass, start + static_cast<float>(beat) * kBeat, 0.38f, 0);
            }
        // A soft frame drum in the second half.
        if (bar >= 8)
            for (int beat = 0; beat < 4; ++beat) {
                Samples drum(static_cast<size_t>(0.35f * kMusicRate));
                const float accent = beat == 0 ? 1.0f : (beat == 2 ? 0.7f : 0.4f);
                for (size_t i = 0; i < drum.size(); ++i) {
                    const float t = static_cast<float>(i) / kMusicRate;
                    drum[i] = std::sin(6.2832f * (95 - 30 * t) * t) * std::exp(-t / 0.09f) * accent;
                }
                MixInto(music, drum, start + static_cast<float>(beat) * kBeat, 0.22f, 0.1f);
            }
    }
    // The air on a breathy flute: a little vibrato, a little breath.
    for (size_t i = 0; i < melody.size(); ++i) {
        const Note& n = melody[i];
        const float seconds = n.beats * kBeat + 0.25f;
        Samples flute = Tone(NoteFrequency(static_cast<float>(n.midi)), seconds, kMusicRate,
                             {1.0f, 0.22f, 0.08f, 0.03f}, 0.07f, 0.2f, 0.85f, 0.22f, 5.2f, 0.12f);
        Samples breath = Noise(seconds, kMusicRate, 3000 + i);
        Filter(breath, Biquad::BandPass, NoteFrequency(static_cast<float>(n.midi)) * 2, 2.5f, kMusicRate);
        for (size_t k = 0; k < flute.size(); ++k) {
            const float t = static_cast<float>(k) / kMusicRate;
            flute[k] += breath[k] * 0.25f * Adsr(t, 0.05f, 0.2f, 0.5f, 0.2f, seconds);
        }
        MixInto(music, flute, (n.bar * 4 + n.beat) * kBeat, 0.2f, 0.1f);
    }
    // The last chord rings on.
    for (int midi : {50, 57, 62, 65, 69}) {
        Samples ring = Pluck(NoteFrequency(static_cast<float>(midi + 12)), 3.4f, kMusicRate, 0.45f, 0.9988f,
                             4000 + static_cast<uint64_t>(midi));
        MixInto(music, ring, 16 * kBar, 0.22f, (static_cast<float>(midi) - 60) / 20);
    }
    AddReverb(music, 0.3f, 0.75f, 0.45f);
    Normalize(music, 0.8f);
    FadeEdges(music, 0.01f, 2.5f);
    return music;
}

// The quiet piece a won level plays under the closing words and the result, and which carries
// on into the town's loading until the town's own music takes over: the opening's strings and
// pad alone, in D major, eight bars (24 seconds) that start again seamlessly.
AudioClip ClosingTune() {
    const std::vector<std::vector<int>> chords = {
        {50, 54, 57}, {55, 59, 62}, {57, 61, 64}, {50, 54, 57}, // D G A D
        {47, 50, 54}, {55, 59, 62}, {57, 61, 64}, {50, 54, 57}, // Bm G A D
    };
    const float length = static_cast<float>(chords.size()) * kBar;
    AudioClip music = AudioClip::Silence(kMusicRate, 2, length);
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const float start = static_cast<float>(bar) * kBar;
        const std::vector<int>& chord = chords[bar];
        for (size_t k = 0; k < chord.size(); ++k) {
            Samples pad = Tone(NoteFrequency(static_cast<float>(chord[k] + 12)), kBar + 0.6f, kMusicRate,
                               {1.0f, 0.3f, 0.12f, 0.05f}, 0.8f, 0.6f, 0.75f, 0.9f, 4.6f, 0.03f);
            MixInto(music, pad, start, 0.05f, -0.3f + 0.3f * static_cast<float>(k));
        }
        // Slow plucked quarters up and down the chord.
        const int pattern[4][2] = {{0, 12}, {1, 12}, {2, 12}, {1, 12}};
        for (int i = 0; i < 4; ++i) {
            const int midi = chord[static_cast<size_t>(pattern[i][0])] + pattern[i][1];
            Samples pluck = Pluck(NoteFrequency(static_cast<float>(midi)), 1.8f, kMusicRate, 0.45f, 0.998f,
                                  5000 + bar * 4 + static_cast<uint64_t>(i));
            MixInto(music, pluck, start + static_cast<float>(i) * kBeat, 0.22f, i % 2 == 0 ? -0.2f : 0.2f);
        }
        Samples bass = Pluck(NoteFrequency(static_cast<float>(chord[0] - 12)), 2.4f, kMusicRate, 0.3f, 0.998f,
                             6000 + bar);
        MixInto(music, bass, start, 0.3f, 0);
    }
    AddReverb(music, 0.3f, 0.75f, 0.45f);
    Normalize(music, 0.6f);
    FadeEdges(music, 0.01f, 0.5f);
    return music;
}

} // namespace

void MakeMusic(OutputFolder& out) {
    const struct {
        const char* name;
        AudioClip clip;
        uint32_t serial;
    } tracks[] = {
        {"music/opening", OpeningTheme(), 0x52564d01u},
        // The game plays this name once a level is won.
        {"music/no_music", ClosingTune(), 0x52564d02u},
    };
    for (const auto& track : tracks) {
        const std::vector<uint8_t> bytes = EncodeOggVorbis(track.clip, 0.45f, track.serial);
        if (bytes.empty())
            out.Fail(std::string("the Vorbis encoder refused ") + track.name);
        else
            out.Write(std::string(track.name) + ".ogg", bytes);
    }
}

} // namespace sampledata
