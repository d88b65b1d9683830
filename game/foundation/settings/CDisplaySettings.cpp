/*
 * Reads the display and sound settings from the attributes of an XML root and writes them back.
 * Reading checks each attribute by itself, so one bad value does not spoil the others. Some
 * settings stay empty when absent or malformed, which leaves the choice to the caller, while
 * volumes and custom cursors get a default here.
 */
#include "game/foundation/settings/CDisplaySettings.h"

#include <cstdlib>
#include <memory>

#include "framework/util/Debug.h"
#include "framework/util/FileUtils.h"
#include "framework/util/StringUtils.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/foundation/xml/XmlTree.h"

namespace {

// A whole decimal number (an optional sign, then digits only) within int.
std::optional<int> StrictInt(const CXmlNode* root, const char* name) {
    const CXmlAttribute* attribute = root->FindAttribute(name);
    if (attribute == nullptr)
        return std::nullopt;
    const std::string& text = attribute->value;
    size_t digits = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    // Refuses a lone sign or an empty text, and caps the length at 12 characters so that strtoll
    // cannot overflow before the range test.
    if (digits >= text.size() || text.size() > 12)
        return std::nullopt;
    for (size_t i = digits; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value < -2147483647LL || value > 2147483647LL)
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<bool> StrictFlag(const CXmlNode* root, const char* name) {
    const std::optional<int> value = StrictInt(root, name);
    if (!value)
        return std::nullopt;
    // Any number but 0 counts as on, so "2" reads as true; absent or malformed text stays distinct
    // from off.
    return *value != 0;
}

int Volume(const CXmlNode* root, const char* name, int fallback) {
    const std::optional<int> value = StrictInt(root, name);
    // An absent volume falls back silently, while one that is present but unusable, such as "abc"
    // or "101", is traced as well.
    if (root->FindAttribute(name) == nullptr)
        return fallback;
    if (!value || *value < 0 || *value > 100) {
        DebugTrace("Settings: %s \"%s\" is not a volume of 0 to 100; using %i", name,
                   root->FindAttribute(name)->value.c_str(), fallback);
        return fallback;
    }
    return *value;
}

} // namespace

CDisplaySettings::Read CDisplaySettings::ReadTree(const CXmlNode* root) {
    Read read;
    // fileRead is set only past this point, so a file that gave no tree can be told from one that
    // merely lacks attributes.
    if (root == nullptr)
        return read;
    read.fileRead = true;
    read.windowed = StrictFlag(root, "IsWindowed");
    read.musicVolume = Volume(root, "MusicVolume", kDefaultMusicVolume);
    read.sfxVolume = Volume(root, "SfxVolume", kDefaultSfxVolume);
    read.waitForVSync = StrictFlag(root, "WaitForVSync");
    read.muted = StrictFlag(root, "Muted");
    read.customCursors = StrictFlag(root, "EnableCustomCursors").value_or(false);
    return read;
}

CDisplaySettings::Read CDisplaySettings::ReadFile(const std::u16string& path) {
    if (path.empty())
        return Read();
    std::unique_ptr<CXmlNode> root = LoadXmlTreeW(path);
    return ReadTree(root.get());
}

std::unique_ptr<CXmlNode> CDisplaySettings::BuildTree(const Values& values) {
    // Attribute names must match those in ReadTree. Volumes are written as given; the range of 0
    // to 100 is checked on reading.
    auto root = std::make_unique<CXmlNode>("root");
    root->AddAttribute("IsWindowed", FormatString("%i", values.windowed ? 1 : 0));
    root->AddAttribute("MusicVolume", FormatString("%i", values.musicVolume));
    root->AddAttribute("SfxVolume", FormatString("%i", values.sfxVolume));
    root->AddAttribute("Muted", FormatString("%i", values.muted ? 1 : 0));
    root->AddAttribute("WaitForVSync", FormatString("%i", values.waitForVSync ? 1 : 0));
    root->AddAttribute("EnableCustomCursors", FormatString("%i", values.customCursors ? 1 : 0));
    return root;
}

bool CDisplaySettings::WriteFile(const std::u16string& path, const Values& values) {
    if (path.empty())
        return false;
    const size_t slash = path.find_last_of(u"/\\");
    // Folders are made only for a file that does not exist yet: "a/b/c.xml" asks for "a/b", and a
    // bare file name for none.
    if (slash != std::u16string::npos && !FileExistsWide(path))
        CreateFolderTree(path.substr(0, slash));
    std::unique_ptr<CXmlNode> root = BuildTree(values);
    return SaveXmlTreeW(path, root.get());
}
