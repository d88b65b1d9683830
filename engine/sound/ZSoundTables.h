#pragma once
// The volume and pan tables of the sound layer, in the device's units (hundredths of a
// decibel). Volume index i in 0..100 maps i/100 onto a scale where each factor 0.92 is 1 dB.
class ZSoundTables {
public:
    static constexpr int kVolumeEntries = 101;
    static int volume(int index); // index 0..100
    static int pan(int index);    // index -100..100

private:
    static const ZSoundTables& instance();
    ZSoundTables();
    int volume_[kVolumeEntries];
    int pan_[201];
};
