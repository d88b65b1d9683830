#pragma once
// Small, deterministic sound-making parts: notes, envelopes, plucked strings, filtered noise,
// a reverb and mixing. Everything is plain float arithmetic on sample buffers.
#include <cstdint>
#include <vector>

#include "sampledata/audio/AudioClip.h"
#include "sampledata/raster/Noise.h"

namespace sampledata {

using Samples = std::vector<float>;

// Frequency of a MIDI note (69 = A 440 Hz).
float NoteFrequency(float midi);

// Attack / decay / sustain / release, t and length in seconds; the release starts at
// length - release.
float Adsr(float t, float attack, float decay, float sustain, float release, float length);

// A plucked string (Karplus-Strong): brightness 0..1 (how much the noise burst is low-passed),
// decay 0.9..0.9999 per period (how long it rings); damped over its last 1/12 second so that
// a string still ringing at the end does not click.
Samples Pluck(float frequency, float seconds, int rate, float brightness, float decay, uint64_t seed);
// A soft tone of a few harmonics with the ADSR, optional vibrato (depth in semitones).
Samples Tone(float frequency, float seconds, int rate, const std::vector<float>& harmonics, float attack,
             float decay, float sustain, float release, float vibratoRate = 0, float vibratoDepth = 0);
// White noise.
Samples Noise(float seconds, int rate, uint64_t seed);

// Second-order filters (the usual cookbook forms).
class Biquad {
public:
    enum Kind { LowPass, HighPass, BandPass };
    Biquad(Kind kind, float frequency, float q, int rate);
    void Set(Kind kind, float frequency, float q, int rate);
    float Process(float x);

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};
void Filter(Samples& s, Biquad::Kind kind, float frequency, float q, int rate);

// A room for a mono or interleaved stereo clip: a bank of combs and all-passes per channel.
// wet 0..1, room 0..1 (length of the tail), damping 0..1.
void AddReverb(AudioClip& clip, float wet, float room, float damping);

// Adds a mono source into the clip at a time, with gain and pan (-1 left .. 1 right).
void MixInto(AudioClip& clip, const Samples& source, double atSeconds, float gain, float pan = 0);
// Scales so that the loudest sample is at the peak.
void Normalize(AudioClip& clip, float peak);
// Fades the first and last seconds.
void FadeEdges(AudioClip& clip, float fadeIn, float fadeOut);
// Makes the end flow into the start (for looped ambience): the last seconds are cross-faded
// into the first and cut off.
void MakeLoop(AudioClip& clip, float overlapSeconds);

} // namespace sampledata
