#pragma once
// A growable byte buffer with its own read and write positions (kept in bits, moved by whole
// bytes) and the framework's binary encodings: little-endian 32-bit numbers, one-byte
// booleans and strings as a 16-bit count of UTF-16 units followed by their UTF-8 bytes.
// Reading past the end never fails: missing bytes read as 0.
#include <cstdint>
#include <string>
#include <vector>

namespace Ruba {

// Decodes one UTF-8 sequence of at most `available` bytes into a 16-bit character (the low
// 16 bits of the value). Returns the bytes consumed and moves the cursor past them, or 0
// for an invalid, overlong, surrogate or noncharacter (U+FFFE, U+FFFF) sequence.
int DecodeUTF8Char(const uint8_t*& cursor, int available, char16_t& out);

class Buffer {
public:
    Buffer() = default;
    virtual ~Buffer() = default;

    // Reads a whole file through the engine's file layer: the archives in the order added, then
    // the file system ('\\' and '/' both separate). False leaves the buffer as it was.
    bool ReadFromFile(const std::u16string& path);
    // Creates the missing folders, then writes the content through a temporary file that
    // replaces the old one only when every byte reached the disk. False on any failure.
    bool WriteToFile(const std::u16string& path) const;

    void Clear();
    void SetData(const uint8_t* bytes, int count);
    const uint8_t* GetDataPtr() const { return data_.empty() ? nullptr : data_.data(); }
    int GetDataLen() const { return (bitLength_ + 7) / 8; }
    bool AtEnd() const { return readPos_ >= bitLength_; }
    // Whole bytes between the read position and the end of the content.
    int BytesLeft() const { return readPos_ >= bitLength_ ? 0 : (bitLength_ - readPos_) / 8; }

    uint8_t ReadByte();
    bool ReadBoolean();
    int32_t ReadLong();
    void ReadBytes(uint8_t* destination, int count);
    std::u16string ReadUTF8String();

    void WriteByte(int value);
    void WriteBoolean(bool value);
    void WriteLong(int32_t value);
    void WriteBytes(const uint8_t* bytes, int count);
    void WriteUTF8String(const std::u16string& text);

private:
    std::vector<uint8_t> data_;
    int bitLength_ = 0;
    int readPos_ = 0;
    int writePos_ = 0;
};

} // namespace Ruba
