// Reading data/game_settings.xml into the tuning values and tables.
#include "framework/util/Debug.h"
#include "framework/util/StringUtils.h"
#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/texts/TextNumbers.h"
#include "game/foundation/texts/TextSplitting.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/foundation/tuning/ResourceAmount.h"
#include "game/foundation/tuning/ResourceAmounts.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/foundation/xml/XmlAttributes.h"
#include "game/foundation/xml/XmlTree.h"

namespace {

// One action lists at most this many frame numbers; the rest are ignored.
constexpr size_t kMaxActionFrames = 4096;

// The file being read, for the traces of values that are brought within their bounds.
std::string& SettingsFileName() {
    // Kept between calls: LoadGameSettings stores its path here through the returned reference. A
    // tree handed straight to ApplyGameSettings is traced under the last path loaded, or under
    // this default if there was none.
    static std::string name = "data/game_settings.xml";
    return name;
}

// Each reader changes its output only when the attribute is present.
const CXmlAttribute* Attr(const CXmlNode* node, const char* key) {
    // Null when the node has no such attribute; the readers below rely on that to leave a default
    // alone.
    return node->FindAttribute(key);
}

// An attribute that is present but empty still replaces the default with an empty string; only a
// missing one keeps it.
void ReadString(const CXmlNode* node, const char* key, std::string& out) {
    if (const CXmlAttribute* a = Attr(node, key))
        out = a->value;
}

// A stock or yield: bounded as amounts are.
void ReadAmount(const CXmlNode* node, const char* key, int& out) {
    // Leaving early keeps a default from being bounded, and from being traced as if the file had
    // given it.
    if (Attr(node, key) == nullptr)
        return;
    ReadIntAttribute(node, key, out);
    // The bound works on the value just read: 2000000 becomes 1000000 and -2000000 becomes
    // -1000000, each with a trace naming the file and key.
    out = amounts::BoundedAmount(out, SettingsFileName().c_str(), key);
}

// A price: bounded as prices are.
void ReadPrice(const CXmlNode* node, const char* key, int& out) {
    if (Attr(node, key) == nullptr)
        return;
    ReadIntAttribute(node, key, out);
    // Unlike an amount, a price has 0 as its lower end, so -5 is read as 0 and traced.
    out = amounts::BoundedPrice(out, SettingsFileName().c_str(), key);
}

// A count of things the level makes or waits for, within [low, high].
void ReadCount(const CXmlNode* node, const char* key, int& out, int low, int high) {
    // The caller's default may lie outside [low, high]; it is bounded only if the file names the
    // key.
    if (Attr(node, key) == nullptr)
        return;
    ReadIntAttribute(node, key, out);
    out = amounts::Bounded(out, low, high, SettingsFileName().c_str(), key);
}

void ReadFloat(const CXmlNode* node, const char* key, float& out) {
    if (const CXmlAttribute* a = Attr(node, key))
        out = AtoF(a->value);
}

// The text is read as a number and anything but 0 is true, so "1" and "2" both switch the flag on.
void ReadFlag(const CXmlNode* node, const char* key, bool& out) {
    if (const CXmlAttribute* a = Attr(node, key))
        out = AtoI(a->value) != 0;
}

std::u16string GameText(int id) {
    return CTextSource::Get().GetGameText(id);
}

// The attribute holds a text id, not the text. The lookup happens here and the result is stored as
// a string, so texts loaded later don't reach settings already read.
void ReadTextId(const CXmlNode* node, const char* key, std::u16string& out) {
    if (const CXmlAttribute* a = Attr(node, key))
        out = GameText(AtoI(a->value));
}

// Two blank-separated words, or nothing changes.
bool ReadWords2(const CXmlNode* node, const char* key, std::string& first, std::string& second) {
    const CXmlAttribute* a = Attr(node, key);
    if (!a)
        return false;
    std::vector<std::string> words;
    SplitBySpaces(a->value, words);
    // Both outputs are written together or not at all; one word or three leave the caller's
    // defaults whole instead of half replaced.
    if (words.size() != 2)
        return false;
    first = words[0];
    second = words[1];
    return true;
}

// "12 -30" gives (12, -30), while "12" alone leaves both coordinates at their defaults.
void ReadPair(const CXmlNode* node, const char* key, CVector2& out) {
    std::string x, y;
    if (ReadWords2(node, key, x, y))
        out = CVector2(AtoF(x), AtoF(y));
}

// A name GetCursorType doesn't know still counts as given: it sets the pointer, 4, and doesn't
// keep the default. A town building with a misspelt cursor therefore loses its default of 2.
void ReadCursor(const CXmlNode* node, const char* key, int& out) {
    if (const CXmlAttribute* a = Attr(node, key))
        out = GetCursorType(a->value);
}

void ReadTownObjects(const CXmlNode* section) {
    for (const auto& child : section->children) {
        // A new object for each child, so a count given for one doesn't carry over to the next
        // that has none.
        CTownObjectToEnable object;
        object.name = child->name;
        ReadIntAttribute(child.get(), "building_count_to_enable", object.buildingCountToEnable);
        // The whole entry is assigned, so of two children with the same name the later one wins.
        gTownObjectsToEnable[child->name] = object;
    }
}

void ReadTownBuildings(const CXmlNode* section) {
    for (const auto& child : section->children) {
        const CXmlNode* n = child.get();
        // Starts from the struct's defaults for each building; the readers below then overwrite
        // only what the child states.
        CTownBuildingSettings s;
        s.name = n->name;
        ReadString(n, "build_interaction_name", s.buildInteractionName);
        ReadIntAttribute(n, "available_after_level_id", s.availableAfterLevelId);
        ReadIntAttribute(n, "can_be_upgraded_after_level_id", s.canBeUpgradedAfterLevelId);
        ReadIntAttribute(n, "can_be_upgraded_to_level_2_after_level_id", s.canBeUpgradedToLevel2AfterLevelId);
        ReadIntAttribute(n, "upgrade_cost", s.upgradeCost);
        ReadIntAttribute(n, "upgrade_cost_2", s.upgradeCost2);
        ReadIntAttribute(n, "cost", s.cost);
        ReadFlag(n, "obstacle", s.obstacle);
        ReadTextId(n, "draw_name", s.drawName);
        ReadCursor(n, "not_builded_cursor_type", s.notBuildedCursorType);
        ReadFloat(n, "build_time", s.buildTime);
        // Replaces an earlier building of the same name completely. Attributes that only the
        // earlier one had fall back to their defaults, they are not merged.
        gTownBuildingsSettings[n->name] = s;
    }
}

void ReadLoadScreenTips(const CXmlNode* section) {
    for (const auto& child : section->children) {
        const CXmlNode* n = child.get();
        CLoadScreenTip tip;
        // The id is kept beside the text it was resolved to; a tip without this attribute keeps
        // the defaults for both.
        if (const CXmlAttribute* text = Attr(n, "text")) {
            tip.textId = AtoI(text->value);
            tip.text = GameText(tip.textId);
        }
        // The two level keys exclude each other: when a tip has both, available_level_id wins and
        // force_level_id is not read.
        if (Attr(n, "available_level_id"))
            ReadIntAttribute(n, "available_level_id", tip.availableLevelId);
        else
            ReadIntAttribute(n, "force_level_id", tip.forceLevelId);
        ReadString(n, "image", tip.image);
        gLoadScreenTips.push_back(tip);
    }
}

void ReadAnimFrameSounds(const CXmlNode* section) {
    for (const auto& child : section->children) {
        std::string anim;
        CAnimFrameSound sound;
        ReadString(child.get(), "anim", anim);
        ReadString(child.get(), "sound", sound.sound);
        ReadIntAttribute(child.get(), "frame", sound.frame);
        // One animation can have several sounds, even on the same frame; they stay in file order.
        // An entry without "anim" is filed under the empty name.
        gAnimFrameSounds[anim].push_back(sound);
    }
}

void ReadTownPersonsCount(const CXmlNode* section) {
    // The pairs sit in the attributes' values, and the attributes' names are not used: a value of
    // "3 12" means building count 3, person count 12.
    for (const auto& attribute : section->attributes) {
        std::vector<std::string> words;
        SplitBySpaces(attribute->value, words);
        // A value that isn't exactly two words is passed over and the remaining pairs are still
        // read.
        if (words.size() != 2)
            continue;
        // Every inhabitant is made, updated and drawn on every visit: a count far above any
        // town's is brought down to the most the town makes.
        int persons = AtoI(words[1]);
        // Only the person count is bounded: -4 becomes 0 and 5000 becomes 1000, while the building
        // count is stored as written.
        if (persons < 0 || persons > kMostTownPersons) {
            const int bounded = persons < 0 ? 0 : kMostTownPersons;
            DebugTrace("Game: town_persons_count in %s asks for %d inhabitants; %d are made, WARNING",
                       SettingsFileName().c_str(), persons, bounded);
            persons = bounded;
        }
        // Appended unsorted, so the order of the pairs is the order of the file.
        gTownPersonsCount.emplace_back(AtoI(words[0]), persons);
    }
}

void ReadPlaneFlyPeriod(const CXmlNode* root) {
    // Kept as the fallback for a value that is not a number; after LoadGameSettings has reset the
    // tuning it is the default of 50.
    const float before = gPlaneFlyPeriod;
    ReadFloat(root, "plane_fly_period", gPlaneFlyPeriod);
    // Written as "long enough, so done" because a NaN fails every such comparison and must go on
    // to the correction below. There, comparing the period with itself is false only for NaN: 0.2
    // becomes the shortest period, 1, while NaN goes back to the value from before.
    if (gPlaneFlyPeriod >= kShortestPlaneFlyPeriod)
        return;
    // A period of nothing would start a plane, with its looped sound, in every update.
    const float bounded = gPlaneFlyPeriod == gPlaneFlyPeriod ? kShortestPlaneFlyPeriod : before;
    // Traced before the assignment, while the global still holds the rejected value.
    DebugTrace("Game: plane_fly_period in %s is %g s; %g s is used, WARNING", SettingsFileName().c_str(),
               static_cast<double>(gPlaneFlyPeriod), static_cast<double>(bounded));
    gPlaneFlyPeriod = bounded;
}

void ReadPersonsTail(const CXmlNode* section) {
    ReadFloat(section, "tail_start_alpha", gTailStartAlpha);
    // The start alpha is held to 0 to 1, so 1.5 becomes 1 and -0.5 becomes 0. The check runs on
    // the global itself, whether or not the attribute was present.
    if (gTailStartAlpha > 1.0f)
        gTailStartAlpha = 1.0f;
    if (gTailStartAlpha < 0.0f)
        gTailStartAlpha = 0.0f;
    ReadFloat(section, "tail_dec_alpha_speed", gTailDecAlphaSpeed);
    ReadFloat(section, "tail_add_image_delta", gTailAddImageDelta);
}

void ReadAbilities(const CXmlNode* section) {
    for (const auto& child : section->children) {
        const CXmlNode* n = child.get();
        CAbilitySettings ability;
        ability.name = n->name;
        ReadIntAttribute(n, "available_level", ability.availableLevel);
        ReadFloat(n, "charge_time", ability.chargeTime);
        ReadFloat(n, "work_time", ability.workTime);
        ReadFloat(n, "max_mult_value", ability.maxMultValue);
        // Taken before the push, so it equals the ability's position in gAbilities: the first gets
        // 0, the second 1. Sorting the table or removing from it would break that match.
        ability.index = static_cast<int>(gAbilities.size());
        gAbilities.push_back(ability);
    }
}

// Each attribute is one entry, its name the key and its value the level; a key already in the
// table is overwritten.
void ReadUpgradeLevels(const CXmlNode* section) {
    for (const auto& attribute : section->attributes)
        gBuildingUpgradeLevels[attribute->name] = AtoI(attribute->value);
}

void ReadInteractionActions(const CXmlNode* section) {
    for (const auto& group : section->children) {
        // Looking the group up creates its list, so a group without children still gets an empty
        // entry. Groups with the same name share one list, and the later one's actions follow the
        // earlier one's.
        std::vector<CInteractionAction>& actions = gInteractionActions[group->name];
        for (const auto& child : group->children) {
            const CXmlNode* n = child.get();
            CInteractionAction action;
            ReadString(n, "action_name", action.actionName);
            ReadString(n, "anim_name", action.animName);
            ReadString(n, "action_param", action.actionParam);
            ReadString(n, "action_param_2", action.actionParam2);
            // Tests the attribute, not the string, so only names the file states enter the set.
            // The name goes in even if the action has no frames and adds nothing to the list.
            if (Attr(n, "anim_name"))
                gInteractionAnimNames.insert(action.animName);
            // Stays empty without a "frame" attribute, and then the loop below adds no action at
            // all.
            std::vector<int> frames;
            if (const CXmlAttribute* frame = Attr(n, "frame"))
                SplitToInts(frame->value, frames);
            if (frames.size() > kMaxActionFrames) {
                DebugTrace("Game: interaction action of %s lists %zu frames; the first %zu are used, WARNING",
                           group->name.c_str(), frames.size(), kMaxActionFrames);
                // Cut before the copying below, since each number costs a full action with its
                // strings.
                frames.resize(kMaxActionFrames);
            }
            // One action per frame number, alike in all but the frame: frames 3 and 7 give two
            // entries, in the order listed.
            for (int number : frames) {
                action.frame = number;
                actions.push_back(action);
            }
        }
    }
}

void ReadSequenceLoopFrames(const CXmlNode* section) {
    for (const auto& child : section->children) {
        std::string fileName;
        // An entry that names a file but no frame is stored with loop frame 0.
        int loopFrame = 0;
        ReadString(child.get(), "file_name", fileName);
        ReadIntAttribute(child.get(), "loop_frame", loopFrame);
        // The key is the normalised path, so a lookup has to pass its path through NormalizePath
        // too, or differing spellings of one file won't meet.
        gSequenceLoopFrames[NormalizePath(fileName)] = loopFrame;
    }
}

void ReadPersonSettings(const CXmlNode* section) {
    for (const auto& child : section->children) {
        const CXmlNode* n = child.get();
        CPersonSettings s;
        ReadFloat(n, "walk_speed", s.walkSpeed);
        // Running defaults to the person's own walking speed, so this has to stand between the two
        // reads: walk_speed 40 without run_speed gives 40 for both. Moved above the first read it
        // would copy the struct's default, and below the second it would wipe out the file's
        // run_speed.
        s.runSpeed = s.walkSpeed;
        ReadFloat(n, "run_speed", s.runSpeed);
        ReadFloat(n, "frame_rate", s.frameRate);
        ReadFloat(n, "stay_time", s.stayTime);
        ReadFloat(n, "draw_scale", s.drawScale);
        ReadFloat(n, "interaction_wth_hero_time", s.interactionWithHeroTime);
        ReadIntAttribute(n, "draw_shift_y", s.drawShiftY);
        ReadPair(n, "progress_panel_shift", s.progressPanelShift);
        ReadPair(n, "attention_icon_add_shift", s.attentionIconAddShift);
        ReadTextId(n, "draw_name", s.drawName);
        gPersonSettings[n->name] = s;
    }
}

void ReadResourceProducers(const CXmlNode* section) {
    for (const auto& child : section->children) {
        const CXmlNode* n = child.get();
        CResourceProducerSettings s;
        ReadFloat(n, "interaction_time", s.interactionTime);
        ReadFloat(n, "charge_time", s.chargeTime);
        ReadString(n, "resource_name", s.resourceName);
        // Goes through the bounded reader because it is a yield; one beyond a million either way
        // is brought back and traced.
        ReadAmount(n, "resource_count", s.resourceCount);
        ReadIntAttribute(n, "spawn_resource_batch_count", s.spawnResourceBatchCount);
        ReadString(n, "interaction_anim_name", s.interactionAnimName);
        ReadTextId(n, "draw_name", s.drawName);
        ReadIntAttribute(n, "charge_after_n_usings", s.chargeAfterNUsings);
        ReadFlag(n, "can_be_robber_target", s.canBeRobberTarget);
        ReadPair(n, "spawn_resource_shift", s.spawnResourceShift);
        ReadCursor(n, "cursor_type", s.cursorType);
        // As with the other tables keyed by name, a repeated producer replaces the earlier one
        // whole.
        gResourceProducersSettings[n->name] = s;
    }
}

// Fills the list of the building being read, one action per child in file order; actions already
// in the list stay.
void ReadBuildingActions(const CXmlNode* section, std::vector<CBuildingAction>& actions) {
    for (const auto& child : section->children) {
        const CXmlNode* n = child.get();
        CBuildingAction action;
        std::string name;
        ReadString(n, "name", name);
        // The name itself is not kept, only the type it maps to. Without a "name" attribute the
        // lookup gets an empty string.
        action.type = GetBuildingActionType(name);
        // Read in this order, so that a file's warnings keep their order.
        for (Resource r : {Resource::kGold, Resource::kWood, Resource::kCoal, Resource::kFood})
            ReadPrice(n, (std::string(ResourceName(r)) + "_cost").c_str(), action.cost[r]);
        ReadString(n, "produce_name", action.produceName);
        ReadAmount(n, "produce_count", action.produceCount);
        ReadIntAttribute(n, "spawn_resource_batch_count", action.spawnResourceBatchCount);
        actions.push_back(action);
    }
}

void ReadBuildings(const CXmlNode* section) {
    for (const auto& child : section->children) {
        const CXmlNode* n = child.get();
        // Built up locally and put into the table only at the end of the loop, after its action
        // buttons have been read into it.
        CBuildingSettings s;
        ReadString(n, "build_interaction_name", s.buildInteractionName);
        ReadString(n, "interaction_name", s.interactionName);
        ReadFlag(n, "draw_produce_info", s.drawProduceInfo);
        ReadPair(n, "produce_progress_draw_shift", s.produceProgressDrawShift);
        ReadPair(n, "build_progress_draw_shift", s.buildProgressDrawShift);
        ReadString(n, "selection_sound", s.selectionSound);
        ReadString(n, "start_work_sound", s.startWorkSound);
        ReadString(n, "was_builded_sound", s.wasBuildedSound);
        ReadString(n, "empty_sound", s.emptySound);
        ReadFloat(n, "build_time", s.buildTime);
        ReadFloat(n, "upgrade_time", s.upgradeTime);
        ReadFloat(n, "repair_time", s.repairTime);
        ReadFlag(n, "applay_build_time_to_build_anim", s.applayBuildTimeToBuildAnim);
        ReadFlag(n, "long_time_building_procces", s.longTimeBuildingProcces);
        ReadFloat(n, "long_time_building_aliquot_val", s.longTimeBuildingAliquotVal);
        ReadIntAttribute(n, "build_count_to_build", s.buildCountToBuild);
        ReadCursor(n, "cursor_type", s.cursorType);
        ReadCursor(n, "not_builded_cursor_type", s.notBuildedCursorType);
        ReadFlag(n, "draw_builded_board_over_mouse", s.drawBuildedBoardOverMouse);
        // Held between 0 and the most workers a building may have, so 250 is read as 100 and
        // traced.
        ReadCount(n, "workers_to_build_count", s.workersToBuildCount, 0, amounts::kMaxWorkersPerBuilding);
        ReadString(n, "level_goal_name", s.levelGoalName);
        // The keys are made from the resource's name: for gold, gold_build_cost, gold_upgrade_cost
        // and gold_repair_cost. A resource added to kResources would be read here with no further
        // change, but the action costs above list theirs by hand.
        for (Resource r : kResources) {
            const std::string name = ResourceName(r);
            ReadPrice(n, (name + "_build_cost").c_str(), s.buildCost[r]);
            ReadPrice(n, (name + "_upgrade_cost").c_str(), s.upgradeCost[r]);
            ReadPrice(n, (name + "_repair_cost").c_str(), s.repairCost[r]);
        }
        ReadPair(n, "spawn_resource_shift", s.spawnResourceShift);
        ReadTextId(n, "draw_name", s.drawName);
        ReadTextId(n, "broken_draw_name", s.brokenDrawName);
        // The default is a text id, which can only be looked up once the texts are loaded, so it
        // is resolved here and not in the struct. The test for the attribute avoids that lookup
        // when the file names its own text.
        if (Attr(n, "build_action_string"))
            ReadTextId(n, "build_action_string", s.buildActionString);
        else
            s.buildActionString = GameText(CBuildingSettings::kDefaultBuildActionText);
        // The lower end is -1, not 0, so a -1 in the file is kept as written; -3 is read as -1 and
        // traced.
        ReadCount(n, "spawn_resource_count_before_empty", s.spawnResourceCountBeforeEmpty, -1,
                  amounts::kMaxFileAmount);
        ReadFlag(n, "can_be_robber_target", s.canBeRobberTarget);
        ReadFlag(n, "draw_res_count_when_produce", s.drawResCountWhenProduce);
        ReadString(n, "resource_concentrate_name", s.resourceConcentrateName);
        ReadAmount(n, "resource_concentrate_count", s.resourceConcentrateCount);
        ReadFloat(n, "produce_time", s.produceTime);
        ReadIntAttribute(n, "spawn_resource_batch_count", s.spawnResourceBatchCount);
        ReadString(n, "resource_name", s.resourceName);
        ReadString(n, "resource_name_2", s.resourceName2);
        ReadAmount(n, "resource_count", s.resourceCount);
        ReadAmount(n, "resource_count_2", s.resourceCount2);
        ReadFlag(n, "interactipable", s.interactipable);
        ReadFlag(n, "applay_force_interaction_dir_on_build_interaction",
                 s.applayForceInteractionDirOnBuildInteraction);
        ReadFlag(n, "can_be_selected_when_builded", s.canBeSelectedWhenBuilded);
        ReadFlag(n, "worker_placed_inside", s.workerPlacedInside);
        ReadFlag(n, "obstacle", s.obstacle);
        std::string resource, count;
        // Name and count share one attribute, as in "wood 30", so ReadAmount can't be used and the
        // count is bounded by hand. With any other number of words both defaults stay.
        if (ReadWords2(n, "spawn_resource_when_builded", resource, count)) {
            s.spawnResourceWhenBuildedName = resource;
            s.spawnResourceWhenBuildedCount = amounts::BoundedAmount(AtoI(count), SettingsFileName().c_str(),
                                                                     "spawn_resource_when_builded");
        }
        // Has to come before the assignment below, which copies the settings into the table;
        // buttons read afterwards would not reach it.
        if (const CXmlNode* buttons = n->FindChild("action_buttons"))
            ReadBuildingActions(buttons, s.actionButtons);
        gBuildingsSettings[n->name] = s;
    }
}

// A section the file doesn't have leaves its table or values as they are. The reader can therefore
// take its node as non-null.
template <class Reader> void ReadSection(const CXmlNode* root, const char* name, Reader reader) {
    if (const CXmlNode* section = root->FindChild(name))
        reader(section);
}

} // namespace

// Resets, reads the tree, then applies it. The path is not checked here; a file that gives no tree
// ends in the defaults and a trace, not in an error for the caller.
void LoadGameSettings(const std::string& path) {
    // The file says everything: lists it adds to start empty, even when an earlier start in the
    // same process (a test, a benchmark) filled them.
    ResetGameSettings();
    // Set before anything is read, so the traces for out-of-range values name this file and not
    // the one before it.
    SettingsFileName() = path;
    std::unique_ptr<CXmlNode> root = LoadXmlTree(path);
    // The reset has already run, so returning here leaves plain defaults and empty tables, with
    // nothing of an earlier load.
    if (!root) {
        DebugTrace("Game: no game tuning in %s; built-in defaults are used", path.c_str());
        return;
    }
    ApplyGameSettings(*root);
}

// Doesn't reset anything: values the tree leaves out stay as they are, and lists such as the tips,
// abilities and actions grow by what it holds. Applying the same tree twice would double them, so
// call ResetGameSettings first for a fresh start.
void ApplyGameSettings(const CXmlNode& root) {
    const CXmlNode* r = &root;
    ReadFlag(r, "show_more_games", gShowMoreGames);
    ReadFlag(r, "select_building_by_mouse_over", gSelectBuildingByMouseOver);
    ReadFlag(r, "show_splashes", gShowSplashes);
    ReadPair(r, "town_buttons_text_draw_shift", gTownButtonsTextDrawShift);
    ReadFlag(r, "can_enable_f5", gCanEnableF5);
    ReadFlag(r, "can_enable_cheats", gCanEnableCheats);
    // Has its own reader because the shortest period must hold for the global once this returns.
    ReadPlaneFlyPeriod(r);
    ReadIntAttribute(r, "plane_start_fly_level", gPlaneStartFlyLevel);
    ReadFloat(r, "silver_time_mult", gSilverTimeMult);
    ReadFloat(r, "bronze_time_mult", gBronzeTimeMult);

    // No section reader looks at what another section filled, so the order of these calls decides
    // only the order of the traces.
    ReadSection(r, "town_objects_to_enable", ReadTownObjects);
    ReadSection(r, "town_buildings", ReadTownBuildings);
    ReadSection(r, "load_screen_tips", ReadLoadScreenTips);
    ReadSection(r, "anim_frame_sounds", ReadAnimFrameSounds);
    ReadSection(r, "town_persons_count", ReadTownPersonsCount);
    // The one section here that sets scalars and not a table, so applying it again overwrites and
    // doesn't add.
    ReadSection(r, "persons_tail", ReadPersonsTail);

    ReadFloat(r, "wolf_radius_for_worker", gWolfRadiusForWorker);
    ReadFloat(r, "robber_radius_for_end_walk", gRobberRadiusForEndWalk);
    ReadFloat(r, "robber_cool_down_time", gRobberCoolDownTime);
    ReadFlag(r, "load_all_images", gLoadAllImages);

    ReadSection(r, "abilities", ReadAbilities);
    ReadSection(r, "building_upgrade_levels", ReadUpgradeLevels);
    ReadSection(r, "interaction_actions", ReadInteractionActions);
    ReadSection(r, "sequence_loop_frames", ReadSequenceLoopFrames);
    ReadSection(r, "person_settings", ReadPersonSettings);
    ReadSection(r, "resource_producers_settings", ReadResourceProducers);
    ReadSection(r, "buildings_settings", ReadBuildings);
}
