#pragma once
// The intrusive list links of a sound object: every live sound sits in exactly one of the
// sound layer's two global lists, so that suspending, resuming and volume changes can visit
// them all.
class ZSoundBase {
public:
    ZSoundBase* listNext = nullptr;
    ZSoundBase* listPrev = nullptr;

protected:
    ZSoundBase() = default;
    ~ZSoundBase() = default;
    ZSoundBase(const ZSoundBase&) = delete;
    ZSoundBase& operator=(const ZSoundBase&) = delete;
};
