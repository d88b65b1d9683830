#pragma once
// The particle wrapper's operating-system services: the clock, the folders of effect files,
// textures and temporary files, the search for effect files, text conversion and file removal.
#include <string>

#include "framework/particles/MP_StringW.h"

class MP_Platform {
public:
    virtual ~MP_Platform() = default;

    // Milliseconds of a counter that wraps at 2^32.
    virtual unsigned GetTickMs() = 0;
    // Folders end with a separator.
    virtual const char16_t* GetPtcFolder() = 0;
    virtual const char16_t* GetTextureFolder() = 0;
    // Empty when no private temporary folder could be made.
    virtual const char16_t* GetTempFolder() = 0;
    // The first and the following effect file names of the effect folder; null at the end.
    virtual const char16_t* FindFirstPtcFile() { return nullptr; }
    virtual const char16_t* FindNextPtcFile() { return nullptr; }
    // The converted text lives until the next call of the same function.
    virtual const char* ToUtf8(const char16_t* text);
    virtual const char16_t* ToUtf16(const char* text);
    // 0 when removed, else -1 with errno set (ENOENT when there is no such file).
    virtual int RemoveFile(const char16_t* path);

protected:
    MP_StringW ptcFolder_;
    MP_StringW textureFolder_;
    MP_StringW tempFolder_;

private:
    std::string utf8_;
    std::u16string utf16_;
};
