/*
 * Builds a goal record from one XML element, starting from the record's defaults and overwriting
 * what the attributes give. The fields for progress and animation are left at their defaults,
 * except the alpha of a goal that starts disabled.
 */
#include "game/level/goals/ReadLevelGoal.h"

#include <sstream>

#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/texts/TextNumbers.h"
#include "game/foundation/xml/CXmlAttribute.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/foundation/xml/XmlAttributes.h"
#include "game/world/animation/AnimationFiles.h"

namespace {

// The goal's alpha when the file hides it: enabled later without a reset, it stays invisible
// for 2.5 s while the alpha climbs to 0.
constexpr float kHiddenAlpha = -2.5f;

} // namespace

LevelGoal ReadLevelGoal(const CXmlNode& element) {
    LevelGoal goal;
    if (const CXmlAttribute* type = element.FindAttribute("type"))
        goal.type = GoalTypeFromWord(type->value);
    ReadIntAttribute(&element, "need_count", goal.needCount);
    if (goal.type != GoalType::kBuyWorkers && goal.type != GoalType::kFreeWorkers)
        if (const CXmlAttribute* name = element.FindAttribute("need_name"))
            goal.needName = name->value;
    ReadIntAttribute(&element, "need_upgrade_level", goal.needUpgradeLevel);
    // Starts at 1 so that a goal without the attribute is enabled; any value but 0 keeps it so.
    int enabled = 1;
    ReadIntAttribute(&element, "enabled", enabled);
    if (enabled == 0) {
        goal.enabled = false;
        goal.alpha = kHiddenAlpha;
    }
    if (const CXmlAttribute* ids = element.FindAttribute("enable_level_task_id")) {
        std::istringstream words(ids->value);
        std::string word;
        // The size is tested before the next word is taken, so reading stops at the limit. "3 5"
        // gives the ids 3 and 5; a word that is no number is kept as 0.
        while (static_cast<int>(goal.goalsToEnable.size()) < kMaxLevelGoals && words >> word)
            goal.goalsToEnable.push_back(AtoI(word));
    }
    if (const CXmlAttribute* dialog = element.FindAttribute("start_dialog_xml"))
        if (IsInsideDataFolder(dialog->value))
            goal.startDialog = dialog->value;
    if (const CXmlAttribute* text = element.FindAttribute("text"))
        goal.text = CTextSource::Get().GetGameText(AtoI(text->value));
    return goal;
}
