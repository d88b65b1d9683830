/*
 * Takes paths apart and joins them purely as text, without looking at the file system. Private
 * templates do the splitting once for 8-bit and 16-bit strings, and the public functions pick the
 * character type. CombinePath works on its own, folding a relative path into a base segment by
 * segment.
 */
#include "framework/util/PathUtils.h"

namespace {

template <typename S> typename S::size_type LastSeparator(const S& path) {
    using C = typename S::value_type;
    // find_last_of expects a zero-terminated list, hence the final C(0).
    const C separators[] = {C('/'), C('\\'), C(0)};
    return path.find_last_of(separators);
}

// Looks for the dot only after the folder part is gone, so "v1.2/readme" keeps its name whole.
// Only the last extension goes: "a/b.tar.gz" gives "b.tar".
template <typename S> S FileNameOf(const S& path, bool strip) {
    auto sep = LastSeparator(path);
    S name = sep == S::npos ? path : path.substr(sep + 1);
    if (strip) {
        auto dot = name.rfind(typename S::value_type('.'));
        if (dot != S::npos)
            name.resize(dot);
    }
    return name;
}

template <typename S> S FolderOf(const S& path, bool keep) {
    auto sep = LastSeparator(path);
    if (sep == S::npos)
        return S();
    return path.substr(0, keep ? sep + 1 : sep);
}

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

} // namespace

std::string ExtractFileName(const std::string& path, bool stripExtension) {
    return FileNameOf(path, stripExtension);
}

std::u16string ExtractFileNameW(const std::u16string& path, bool stripExtension) {
    return FileNameOf(path, stripExtension);
}

std::string ExtractFolderPath(const std::string& path, bool keepSeparator) {
    return FolderOf(path, keepSeparator);
}

std::u16string ExtractFolderPathW(const std::u16string& path, bool keepSeparator) {
    return FolderOf(path, keepSeparator);
}

// Gets the extension from the difference of the two names: "x.png" has 5 characters and "x" has 1,
// so the text from index 2 is "png". For "x." that index equals the length and the result is
// empty.
std::u16string GetFileExtension(const std::u16string& path) {
    std::u16string full = ExtractFileNameW(path, false);
    std::u16string stripped = ExtractFileNameW(path, true);
    if (stripped.size() < full.size())
        return full.substr(stripped.size() + 1);
    return std::u16string();
}

// Removes one separator at most; "/" becomes empty.
std::string RemoveTrailingSeparator(const std::string& path) {
    if (!path.empty() && IsSeparator(path.back()))
        return path.substr(0, path.size() - 1);
    return path;
}

// Base "data/ui" with path "../img/a.png" first becomes "data/ui/"; ".." shortens that to "data/",
// "img" extends it to "data/img/", and the remaining "a.png" is appended.
std::string CombinePath(const std::string& path, const std::string& base) {
    if (path.size() > 1 && path[1] == ':')
        return path;
    char sep = '/';
    // One backslash in either input selects backslashes for the whole result; the last loop
    // converts the others.
    if (path.find('\\') != std::string::npos || base.find('\\') != std::string::npos)
        sep = '\\';
    std::string drive;
    std::string folder = base;
    // The drive is set aside so that ".." segments cannot remove it.
    if (folder.size() > 1 && folder[1] == ':') {
        drive = folder.substr(0, 2);
        folder = folder.substr(2);
    }
    if (!folder.empty() && !IsSeparator(folder.back()))
        folder.push_back(sep);

    std::string rest = path;
    // Stops when the base is used up: base "data" with "../../x" leaves "../x".
    while (!folder.empty()) {
        size_t cut = rest.find_first_of("/\\");
        if (cut == std::string::npos)
            break;
        std::string segment = rest.substr(0, cut);
        rest = rest.substr(cut + 1);
        if (segment == "..") {
            // The folder ends with a separator; drop its last segment.
            size_t end = folder.size() - 1;
            size_t previous = end == 0 ? std::string::npos : folder.find_last_of("/\\", end - 1);
            size_t begin = previous == std::string::npos ? 0 : previous + 1;
            // A base that already ends in ".." cannot be shortened, so another one is added: "../"
            // becomes "../../".
            if (folder.compare(begin, end - begin, "..") == 0 && end - begin == 2) {
                folder += "..";
                folder.push_back(sep);
            } else {
                folder.resize(begin);
            }
        } else if (segment == ".") {
            continue;
        } else if (segment.empty()) {
            // An empty segment means a leading separator, which replaces the base folder but keeps
            // its drive: "\x" on "C:\data" gives "C:\x".
            folder = std::string(1, sep);
            break;
        } else {
            // The first ordinary segment ends the folding, so a ".." further on stays in the
            // result: "a/../b" on "data" gives "data/a/../b".
            folder += segment;
            folder.push_back(sep);
            break;
        }
    }
    std::string result = drive + folder + rest;
    char other = sep == '/' ? '\\' : '/';
    for (char& c : result) {
        if (c == other)
            c = sep;
    }
    return result;
}
