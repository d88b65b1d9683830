#pragma once
// The particle wrapper's 16-bit string. 8-bit text is converted with the C library's
// multibyte conversion in the current locale; text it cannot convert gives an empty string.
#include <string>

class MP_StringW {
public:
    MP_StringW() = default;
    explicit MP_StringW(char c);
    MP_StringW(const char* text);
    MP_StringW(const char16_t* text);
    MP_StringW(const MP_StringW& other) = default;
    virtual ~MP_StringW() = default;

    MP_StringW& operator=(const MP_StringW& other) = default;
    MP_StringW& operator=(const char16_t* text);
    MP_StringW& operator=(const char* text);
    bool operator==(const MP_StringW& other) const { return text_ == other.text_; }
    bool operator!=(const MP_StringW& other) const { return text_ != other.text_; }
    MP_StringW& operator+=(const MP_StringW& other);

    int Length() const { return static_cast<int>(text_.size()); }
    bool IsEmpty() const { return text_.empty(); }
    const char16_t* c_str() const { return text_.c_str(); }
    const std::u16string& str() const { return text_; }

private:
    static std::u16string convert(const char* text, size_t length);

    std::u16string text_;
};
