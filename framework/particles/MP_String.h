#pragma once
// The particle wrapper's 8-bit string.
#include <string>

class MP_String {
public:
    MP_String() = default;
    MP_String(const char* text);
    MP_String(const MP_String& other) = default;
    virtual ~MP_String() = default;

    MP_String& operator=(const MP_String& other) = default;
    MP_String& operator=(const char* text);

    int Length() const { return static_cast<int>(text_.size()); }
    bool IsEmpty() const { return text_.empty(); }
    // The part of the given length from the given index (shorter at the end of the text).
    MP_String Mid(int index, int length) const;
    // The first last + 1 characters.
    MP_String Left(int last) const;
    const char* c_str() const { return text_.c_str(); }

private:
    std::string text_;
};
