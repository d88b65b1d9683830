/*
 * Turns a scene object's name into the web address its link file holds. ReadLinkFileAddress checks
 * the name, then the file's kind and size, and passes the text to ParseLinkFile, which lets
 * IsWebAddress judge the address it finds. A failure at any of these steps gives an empty string,
 * so callers have one case to test.
 */
#include "game/screens/credits/LinkFiles.h"

#include <cstdio>
#include <filesystem>

#include "framework/util/FileUtils.h"
#include "platform/system/UrlOpener.h"

namespace {

constexpr size_t kMaxNameLength = 64;
constexpr size_t kMaxAddressLength = 2048;
// A link file is a few lines; anything larger is not one.
constexpr size_t kMaxLinkFileSize = 64 * 1024;

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The prefix must be given in lower case, because only the text's letters are lowered.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != prefix[i])
            return false;
    return true;
}

std::string Trim(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    // A carriage return is taken off the end too, so files with Windows line ends parse alike.
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r'))
        --end;
    return text.substr(begin, end - begin);
}

} // namespace

bool IsLinkName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameLength)
        return false;
    // Dots and slashes are refused along with capitals, so a name cannot lead into another folder
    // or bring its own extension.
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

bool IsWebAddress(const std::string& url) {
    return url.size() <= kMaxAddressLength && Platform::isOpenableUrl(url);
}

std::string ParseLinkFile(const std::string& content) {
    bool inShortcut = true; // lines before any section header count
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos)
            end = content.size();
        const std::string line = Trim(content.substr(start, end - start));
        // For a last line without a newline this goes one past the size, which ends the loop.
        start = end + 1;
        if (!line.empty() && line.front() == '[') {
            // Each header switches reading on or off, so a URL line in some other section is
            // passed over.
            inShortcut = StartsWithNoCase(line, "[internetshortcut]");
            continue;
        }
        if (!inShortcut)
            continue;
        // The first equals sign splits the line; later ones, as in an address's query, stay in the
        // value.
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = Trim(line.substr(0, equals));
        // The length test is needed because the prefix test alone would also accept a longer key
        // such as "urlx".
        if (key.size() != 3 || !StartsWithNoCase(key, "url"))
            continue;
        const std::string value = Trim(line.substr(equals + 1));
        // The first URL line decides; a bad one is not passed over for a later one.
        return IsWebAddress(value) ? value : std::string();
    }
    return std::string();
}

std::string ReadLinkFileAddress(const std::string& objectName) {
    // The name is checked before a path is made from it.
    if (!IsLinkName(objectName))
        return std::string();
    std::error_code error;
    const std::filesystem::path native(NativePath(objectName + ".url"));
    // With the error code a missing file gives false rather than an exception; a folder of that
    // name is turned away here as well.
    if (!std::filesystem::is_regular_file(native, error))
        return std::string();
    const uintmax_t size = std::filesystem::file_size(native, error);
    if (error || size > kMaxLinkFileSize)
        return std::string();
    std::FILE* file = std::fopen(native.c_str(), "rb");
    if (file == nullptr)
        return std::string();
    std::string content(static_cast<size_t>(size), '\0');
    const size_t got = size ? std::fread(content.data(), 1, content.size(), file) : 0;
    std::fclose(file);
    // A read may return less than the measured size; cutting to what arrived keeps filler zeros
    // out of the parsing.
    content.resize(got);
    return ParseLinkFile(content);
}
