#pragma once
// The desktop platform's services for the particle wrapper, over our platform layer: the
// multimedia clock, the "particles" folder beside the program, a private temporary folder of
// this process (made once, mode 0700), the library's text conversions, and a file removal
// that only reaches files inside that private folder, so the wrapper never deletes a file it
// did not make.
#include <string>
#include <vector>

#include "framework/particles/MP_Platform.h"

class MP_Platform_WINDOWS : public MP_Platform {
public:
    MP_Platform_WINDOWS();
    // The program folder given instead of the running program's (tools and tests).
    explicit MP_Platform_WINDOWS(const std::string& programFolder);

    unsigned GetTickMs() override;
    const char16_t* GetPtcFolder() override;
    const char16_t* GetTextureFolder() override;
    const char16_t* GetTempFolder() override;
    const char16_t* FindFirstPtcFile() override;
    const char16_t* FindNextPtcFile() override;
    const char* ToUtf8(const char16_t* text) override;
    const char16_t* ToUtf16(const char* text) override;
    int RemoveFile(const char16_t* path) override;

private:
    std::string programFolder_;
    bool tempFolderMade_ = false;
    // The running search: the names found and the next one to hand out.
    std::vector<std::u16string> found_;
    size_t next_ = 0;
    bool searching_ = false;
};
