#pragma once
// A running 32-bit FNV-1a hash over the values that make up one part of the game state.
// Values are fed as fixed-size little-endian bytes, so the same state gives the same hash on
// every machine.
#include <cstdint>
#include <cstring>
#include <string>

class CDigestHasher {
public:
    static constexpr uint32_t kStart = 2166136261u;

    explicit CDigestHasher(uint32_t start = kStart) : mValue(start) {}

    void AddByte(uint8_t byte) {
        mValue ^= byte;
        mValue *= 16777619u;
    }
    void AddU32(uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            AddByte(static_cast<uint8_t>(value >> shift));
    }
    void AddInt(int value) { AddU32(static_cast<uint32_t>(value)); }
    void AddBool(bool value) { AddByte(value ? 1 : 0); }
    // The float's bits: -0 and 0 differ, as they may in a later computation.
    void AddFloat(float value) {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        AddU32(bits);
    }
    // The length first, so that "ab"+"c" and "a"+"bc" differ.
    void AddString(const std::string& text) {
        AddU32(static_cast<uint32_t>(text.size()));
        for (char c : text)
            AddByte(static_cast<uint8_t>(c));
    }
    void AddWide(const std::u16string& text) {
        AddU32(static_cast<uint32_t>(text.size()));
        for (char16_t c : text) {
            AddByte(static_cast<uint8_t>(c & 0xFF));
            AddByte(static_cast<uint8_t>(c >> 8));
        }
    }

    uint32_t Value() const { return mValue; }

private:
    uint32_t mValue;
};
