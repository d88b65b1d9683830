/*
 * Turns a byte vector into typed values and back, with bounds checks so that a short or damaged
 * input gives zeros and empty strings. Content arrives through ReadFromFile, SetData or the Write
 * methods. The numeric and string readers all draw on ReadByte, which owns the end check, and the
 * writers all go through WriteByte, which extends the content. Values carry no type tags, so a
 * caller must read them in the order they were written.
 */
#include "framework/data/Buffer.h"
#include "engine/resource/ZResource.h"
#include "framework/util/AtomicFileWriter.h"
#include "framework/util/FileUtils.h"
#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"
#include "platform/system/Utf.h"

#include <limits>
#include <memory>

namespace Ruba {

namespace {

// The full value of one UTF-8 sequence (up to 31 bits); 0 bytes on failure.
int DecodeUTF8Value(const uint8_t* cursor, int available, uint32_t& value) {
    if (available <= 0)
        return 0;
    uint8_t first = cursor[0];
    if (first < 0x80) {
        value = first;
        return 1;
    }
    // A continuation byte (10xxxxxx) cannot start a sequence.
    if ((first & 0xC0) == 0x80)
        return 0;
    int extra;
    if ((first & 0xE0) == 0xC0) {
        extra = 1;
        value = first & 0x1F;
    } else if ((first & 0xF0) == 0xE0) {
        extra = 2;
        value = first & 0x0F;
    } else if ((first & 0xF8) == 0xF0) {
        extra = 3;
        value = first & 0x07;
    } else if ((first & 0xFC) == 0xF8) {
        extra = 4;
        value = first & 0x03;
    } else {
        return 0;
    }
    // The lead byte counts too: a three-byte form has extra = 2 and needs available to be at least
    // 3.
    if (extra >= available)
        return 0;
    for (int i = 1; i <= extra; ++i) {
        if ((cursor[i] & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (cursor[i] & 0x3Fu);
    }
    // Overlong forms.
    switch (extra) {
    // Two bytes must encode at least 0x80, so C1 BF (0x7F) is refused.
    case 1:
        if ((first & 0x1E) == 0)
            return 0;
        break;
    // Three bytes start at 0x800: E0 9F BF (0x7FF) is refused, E0 A0 80 passes.
    case 2:
        if ((first & 0x0F) == 0 && (cursor[1] & 0x20) == 0)
            return 0;
        break;
    case 3:
        if ((first & 0x07) == 0 && (cursor[1] & 0x30) == 0)
            return 0;
        break;
    default:
        if ((first & 0x03) == 0 && (cursor[1] & 0x38) == 0)
            return 0;
        break;
    }
    if ((value >= 0xD800 && value <= 0xDFFF) || value == 0xFFFE || value == 0xFFFF)
        return 0;
    return 1 + extra;
}

} // namespace

// On failure neither the cursor nor out changes, so a decoding loop must stop or step forward
// itself when it gets 0. F0 9F 98 80 (U+1F600) gives 0xF600 and moves the cursor by 4.
int DecodeUTF8Char(const uint8_t*& cursor, int available, char16_t& out) {
    uint32_t value = 0;
    int used = DecodeUTF8Value(cursor, available, value);
    if (used == 0)
        return 0;
    out = static_cast<char16_t>(value & 0xFFFF);
    cursor += used;
    return used;
}

bool Buffer::ReadFromFile(const std::u16string& path) {
    // Through the engine's file layer: the archives first, then the file system.
    const std::string narrow = ToNarrow(path);
    std::unique_ptr<unsigned char[]> bytes;
    int32_t size = 0;
    if (narrow.empty() || !ZResource::loadFile(narrow.c_str(), bytes, size) || size < 0)
        return false;
    // Positions are kept in bits in an int.
    if (size > std::numeric_limits<int>::max() / 8)
        return false;
    // Cleared only after every check has passed, which is what keeps the old content on failure;
    // it also puts both positions back to 0.
    Clear();
    if (size > 0)
        data_.assign(bytes.get(), bytes.get() + size);
    bitLength_ = size * 8;
    return true;
}

bool Buffer::WriteToFile(const std::u16string& path) const {
    std::string narrow = ToNarrow(path);
    if (narrow.empty())
        return false;
    // A bare file name has no folder part, so there is nothing to create.
    std::string folder = ExtractFolderPath(narrow, false);
    if (!folder.empty())
        CreateFolderPath(folder);
    return AtomicFileWriter::WriteWholeFile(narrow, data_.data(), static_cast<size_t>(GetDataLen()));
}

void Buffer::Clear() {
    data_.clear();
    bitLength_ = readPos_ = writePos_ = 0;
}

// Replaces the content but leaves both positions alone, unlike ReadFromFile, so a reused buffer
// needs Clear first. A null pointer or a count out of range empties the content. The bytes must
// not lie inside this buffer's own data, which vector's assign does not allow.
void Buffer::SetData(const uint8_t* bytes, int count) {
    if (!bytes || count <= 0 || count > std::numeric_limits<int>::max() / 8) {
        data_.clear();
        bitLength_ = 0;
        return;
    }
    data_.assign(bytes, bytes + count);
    bitLength_ = count * 8;
}

// At the end it returns 0 without moving, so repeated reads there stay put. Positions are
// multiples of 8, which makes the rounded-up index and the one read the same: position 16 gives 2
// for both.
uint8_t Buffer::ReadByte() {
    size_t index = static_cast<size_t>((readPos_ + 7) / 8);
    if (index >= data_.size())
        return 0;
    uint8_t value = data_[static_cast<size_t>(readPos_ / 8)];
    readPos_ += 8;
    return value;
}

bool Buffer::ReadBoolean() {
    return ReadByte() != 0;
}

// Bytes 01 02 00 00 give 513. Unsigned arithmetic keeps the shift by 24 clear of the sign bit.
int32_t Buffer::ReadLong() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(ReadByte()) << (8 * i);
    return static_cast<int32_t>(value);
}

// A null destination skips count bytes.
void Buffer::ReadBytes(uint8_t* destination, int count) {
    for (int i = 0; i < count; ++i) {
        uint8_t value = ReadByte();
        if (destination)
            destination[i] = value;
    }
}

std::u16string Buffer::ReadUTF8String() {
    readPos_ = (readPos_ + 7) / 8 * 8;
    std::u16string out;
    // Two statements, because the order of two calls inside one expression is not fixed.
    int lo = ReadByte();
    int hi = ReadByte();
    // The count is signed: FF FF becomes -1 and no characters are read.
    int count = static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
    int start = readPos_ / 8;
    int available = (bitLength_ - readPos_) / 8;
    if (available > static_cast<int>(data_.size()) - start)
        available = static_cast<int>(data_.size()) - start;
    const uint8_t* cursor = available > 0 ? data_.data() + start : nullptr;
    int consumed = 0;
    while (static_cast<int>(out.size()) < count && available > 0) {
        uint32_t value = 0;
        int used = DecodeUTF8Value(cursor, available, value);
        if (used == 0)
            break;
        // Strings are 16-bit characters: a longer sequence gives one, its value's low 16 bits.
        out.push_back(static_cast<char16_t>(value & 0xFFFF));
        cursor += used;
        available -= used;
        consumed += used;
    }
    // The count is in characters, so the byte length is known only after decoding. For 02 00 41 C3
    // A9 three bytes are consumed and the position goes from 16 to 40. An invalid sequence ends
    // the string, with the position left on its first byte.
    readPos_ += consumed * 8;
    return out;
}

void Buffer::WriteByte(int value) {
    data_.push_back(static_cast<uint8_t>(value & 0xFF));
    writePos_ += 8;
    if (writePos_ > bitLength_)
        bitLength_ = writePos_;
}

void Buffer::WriteBoolean(bool value) {
    WriteByte(value ? 1 : 0);
}

void Buffer::WriteLong(int32_t value) {
    uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        WriteByte(static_cast<int>((bits >> (8 * i)) & 0xFF));
}

// The source must not be this buffer's own data, since appending can reallocate it.
void Buffer::WriteBytes(const uint8_t* bytes, int count) {
    for (int i = 0; bytes && i < count; ++i)
        WriteByte(bytes[i]);
}

// The text must stay within 32767 units, the largest count ReadUTF8String takes as positive. A
// single U+00E9 is written as 01 00 C3 A9.
void Buffer::WriteUTF8String(const std::u16string& text) {
    writePos_ = (writePos_ + 7) / 8 * 8;
    uint32_t length = static_cast<uint32_t>(text.size());
    WriteByte(static_cast<int>(length & 0xFF));
    WriteByte(static_cast<int>((length >> 8) & 0xFF));
    // One 16-bit character at a time, as the count counts them: each half of a surrogate pair
    // is a three-byte sequence of its own.
    std::vector<uint8_t> bytes;
    for (char16_t c : text)
        Platform::appendUtf8(bytes, c);
    for (uint8_t b : bytes)
        WriteByte(b);
}

} // namespace Ruba
