/*
 * Builds the effect and texture folder paths on first request and keeps them in the base class's
 * strings, so later calls return the same text. The effect search lists the folder once into a
 * vector, then hands out one name per call. Removal checks the path against the private temporary
 * folder before passing it to the base class.
 */
#include "framework/particles/MP_Platform_WINDOWS.h"

#include <cerrno>

#include "platform/particles/Magic.h"
#include "platform/system/Clock.h"
#include "platform/system/FileSystem.h"
#include "platform/system/PrivateFolder.h"
#include "platform/system/Utf.h"

namespace {

// At least one character must precede the extension, so ".ptc" alone is refused. Only ASCII
// letters are lowered, so "Fire.PTC" matches in any locale.
bool endsWithPtc(const std::string& name) {
    if (name.size() < 5)
        return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return tail == ".ptc";
}

} // namespace

MP_Platform_WINDOWS::MP_Platform_WINDOWS() : programFolder_(Platform::programFolder()) {}

MP_Platform_WINDOWS::MP_Platform_WINDOWS(const std::string& programFolder) : programFolder_(programFolder) {
    // GetPtcFolder adds its own separator, so trailing ones go; the size check keeps a root of "/"
    // from becoming empty.
    while (programFolder_.size() > 1 && (programFolder_.back() == '/' || programFolder_.back() == '\\'))
        programFolder_.pop_back();
}

unsigned MP_Platform_WINDOWS::GetTickMs() {
    return Platform::multimediaTimeMs();
}

const char16_t* MP_Platform_WINDOWS::GetPtcFolder() {
    if (ptcFolder_.IsEmpty())
        ptcFolder_ = Platform::utf8ToUtf16(programFolder_ + "/particles/").c_str();
    return ptcFolder_.c_str();
}

const char16_t* MP_Platform_WINDOWS::GetTextureFolder() {
    if (textureFolder_.IsEmpty()) {
        textureFolder_ = GetPtcFolder();
        textureFolder_ += MP_StringW(u"images/particles");
    }
    return textureFolder_.c_str();
}

const char16_t* MP_Platform_WINDOWS::GetTempFolder() {
    if (!tempFolderMade_) {
        // Set before the attempt, so a failure is not retried and the folder stays empty.
        tempFolderMade_ = true;
        const std::string folder = Platform::makePrivateFolder("particles-");
        if (!folder.empty())
            tempFolder_ = Platform::utf8ToUtf16(folder + "/").c_str();
    }
    return tempFolder_.c_str();
}

const char16_t* MP_Platform_WINDOWS::FindFirstPtcFile() {
    // A new search drops the old list, which ends the life of names already handed out.
    found_.clear();
    next_ = 0;
    searching_ = true;
    std::vector<Platform::FolderEntry> entries;
    if (Platform::listFolder(Platform::utf16ToUtf8(GetPtcFolder()), entries))
        for (const Platform::FolderEntry& entry : entries)
            if (!entry.isFolder && endsWithPtc(entry.name))
                found_.push_back(Platform::utf8ToUtf16(entry.name));
    return FindNextPtcFile();
}

const char16_t* MP_Platform_WINDOWS::FindNextPtcFile() {
    if (!searching_)
        return nullptr;
    if (next_ < found_.size())
        return found_[next_++].c_str();
    // Clearing the list also ends the returned names; further calls give null until
    // FindFirstPtcFile runs again.
    searching_ = false;
    found_.clear();
    next_ = 0;
    return nullptr;
}

const char* MP_Platform_WINDOWS::ToUtf8(const char16_t* text) {
    return Magic_UTF16to8(text);
}

const char16_t* MP_Platform_WINDOWS::ToUtf16(const char* text) {
    return Magic_UTF8to16(text);
}

int MP_Platform_WINDOWS::RemoveFile(const char16_t* path) {
    // With the folder "/tmp/p/", the path "/tmp/p/mp1" passes, while "/tmp/p/", "/tmp/p/a/b" and
    // "/tmp/p/.." fail with EACCES. An empty folder must refuse everything, because an empty
    // prefix matches any path.
    const std::u16string folder = GetTempFolder();
    const std::u16string target = path ? path : u"";
    // Only a plain name directly inside the private folder.
    const bool inside = !folder.empty() && target.size() > folder.size() &&
                        target.compare(0, folder.size(), folder) == 0 &&
                        target.find_first_of(u"/\\", folder.size()) == std::u16string::npos &&
                        target.substr(folder.size()) != u"." && target.substr(folder.size()) != u"..";
    if (!inside) {
        errno = EACCES;
        return -1;
    }
    return MP_Platform::RemoveFile(path);
}
