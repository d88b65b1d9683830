// The level file: its reading and the set-up once the loading screen has finished.

#include "framework/app/RubaAppBase.h"
#include "framework/fonts/ImageFont.h"
#include "framework/util/StringUtils.h"
#include "game/foundation/boards/BoardFiles.h"
#include "game/foundation/catalogues/CatalogueTables.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/texts/TextNumbers.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/foundation/tuning/ResourceAmounts.h"
#include "game/foundation/xml/CXmlAttribute.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/foundation/xml/XmlAttributes.h"
#include "game/foundation/xml/XmlTree.h"
#include "game/level/board/CGameBoard.h"
#include "game/level/effectrules/BuildingEffectRules.h"
#include "game/level/goals/ReadLevelGoal.h"
#include "game/world/animation/AnimationFiles.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/buildings/CBuildingKind.h"
#include "game/world/classify/LevelObjectTables.h"
#include "game/world/drawables/CSortedObject.h"
#include "game/world/objects/CDrawableObject.h"

namespace Ruba {

bool CGameBoard::LoadLevelXml() {
    std::unique_ptr<CXmlNode> root = LoadXmlTree(file_);
    if (!root)
        return false;
    const CXmlNode& node = *root;

    // Files the level names are taken only from inside the game's data folder.
    const std::string background = GetStringAttribute(&node, "background");
    if (!background.empty() && IsInsideDataFolder(background))
        LoadObjects(background);
    gCurrentSeason = GetStringAttribute(&node, "season");
    // The happy walks, worker counts, butterfly bounds and no-person zones.
    population_.ReadLevelFile(node);
    // Read in this order, so that a file's warnings keep their order.
    constexpr Resource kFileOrder[] = {Resource::kGold, Resource::kWood, Resource::kCoal, Resource::kFood};
    ResourceAmount stock = levelStock_.GetStock();
    for (Resource r : kFileOrder)
        ReadIntAttribute(&node, ResourceName(r), stock[r]);
    for (Resource r : kFileOrder)
        stock[r] = amounts::BoundedAmount(stock[r], file_.c_str(), ResourceName(r));
    levelStock_.SetStock(stock);
    dialogs_.ReadStartDialog(node);
    if (const CXmlNode* weather = node.FindChild("weather"))
        Weather().LoadSettings(*weather);
    if (const CXmlAttribute* time = node.FindAttribute("gold_time")) {
        clock_->SetGoldTime(AtoF(time->value), gSilverTimeMult, gBronzeTimeMult);
    }
    // Last, the goals: each is counted as it is read, over what the file has set so far.
    if (const CXmlNode* goals = node.FindChild("goals"))
        goals_.ReadGoals(*goals);
    return true;
}

void CGameBoard::OnLoaded() {
    if (!LoadLevelXml()) {
        OnLevelFileMissing();
        return;
    }
    ShiftObjectsForScreenWidth(objects_);
    for (size_t i = 0; i < objects_.size(); ++i) {
        CDrawableObject* object = objects_[i];
        object->SetCollidable(false);
        CAnimation* animation = object->GetAnimation();
        if (animation == nullptr || !NameContains(animation->GetShortName(), "water_river_"))
            continue;
        if (scripts_.HidesRiverEdge() && animation->GetShortName() == "water_river_white_edge")
            object->SetLifeTime(0.0f);
        else
            animation->SetFrame(139.0f);
    }
    gDeferActionEmitters = true;
    wayGraphs_.BuildFromScene(*this);
    structures_.MakeBuildings(objects_);
    // Each building has its place among the occupied buildings, in the order of the list.
    for (const auto& building : structures_.GetBuildingList())
        population_.AddOccupantSlot(building.get());
    structures_.RefreshPlaceLayouts();
    actions_.AddUpgradeButtons(this, GetManager());
    population_.GetWildlife().CreateButterflies();
    gDeferActionEmitters = true;
    structures_.MakeProducers(objects_);
    population_.CreateCampPersons();
    population_.CreatePersons();
    population_.GetWildlife().CreateAnimals();
    // The goals count what the level has put up, before the start script changes any of it.
    goals_.RecountGoals(-1.0f, -1.0f, false, -1);
    TieEffectsToBuildings(objects_, structures_.GetBuildingList());
    gDeferActionEmitters = false;
    CollectSortedSceneObjects();
    ApplyObjectProperties();

    // The start hint, the medals and the hint arrow live in the scene's list but are drawn by
    // the board over the world and the HUD, never in the scene's layers.
    dialogs_.MakeStartHint();
    hud_.CreateMedals();
    scripts_.RunStart();
    dialogs_.SetUpTutorials();
    state_.ReadHeroSex();
}

// A level whose file cannot be read is an error the player sees: a message, then the town.
// Nothing is counted and nothing is stored in the profile.
void CGameBoard::OnLevelFileMissing() {
    levelFileMissing_ = true;
    if (RubaAppBase* application = GetApplication())
        application->ShowMessageBox(u"The level file " + ToWide(file_) + u" could not be read.",
                                    u"Ravenmoor");
    RequestBoard(kTownFile, 0.0f);
}

void CGameBoard::CollectSortedSceneObjects() {
    overObjects_.clear();
    sortWrappers_.clear();
    for (CDrawableObject* object : objects_) {
        const std::string& name = object->GetName();
        // A name with both marks sorts with the world.
        if (NameContains(name, "_sort")) {
            object->SetHidden(true);
            sortWrappers_.push_back(std::make_unique<CSortedObject>(object));
        } else if (NameContains(name, "_over_object")) {
            object->SetHidden(true);
            overObjects_.push_back(object);
        }
    }
}

} // namespace Ruba
