/*
 * Keeps the groups of numbered sounds, read from and written to one XML file or rebuilt from a
 * folder scan. ScanSounds passes on each .ogg name it meets, and CollectSoundFrames takes up only
 * those ending in _0000, probing for the following numbers itself, so the order of the walk does
 * not matter.
 */
#include "game/foundation/catalogues/SoundGroupCatalogue.h"

#include <vector>

#include "engine/resource/ZResource.h"
#include "framework/util/FileUtils.h"
#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"
#include "game/foundation/catalogues/CFolderWalk.h"
#include "game/foundation/catalogues/CatalogueTables.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/foundation/xml/XmlTree.h"

namespace {

const char kSoundGroupsFile[] = "sound_groups.xml";
// The numbers have four digits.
constexpr int kMaxSoundFrame = 9999;

} // namespace

bool ReadSoundGroups() {
    std::unique_ptr<CXmlNode> root = LoadXmlTree(kSoundGroupsFile);
    if (!root)
        return false;
    for (const auto& child : root->children) {
        std::string name;
        std::vector<std::string> members;
        // The attribute called "name" gives the group's key; the others are members, kept in file
        // order whatever they are called.
        for (const auto& attribute : child->attributes) {
            if (attribute->name == "name")
                name = attribute->value;
            else
                members.push_back(attribute->value);
        }
        gSoundGroups[name] = std::move(members);
    }
    return true;
}

bool WriteSoundGroups() {
    CXmlNode root("root");
    for (const auto& [name, members] : gSoundGroups) {
        CXmlNode* group = root.AddChild("sound_group");
        group->AddAttribute("name", name);
        int index = 0;
        // The sound_ prefix keeps member attributes apart from "name", which the reader relies on.
        for (const std::string& member : members)
            group->AddAttribute(FormatString("sound_%i", index++), member);
    }
    return SaveXmlTree(kSoundGroupsFile, &root);
}

void ScanSounds(const std::string& folder) {
    CFolderWalk walk;
    walk.Walk(folder, [](const std::string& at, const CFolderEntry& entry) {
        if (!entry.isFolder && entry.name.find(".ogg") != std::string::npos)
            CollectSoundFrames(at + "/" + ExtractFileName(entry.name, true));
        return CFolderWalk::Step::kGoOn;
    });
}

void CollectSoundFrames(const std::string& name) {
    const std::string suffix = "_0000";
    // The length test must come first, as subtracting the suffix size from a shorter name would
    // wrap around.
    if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return;
    const std::string base = name.substr(0, name.size() - suffix.size());
    std::vector<std::string> members{name};
    // Starts at 1 because the name itself is number 0. With shot_0001.ogg and shot_0002.ogg
    // present but no shot_0003.ogg, the group has three members, and a later shot_0004.ogg is not
    // looked for.
    for (int i = 1; i <= kMaxSoundFrame; ++i) {
        const std::string next = base + FormatString("_%.4i.ogg", i);
        if (!FileExists(next) && !ResourceExists(next))
            break;
        members.push_back(next);
    }
    // A lone _0000 file has nothing to choose between and makes no group.
    if (members.size() > 1)
        gSoundGroups[name] = std::move(members);
}

// Only the success of the lookup counts; the details filled into info are dropped.
bool ResourceExists(const std::string& path) {
    ZResourceInfo info;
    return ZResource::stat(path.c_str(), info);
}
