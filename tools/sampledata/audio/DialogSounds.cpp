/*
 * Synthesises one stereo fanfare per grade and writes each as Ogg Vorbis. A grade's note list sets
 * both the melody and the length of its clip; reverb, normalising and fades then run over the
 * whole mix. A refused encoding is reported to the output folder and the remaining grades still go
 * ahead.
 */
#include "sampledata/audio/DialogSounds.h"

#include <string>
#include <vector>

#include "sampledata/audio/AudioEncoders.h"
#include "sampledata/audio/Synth.h"

namespace sampledata {

namespace {

// Rising notes (MIDI) plucked one after another, the last chord held, in a small room.
AudioClip Fanfare(const std::vector<int>& notes, float step, uint64_t seed) {
    // Five notes at 0.12 s give 0.6 + 1.6 = 2.2 s. The last starts at 0.48 and its 1.5 s pluck
    // ends at 1.98, leaving room for the reverb's tail.
    const double length = step * static_cast<float>(notes.size()) + 1.6;
    AudioClip clip = AudioClip::Silence(44100, 2, length);
    for (size_t i = 0; i < notes.size(); ++i) {
        const float at = step * static_cast<float>(i);
        Samples string =
            Pluck(NoteFrequency(static_cast<float>(notes[i])), 1.5f, 44100, 0.6f, 0.998f, seed + i);
        // Spreads the notes evenly from -0.4 to 0.4, so three land at -0.4, 0 and 0.4; a lone note
        // stays centred, avoiding a division by zero.
        const float pan = notes.size() > 1
                              ? -0.4f + 0.8f * static_cast<float>(i) / static_cast<float>(notes.size() - 1)
                              : 0.0f;
        MixInto(clip, string, at, 0.5f, pan);
    }
    // Sounds an octave above the last note and starts with it; notes must not be empty.
    Samples bell = Tone(NoteFrequency(static_cast<float>(notes.back() + 12)), 1.2f, 44100, {1.0f, 0.2f},
                        0.01f, 0.3f, 0.3f, 0.8f);
    MixInto(clip, bell, step * static_cast<float>(notes.size() - 1), 0.12f);
    AddReverb(clip, 0.3f, 0.6f, 0.5f);
    Normalize(clip, 0.5f);
    FadeEdges(clip, 0.002f, 0.4f);
    return clip;
}

} // namespace

void MakeDialogSounds(OutputFolder& out) {
    struct Grade {
        const char* name;
        std::vector<int> notes;
    };
    const Grade grades[] = {
        {"excellent", {62, 66, 69, 74, 78}},
        {"well_done", {62, 66, 69, 74}},
        {"good", {62, 66, 69}},
        {"complete", {62, 69}},
    };
    // Also feeds the pluck seeds, so reordering the grades changes their bytes.
    uint32_t serial = 0x52560300u;
    for (const Grade& grade : grades) {
        const AudioClip clip = Fanfare(grade.notes, 0.12f, 300 + serial);
        const std::string name = std::string("sounds/statistic/") + grade.name;
        const std::vector<uint8_t> bytes = EncodeOggVorbis(clip, 0.4f, serial++);
        if (bytes.empty())
            out.Fail("the Vorbis encoder refused " + name);
        else
            out.Write(name + ".ogg", bytes);
    }
}

} // namespace sampledata
