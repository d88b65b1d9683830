/*
 * Defines the tuning globals with their built-in defaults, puts them back to those defaults on
 * request, and turns cursor names into numbers. The values and tables are plain shared state:
 * LoadGameSettings resets them first, then fills them from the file. The cursor lookup touches
 * none of them, so the loader can call it at any point.
 */
#include "game/foundation/tuning/GameSettings.h"

bool gShowMoreGames = false;
bool gSelectBuildingByMouseOver = false;
bool gShowSplashes = true;
CVector2 gTownButtonsTextDrawShift(0.0f, 0.0f);
bool gCanEnableF5 = false;
bool gCanEnableCheats = false;
float gPlaneFlyPeriod = 50.0f;
int gPlaneStartFlyLevel = 7;
float gSilverTimeMult = 1.3f;
float gBronzeTimeMult = 1.6f;
float gWolfRadiusForWorker = 100.0f;
float gRobberRadiusForEndWalk = 70.0f;
float gRobberCoolDownTime = 50.0f;
bool gLoadAllImages = true;
float gTailStartAlpha = 1.0f;
float gTailDecAlphaSpeed = 1.0f;
float gTailAddImageDelta = 0.05f;

std::map<std::string, CTownObjectToEnable> gTownObjectsToEnable;
std::map<std::string, CTownBuildingSettings> gTownBuildingsSettings;
std::vector<CLoadScreenTip> gLoadScreenTips;
std::map<std::string, std::vector<CAnimFrameSound>> gAnimFrameSounds;
std::vector<std::pair<int, int>> gTownPersonsCount;
std::vector<CAbilitySettings> gAbilities;
std::map<std::string, int> gBuildingUpgradeLevels;
std::map<std::string, std::vector<CInteractionAction>> gInteractionActions;
std::set<std::string> gInteractionAnimNames;
std::map<std::string, int> gSequenceLoopFrames;
std::map<std::string, CPersonSettings> gPersonSettings;
std::map<std::string, CResourceProducerSettings> gResourceProducersSettings;
std::map<std::string, CBuildingSettings> gBuildingsSettings;

// Each scalar default is written twice, in its definition above and here, so a changed default
// must go into both or a load will bring the old one back.
void ResetGameSettings() {
    gShowMoreGames = false;
    gSelectBuildingByMouseOver = false;
    gShowSplashes = true;
    gTownButtonsTextDrawShift = CVector2(0.0f, 0.0f);
    gCanEnableF5 = false;
    gCanEnableCheats = false;
    gPlaneFlyPeriod = 50.0f;
    gPlaneStartFlyLevel = 7;
    gSilverTimeMult = 1.3f;
    gBronzeTimeMult = 1.6f;
    gWolfRadiusForWorker = 100.0f;
    gRobberRadiusForEndWalk = 70.0f;
    gRobberCoolDownTime = 50.0f;
    gLoadAllImages = true;
    gTailStartAlpha = 1.0f;
    gTailDecAlphaSpeed = 1.0f;
    gTailAddImageDelta = 0.05f;
    gTownObjectsToEnable.clear();
    gTownBuildingsSettings.clear();
    gLoadScreenTips.clear();
    gAnimFrameSounds.clear();
    gTownPersonsCount.clear();
    gAbilities.clear();
    gBuildingUpgradeLevels.clear();
    gInteractionActions.clear();
    gInteractionAnimNames.clear();
    gSequenceLoopFrames.clear();
    gPersonSettings.clear();
    gResourceProducersSettings.clear();
    gBuildingsSettings.clear();
}

int GetCursorType(const std::string& name) {
    // A name's position is the number returned, so new names belong at the end: one put before
    // "hammer_2" would shift it from 2 to 3, while settings that default to 2 would stay as they
    // are.
    static const char* const kNames[] = {"fish",    "hammer",      "hammer_2",       "money",
                                         "pointer", "pointer_2",   "research_point", "revolver",
                                         "shovel",  "shovel_snow", "machete",        "ax"};
    for (int i = 0; i < static_cast<int>(sizeof(kNames) / sizeof(kNames[0])); ++i)
        if (name == kNames[i])
            return i;
    // 4 is the position of "pointer" and must follow it if the list is reordered.
    return 4;
}
