#pragma once
// A growing output buffer for the encoders, handed out as an exact-size array at the end.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

class ZByteOutput {
public:
    void reserve(size_t bytes) { bytes_.reserve(bytes); }
    void append(const void* data, size_t length) {
        const auto* p = static_cast<const unsigned char*>(data);
        bytes_.insert(bytes_.end(), p, p + length);
    }
    void u8(unsigned value) { bytes_.push_back(static_cast<unsigned char>(value)); }
    void u16(unsigned value) {
        u8(value);
        u8(value >> 8);
    }
    void u32(uint32_t value) {
        u16(value & 0xFFFF);
        u16(value >> 16);
    }
    size_t size() const { return bytes_.size(); }
    std::vector<unsigned char>& bytes() { return bytes_; }

    // false when the result does not fit in a 32-bit size.
    bool release(std::unique_ptr<unsigned char[]>& output, int32_t& outputSize) {
        if (bytes_.size() > INT32_MAX)
            return false;
        std::unique_ptr<unsigned char[]> array(new unsigned char[bytes_.size() + 1]);
        if (!bytes_.empty())
            std::memcpy(array.get(), bytes_.data(), bytes_.size());
        output = std::move(array);
        outputSize = static_cast<int32_t>(bytes_.size());
        return true;
    }

private:
    std::vector<unsigned char> bytes_;
};
