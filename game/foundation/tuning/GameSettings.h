#pragma once
// The game tuning read once at start-up from data/game_settings.xml: scalar values with
// built-in defaults and tables by section, read directly by the other subsystems.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/foundation/geometry/CVector2.h"
#include "game/foundation/tuning/CAbilitySettings.h"
#include "game/foundation/tuning/CAnimFrameSound.h"
#include "game/foundation/tuning/CBuildingSettings.h"
#include "game/foundation/tuning/CInteractionAction.h"
#include "game/foundation/tuning/CLoadScreenTip.h"
#include "game/foundation/tuning/CPersonSettings.h"
#include "game/foundation/tuning/CResourceProducerSettings.h"
#include "game/foundation/tuning/CTownBuildingSettings.h"
#include "game/foundation/tuning/CTownObjectToEnable.h"

class CXmlNode;

// Root attributes.
extern bool gShowMoreGames;
extern bool gSelectBuildingByMouseOver;
extern bool gShowSplashes;
extern CVector2 gTownButtonsTextDrawShift;
extern bool gCanEnableF5;
extern bool gCanEnableCheats;
// Seconds between two planes over the town; never below kShortestPlaneFlyPeriod once read.
extern float gPlaneFlyPeriod;
constexpr float kShortestPlaneFlyPeriod = 1.0f;
extern int gPlaneStartFlyLevel;
extern float gSilverTimeMult;
extern float gBronzeTimeMult;
extern float gWolfRadiusForWorker;
extern float gRobberRadiusForEndWalk;
extern float gRobberCoolDownTime;
extern bool gLoadAllImages;
// "persons_tail".
extern float gTailStartAlpha;
extern float gTailDecAlphaSpeed;
extern float gTailAddImageDelta;

// Sections.
extern std::map<std::string, CTownObjectToEnable> gTownObjectsToEnable;
extern std::map<std::string, CTownBuildingSettings> gTownBuildingsSettings;
extern std::vector<CLoadScreenTip> gLoadScreenTips;
extern std::map<std::string, std::vector<CAnimFrameSound>> gAnimFrameSounds;
// (building count, person count) in file order; person counts from 0 to kMostTownPersons.
extern std::vector<std::pair<int, int>> gTownPersonsCount;
constexpr int kMostTownPersons = 1000;
extern std::vector<CAbilitySettings> gAbilities;
extern std::map<std::string, int> gBuildingUpgradeLevels;
extern std::map<std::string, std::vector<CInteractionAction>> gInteractionActions;
extern std::set<std::string> gInteractionAnimNames;
// Normalised path to loop frame.
extern std::map<std::string, int> gSequenceLoopFrames;
extern std::map<std::string, CPersonSettings> gPersonSettings;
extern std::map<std::string, CResourceProducerSettings> gResourceProducersSettings;
extern std::map<std::string, CBuildingSettings> gBuildingsSettings;

// Reads the file into the values above; a missing or unusable file leaves the defaults (an
// unusable one is traced). The tables are added to, not cleared first. Text ids are looked
// up in the game texts, which must be loaded before.
void LoadGameSettings(const std::string& path = "data/game_settings.xml");
// The same from a tree already read.
void ApplyGameSettings(const CXmlNode& root);
// Every value back to its built-in default and every table empty.
void ResetGameSettings();

// A cursor name's kind: fish 0, hammer 1, hammer_2 2, money 3, pointer 4, pointer_2 5,
// research_point 6, revolver 7, shovel 8, shovel_snow 9, machete 10, ax 11; any other name
// (matched exactly) is the pointer.
int GetCursorType(const std::string& name);
