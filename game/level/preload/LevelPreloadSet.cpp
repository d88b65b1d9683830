/*
 * Rebuilds the shared set of picture files for one level from two XML files: the level file, and
 * the scene file that its background attribute names. The scene supplies image paths, which are
 * matched to animals, robbers and building kinds, and each match adds a whole image group.
 */
#include "game/level/preload/LevelPreloadSet.h"

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "game/foundation/catalogues/CatalogueTables.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/foundation/xml/XmlAttributes.h"
#include "game/foundation/xml/XmlTree.h"
#include "game/world/animation/AnimationFiles.h"
#include "game/world/buildings/CBuildingKind.h"
#include "game/world/classify/LevelObjectTables.h"

namespace {

void AddGroup(std::set<std::string>& set, const std::string& group) {
    // A group name missing from the table adds nothing, and pictures shared by several groups are
    // kept once because the target is a set.
    auto found = gImageGroups.find(group);
    if (found != gImageGroups.end())
        set.insert(found->second.begin(), found->second.end());
}

} // namespace

void FillLevelPreloadSet(const std::string& levelFile, bool withMainHero) {
    std::unique_ptr<CXmlNode> root = LoadXmlTree(levelFile);
    if (!root)
        return;
    std::vector<std::string> images;
    const std::string background = GetStringAttribute(root.get(), "background");
    if (!background.empty() && IsInsideDataFolder(background)) {
        // An unreadable scene only leaves the image list empty; the animation files and person
        // groups are still added below.
        if (std::unique_ptr<CXmlNode> scene = LoadXmlTree(background)) {
            for (int i = 0; i < scene->GetChildCount(); ++i) {
                const CXmlNode* child = scene->GetChild(i);
                if (child->name == "Object")
                    images.push_back(GetStringAttribute(child, "image"));
            }
        }
    }
    // Cleared only once the level file has loaded, so the early return above keeps the previous
    // contents.
    gLevelPreloadSet.clear();
    gLevelPreloadSet.insert(gAnimationFileSet.begin(), gAnimationFileSet.end());
    AddGroup(gLevelPreloadSet, "worker");
    if (withMainHero)
        AddGroup(gLevelPreloadSet, "main_person");
    const auto any = [&](const char* part) {
        return std::any_of(images.begin(), images.end(),
                           [&](const std::string& image) { return NameContains(image, part); });
    };
    if (any("/bear"))
        AddGroup(gLevelPreloadSet, "bear");
    if (any("/robber"))
        AddGroup(gLevelPreloadSet, "robber");
    if (any("/wolf"))
        AddGroup(gLevelPreloadSet, "wolf");
    for (const std::string& image : images) {
        std::string type;
        std::string state;
        if (!ClassifyBuildingImage(image, type, state))
            continue;
        AddGroup(gLevelPreloadSet, type);
        // A kind with null personPictures brings no persons, so only its own group is added.
        if (const char* persons = CBuildingKind::Of(type).personPictures)
            AddGroup(gLevelPreloadSet, persons);
    }
}
