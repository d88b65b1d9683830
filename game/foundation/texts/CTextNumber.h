#pragma once
// One number put into a game text by FormatGameText: a whole number or a float, with the kind
// kept so that a text asking for the other kind is caught instead of reinterpreting bits.

class CTextNumber {
public:
    CTextNumber(int value) : mIsFloat(false), mInt(value) {}    // NOLINT(google-explicit-constructor)
    CTextNumber(float value) : mIsFloat(true), mFloat(value) {} // NOLINT(google-explicit-constructor)

    bool IsFloat() const { return mIsFloat; }
    int GetInt() const { return mInt; }
    float GetFloat() const { return mFloat; }

private:
    bool mIsFloat;
    int mInt = 0;
    float mFloat = 0.0f;
};
