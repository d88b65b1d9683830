// The effects the types with code of their own play on named objects of their layouts: the
// idle look of a standing building, work start, the end of a cycle and the end of the work.
// Real layout boards are loaded from a data folder made here; every layout holds every named
// object, so each case also shows that a type leaves the others' objects alone.
#include <gtest/gtest.h>

#include "BuildingFixture.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/image/RubaImage.h"
#include "framework/particles/MP_Emitter.h"
#include "game/foundation/catalogues/FrameSequences.h"
#include "game/foundation/texts/PathNames.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/animation/CAnimationCache.h"
#include "support/CurrentFolder.h"
#include "support/FakeGameServices.h"

namespace buildingtest {
namespace {

using Ruba::CDrawableObject;

// Layout() gives these objects a picture and no animation, so a keyframe animation found on one
// later was attached by the building's code. That is why "barrow_2" is expected to have the file
// "" when a gold mine starts with one worker.
const char* const kImageObjects[] = {"motor_0000",
                                     "door_left",
                                     "door_right",
                                     "elevator_bag",
                                     "elevator_smoke",
                                     "elevator_dust",
                                     "mine_light",
                                     "light_upgrate",
                                     "barrow",
                                     "barrow_2",
                                     "sawmill_money_woods_1",
                                     "sawmill_money_woods_2",
                                     "saw_0000",
                                     "stay_0000",
                                     "mehanizm_0000",
                                     "mehanizm_update_0000",
                                     "lava_bubbles_0000"};
// Objects with a looped keyframe animation of three frames from the start.
const char* const kAnimatedObjects[] = {
    "wood_work", "barrow_gold", "barrow_gold_2", "cabbage",          "berry",     "pig_1",      "pig_2",
    "pig_3",     "pig_5",       "pig_8",         "golden_foundry_5", "gold_work", "gold_work_2"};
// These names are used twice and must agree: Layout() writes them as "particles/<name>.emt" and
// Standing() registers the emitters under the bare name.
const char* const kEmitterObjects[] = {"sawdust_1", "smoke_1", "coal_1",
                                       "fire_1",    "smoke_2", "elevator_finish"};

// The three mechanism prefixes stop in the middle of a file name. The constructor adds "0000" to
// "0003" to register the pictures, and the cases add "0000" to name the first picture of a
// sequence.
const std::string kCoalStart = "images/buildings/coal_mine/work/mehanizm/start/mehanizm_";
const std::string kCoalWork = "images/buildings/coal_mine/work/mehanizm/work/mehanizm_";
const std::string kCoalStop = "images/buildings/coal_mine/work/mehanizm/work_stop/mehanizm_";
// Unlike the prefixes above this is a whole folder, to which the cases add a file name such as
// "barrow.anm".
const std::string kGoldMine = "data/animations/buildings/gold_mine/work/";

// kIdle: as built; the others from there: work start, start then cycle end, start then
// stop, and a cycle end or stop without a work start (types that work on bought goods, or a
// building idle when its work is ended).
enum Phase { kIdle, kStart, kCycleEnd, kStop, kCycleEndOnly, kStopOnly };

// Pictures by their normalised names, as the image catalogue finds them.
class PictureSource : public testsupport::FakeGameServices {
public:
    // The name is normalised here just as the constructor normalises its keys, so both spellings
    // meet in the same entry. A key stored without NormalizePath might not be found.
    CImageEntry GetImage(const std::string& name, bool, bool fallback, bool) override {
        auto found = pictures.find(NormalizePath(name));
        if (found != pictures.end())
            return found->second;
        // For an unregistered name the caller's flag decides: the default image with fallback,
        // otherwise an empty entry, which lets the caller see that the picture does not exist.
        return fallback ? defaultImage : CImageEntry();
    }
    std::map<std::string, CImageEntry> pictures;
};

// One look at a named object: "alive", "alpha", "emitter" (state), "anim" (file), "looped"
// (keyframe loop), "frame" (keyframe frame), "speed", "direction", "image", "pending" (the
// image change waiting), "queued" (the first queued change) or "fade" (in, out or none).
struct Look {
    const char* object;
    // DescribeRaw() also takes "frames looped" and "sequence frame", which concern the picture
    // sequence and not the keyframe animation.
    const char* what;
    // The expected text exactly as Describe() returns it: numbers as whole numbers, yes and no as
    // "1" and "0", paths with forward slashes.
    std::string value;
};

// One row of the table: a building of this type and level, with this many workers reported at it,
// is taken to the phase and then each look is compared. The level can be 1 or 2, the two that
// Standing() can produce.
struct EffectCase {
    const char* type;
    int level;
    int workers;
    Phase phase;
    std::vector<Look> looks;
};

// Writes layouts that hold the same set of named objects for whatever type is asked for, builds a
// standing building on them and turns the state of an object into text. The tests can then drive
// the animation calls directly and compare strings.
class TypeEffectsTest : public BuildingTest {
protected:
    TypeEffectsTest() {
        // One white 4 x 4 picture serves all twelve sequence entries, since the cases compare
        // paths and frame numbers and not pixels.
        picture.SetBits(std::vector<uint32_t>(16, 0xFFFFFFFFu).data(), 4, 4);
        // Four frames for each of the three sequences, numbered 0 to 3. The count matters to the
        // cases: a still coal mine mechanism that winds down from the end is expected at sequence
        // frame 3.
        for (const std::string& prefix : {kCoalStart, kCoalWork, kCoalStop})
            for (int i = 0; i < 4; ++i) {
                CImageEntry& entry = app.pictures[NormalizePath(prefix + "000" + std::to_string(i))];
                entry.image = &picture;
                entry.frameRect = IntRect(0, 0, 4, 4);
                entry.animation.frameDelay = 0.1f;
            }
        // Layouts name this file, so it has to exist before Standing() loads one. With three
        // frames its last index is 2, the frame at which an idle golden foundry is expected to
        // hold "golden_foundry_5".
        folder.write("data/animations/test/loop.anm", "2\n10\n0 0 0 1 1 1\n0 0 0 1 1 1\n0 0 0 1 1 1\n");
    }
    // Both caches live outside the fixture. Emptying them here keeps sequences and animations
    // loaded from this test's pictures and folder from reaching the next test, and it happens
    // while those members still exist.
    ~TypeEffectsTest() override {
        gFrameSequenceCache.clear();
        DestroyAnimationCache();
    }

    // Builds one board text from the three name lists. The objects get no name attribute, so the
    // tests look them up by the last part of the image path, without ".emt" for emitters. A name
    // must therefore stay unique across the three lists, or the check for exactly one found object
    // fails.
    static std::string Layout() {
        std::string xml = "<board>";
        for (const char* name : kImageObjects)
            xml += std::string("<Object image='images/parts/") + name + "' center_pos='5 5'/>";
        // These start out looped, so a case that expects "looped" to be "0" shows that the
        // building changed the animation, as for "wood_work" at the end of a cycle.
        for (const char* name : kAnimatedObjects)
            xml += std::string("<Object image='images/parts/") + name +
                   "' center_pos='5 5' animation='data/animations/test/loop.anm'/>";
        for (const char* name : kEmitterObjects)
            xml += std::string("<Object image='particles/") + name + ".emt' center_pos='5 5'/>";
        return xml + "</board>";
    }

    // A standing building of the type at its level, each emitter object with an emitter of its own.
    std::unique_ptr<CBuilding> Standing(const std::string& type, int buildingLevel) {
        // The files must be in place before the building is constructed and loads its layout.
        // "stay_level_2" is what an upgraded building shows and "work" is what types without
        // effects of their own switch to. With the same content in each, a look finds its object
        // whichever one is shown.
        for (const char* folderName : {"stay", "stay_level_2", "work"})
            folder.write("data/buildings/" + type + "/" + folderName + "/back.xml", Layout());
        for (const char* name : kEmitterObjects)
            for (int i = 0; i < 3; ++i) {
                // The fixture owns the emitters and the services get plain pointers. Growth of the
                // vector moves the owning pointers and not the emitters, so pointers handed out
                // for earlier cases stay valid. Each call adds 18 more, three for each of six
                // names.
                emitters.push_back(std::make_unique<MP_Emitter>(0, nullptr));
                app.emitters[name].push_back(emitters.back().get());
            }
        // The building receives a plain pointer to this object, so the fixture keeps it beyond the
        // building, which is a local of the test.
        levelObjects.push_back(std::make_unique<CDrawableObject>("", &board));
        CBuilding::Links links;
        links.effects = &effects;
        auto building = std::make_unique<CBuilding>(levelObjects.back().get(), type, "stay", level.context,
                                                    std::move(links));
        // Level 2 is reached through a real upgrade, so the building goes through its own change
        // of layout. Another value than 2 leaves it at level 1.
        if (buildingLevel == 2) {
            // The order has to come before the updates: without a pending action, a worker's step
            // at a standing building starts ordinary work.
            building->OrderAction(kActionUpgrade);
            level.status.cheatFastWork = true;
            // The first update starts the upgrade and the second ends it, because fast work makes
            // one step enough.
            Update(*building, worker());
            Update(*building, worker());
            // The level is shared by all cases of a test, so the fast work must not stay on for
            // the next building.
            level.status.cheatFastWork = false;
        }
        return building;
    }

    // Paths are compared with forward slashes, however the objects keep them.
    static std::string Describe(CDrawableObject& object, const std::string& what) {
        std::string text = DescribeRaw(object, what);
        std::replace(text.begin(), text.end(), '\\', '/');
        return text;
    }
    static std::string DescribeRaw(CDrawableObject& object, const std::string& what) {
        // Null for an object without a keyframe animation. The looks that need it test for that:
        // "anim" then gives "", while "looped" and "frame" give "none", which differs from "0".
        const CAnimation* animation = object.GetAnimation();
        if (what == "alive")
            return object.IsAlive() ? "1" : "0";
        // The fraction is cut off, so 254.9 reads as "254". For an object in the middle of a fade
        // the cases ask for "fade" instead of an exact alpha.
        if (what == "alpha")
            return std::to_string(static_cast<int>(object.GetAlpha()));
        // The bare state number, or "none" without an emitter. The cases expect "0" where the idle
        // look has stopped it, "1" where it runs and "2" where the end of a cycle or of the work
        // has ended it.
        if (what == "emitter")
            return object.Emitter().Get() ? std::to_string(object.Emitter().Get()->GetState()) : "none";
        if (what == "anim")
            return animation ? animation->GetFileName() : "";
        if (what == "looped")
            return animation ? (animation->IsLooped() ? "1" : "0") : "none";
        // The position is cut to a whole frame, so 1.7 reads as "1".
        if (what == "frame")
            return animation ? std::to_string(static_cast<int>(animation->GetFrame())) : "none";
        // Cut to a whole number as well: a rate of 0.5 would read as "0", just like a still
        // object, so a case with a slower playback needs a finer look.
        if (what == "speed")
            return std::to_string(static_cast<int>(object.Playback().GetRate()));
        // The sign survives the cast, so backward playback reads as "-1".
        if (what == "direction")
            return std::to_string(static_cast<int>(object.Playback().GetDirection()));
        if (what == "image")
            return object.GetImagePath();
        // The change that waits for the running picture sequence. An empty text means that none
        // waits, as expected of a coal mine mechanism that is stopped while winding up.
        if (what == "pending")
            return object.Changes().GetPendingName();
        // Looks at the front entry alone, and an empty queue reads as "". Changes queued behind
        // the first do not show here.
        if (what == "queued")
            return object.Changes().GetQueued().empty() ? "" : object.Changes().GetQueued().front().name;
        if (what == "fade")
            return object.Fade().IsFadingIn() ? "in" : object.Fade().IsFadingOut() ? "out" : "none";
        if (what == "frames looped")
            return object.Playback().AreFramesLooped() ? "1" : "0";
        // The frame of the picture sequence, where "frame" above is the frame of the keyframe
        // animation; an object can have both.
        if (what == "sequence frame")
            return std::to_string(static_cast<int>(object.Playback().GetCurrentFrame()));
        // A mistyped word in the table gives a text that matches no expected value, so the case
        // fails and the message names the word.
        return "unknown look " + what;
    }

    // Holds the pictures filled in by the constructor and the emitters added by Standing().
    PictureSource app;
    // Makes the data folder the current one, so relative paths such as
    // "data/animations/test/loop.anm" lead to the files written there. The folder belongs to the
    // base class and so exists before this member is set up.
    testsupport::CurrentFolder here{folder.path()};
    // The entries in app.pictures point at this one object, so it has to stay in place as long as
    // they are used.
    Ruba::RubaImage picture;
    std::vector<std::unique_ptr<MP_Emitter>> emitters;
};

// Every row gets a new building and goes through its phase by direct calls, with no frame update
// in between. The looks therefore show what the calls set up at once: a mechanism stopped right
// after its start is still at sequence frame 0, now with direction -1.
TEST_F(TypeEffectsTest, NamedObjectsByTypeAndPhase) {
    const std::string woods = "data/animations/buildings/sawmill_money/";
    const std::string saw = "data/animations/buildings/sawmill_work/work/";
    // Rows of the same type differ in level or workers to separate the conditions. At a level 2
    // gold mine, two workers get both barrows animated, while with one "barrow_gold_2" keeps the
    // layout's loop.anm and stays hidden. Looks at objects of other types, such as "pig_1" at the
    // sawmill, check that they are left alone.
    const EffectCase cases[] = {
        // Idle: work objects gone, still, unlit or with their emitters stopped.
        {"sawmill_work",
         1,
         1,
         kIdle,
         {{"sawdust_1", "emitter", "0"},
          {"sawdust_1", "alive", "0"},
          {"wood_work", "alive", "0"},
          {"motor_0000", "speed", "0"},
          {"door_left", "speed", "0"},
          {"pig_1", "alive", "1"}}},
        {"pigsty",
         1,
         1,
         kIdle,
         {{"smoke_1", "emitter", "0"},
          {"smoke_1", "alive", "1"},
          {"pig_1", "alive", "0"},
          {"pig_3", "alive", "1"}}},
        {"pigsty", 2, 1, kIdle, {{"pig_3", "alive", "0"}, {"pig_8", "alive", "0"}}},
        {"coal_mine",
         1,
         1,
         kIdle,
         {{"coal_1", "emitter", "0"}, {"mehanizm_0000", "speed", "0"}, {"smoke_1", "emitter", "1"}}},
        {"golden_foundry",
         1,
         1,
         kIdle,
         {{"golden_foundry_5", "frame", "2"},
          {"golden_foundry_5", "looped", "0"},
          {"fire_1", "emitter", "0"},
          {"smoke_2", "emitter", "0"},
          {"gold_work", "alive", "0"},
          {"gold_work_2", "alive", "0"}}},
        {"gold_mine", 1, 1, kIdle, {{"mine_light", "alpha", "0"}, {"barrow_gold", "alive", "0"}}},
        {"gold_mine",
         2,
         1,
         kIdle,
         {{"light_upgrate", "alpha", "0"}, {"barrow_gold_2", "alive", "0"}, {"mine_light", "alpha", "255"}}},
        {"elevator", 1, 1, kIdle, {{"elevator_finish", "alive", "0"}, {"elevator_bag", "alive", "0"}}},
        {"lodge", 1, 1, kIdle, {{"smoke_1", "emitter", "1"}, {"pig_1", "alive", "1"}}},
        // Lava bubbles play once, then pause a while before the next play.
        {"hole_steam",
         1,
         1,
         kIdle,
         {{"lava_bubbles_0000", "frames looped", "0"}, {"motor_0000", "frames looped", "1"}}},

        // Work start.
        {"sawmill_work",
         1,
         1,
         kStart,
         {{"sawdust_1", "emitter", "1"},
          {"sawdust_1", "alive", "1"},
          {"smoke_1", "emitter", "1"},
          {"motor_0000", "speed", "1"},
          {"wood_work", "alive", "1"},
          {"wood_work", "anim", saw + "wood_work.anm"},
          {"door_left", "anim", saw + "door_left.anm"},
          {"door_right", "anim", saw + "door_right.anm"}}},
        {"pigsty",
         1,
         1,
         kStart,
         {{"smoke_1", "emitter", "1"},
          {"pig_1", "alive", "1"},
          {"pig_1", "fade", "in"},
          {"pig_1", "looped", "0"},
          {"pig_3", "alive", "1"}}},
        {"gold_mine",
         1,
         1,
         kStart,
         {{"mine_light", "fade", "in"},
          {"barrow", "anim", kGoldMine + "barrow.anm"},
          {"barrow_2", "anim", ""}}},
        {"gold_mine",
         2,
         1,
         kStart,
         {{"light_upgrate", "fade", "in"},
          {"barrow", "anim", kGoldMine + "barrow.anm"},
          {"barrow_2", "anim", ""}}},
        {"gold_mine", 2, 2, kStart, {{"barrow_2", "anim", kGoldMine + "barrow.anm"}}},
        {"gold_mine_mirror", 1, 1, kStart, {{"barrow", "anim", kGoldMine + "barrow_mirror.anm"}}},
        {"indian_hut",
         1,
         1,
         kStart,
         {{"stay_0000", "image", "images/persons/indian/interaction/trade/trade_right/interaction_0000"}}},
        {"coal_store",
         1,
         1,
         kStart,
         {{"stay_0000", "image", "images/persons/coalman/interaction/trade/interaction_0000"}}},
        {"sawmill_money",
         1,
         1,
         kStart,
         {{"saw_0000", "speed", "1"},
          {"stay_0000", "image", "images/persons/carpenter/sawmill_money/sawmill_0000"},
          {"sawmill_money_woods_1", "alive", "1"},
          {"sawmill_money_woods_1", "anim", woods + "sawmill_money_woods_1.anm"},
          {"sawmill_money_woods_2", "anim", woods + "sawmill_money_woods_2.anm"}}},
        {"coal_mine",
         1,
         1,
         kStart,
         {{"mehanizm_0000", "image", kCoalStart + "0000"},
          {"mehanizm_0000", "pending", kCoalWork + "0000"},
          {"mehanizm_0000", "frames looped", "0"},
          {"mehanizm_0000", "speed", "1"}}},
        {"farm", 1, 1, kStart, {{"cabbage", "alive", "0"}}},

        // The end of a cycle.
        {"sawmill_work",
         1,
         1,
         kCycleEnd,
         {{"sawdust_1", "emitter", "2"},
          {"sawdust_1", "alive", "0"},
          {"motor_0000", "speed", "0"},
          {"wood_work", "looped", "0"},
          {"door_left", "looped", "0"}}},
        {"gold_mine",
         2,
         2,
         kCycleEnd,
         {{"barrow_gold", "anim", kGoldMine + "barrow_gold_produce.anm"},
          {"barrow_gold", "alive", "1"},
          {"barrow", "anim", kGoldMine + "barrow_endwork.anm"},
          {"barrow_gold_2", "anim", kGoldMine + "barrow_gold_produce.anm"},
          {"barrow_2", "anim", kGoldMine + "barrow_endwork.anm"}}},
        {"gold_mine",
         2,
         1,
         kCycleEnd,
         {{"barrow_gold", "anim", kGoldMine + "barrow_gold_produce.anm"},
          {"barrow_gold_2", "anim", "data/animations/test/loop.anm"},
          {"barrow_gold_2", "alive", "0"}}},
        {"gold_mine_mirror",
         1,
         1,
         kCycleEnd,
         {{"barrow_gold", "anim", kGoldMine + "barrow_gold_mirror_produce.anm"}}},
        {"farm",
         1,
         1,
         kCycleEnd,
         {{"cabbage", "alive", "1"}, {"berry", "looped", "0"}, {"berry", "alpha", "255"}}},
        {"golden_foundry",
         1,
         1,
         kCycleEndOnly,
         {{"golden_foundry_5", "looped", "0"},
          {"fire_1", "emitter", "2"},
          {"smoke_2", "emitter", "2"},
          {"gold_work", "alive", "1"},
          {"gold_work", "frame", "0"},
          {"gold_work_2", "looped", "0"}}},
        {"elevator",
         1,
         1,
         kCycleEndOnly,
         {{"elevator_finish", "alive", "1"},
          {"elevator_finish", "emitter", "1"},
          {"elevator_bag", "fade", "out"},
          {"elevator_smoke", "fade", "out"}}},
        {"coal_mine", 1, 1, kCycleEnd, {{"mehanizm_0000", "image", kCoalStop + "0000"}}},
        {"pigsty", 1, 1, kCycleEnd, {{"smoke_1", "emitter", "2"}, {"pig_5", "fade", "out"}}},
        {"indian_hut", 1, 1, kCycleEnd, {{"stay_0000", "image", "images/persons/indian/stay/stay_0000"}}},
        {"sawmill_money",
         1,
         1,
         kCycleEnd,
         {{"saw_0000", "speed", "0"},
          {"sawmill_money_woods_1", "looped", "0"},
          {"stay_0000", "image", "images/persons/carpenter/stay/stay_0000"}}},

        // The end of the work.
        {"sawmill_work", 1, 1, kStop, {{"wood_work", "fade", "out"}, {"smoke_1", "emitter", "2"}}},
        {"gold_mine",
         1,
         1,
         kStop,
         {{"mine_light", "fade", "out"}, {"barrow", "queued", kGoldMine + "barrow_endwork.anm"}}},
        {"elevator", 1, 1, kStopOnly, {{"elevator_finish", "alive", "0"}, {"elevator_dust", "fade", "out"}}},
        {"golden_foundry",
         1,
         1,
         kStopOnly,
         {{"fire_1", "emitter", "2"}, {"golden_foundry_5", "looped", "0"}, {"gold_work", "alive", "0"}}},
        {"farm", 1, 1, kStop, {{"cabbage", "alive", "0"}}},
        // A mechanism winding up turns back where it is and never reaches its work loop.
        {"coal_mine",
         1,
         1,
         kStop,
         {{"mehanizm_0000", "image", kCoalStart + "0000"},
          {"mehanizm_0000", "direction", "-1"},
          {"mehanizm_0000", "pending", ""},
          {"mehanizm_0000", "sequence frame", "0"}}},
        // A still mechanism winds down through its start sequence from the end.
        {"coal_mine",
         1,
         1,
         kStopOnly,
         {{"mehanizm_0000", "image", kCoalStart + "0000"},
          {"mehanizm_0000", "direction", "-1"},
          {"mehanizm_0000", "sequence frame", "3"}}},
    };
    for (const EffectCase& c : cases) {
        // The phase is printed as its number in the enum, counted from 0: "phase 3" is kStop.
        SCOPED_TRACE(std::string(c.type) + " level " + std::to_string(c.level) + " workers " +
                     std::to_string(c.workers) + " phase " + std::to_string(c.phase));
        // Set anew for each row because the level keeps the count of the row before, and set
        // before the calls whose effects depend on it.
        level.persons.personsWorkingAt = c.workers;
        std::unique_ptr<CBuilding> building = Standing(c.type, c.level);
        // A failed upgrade ends the test here; the looks below would otherwise be compared with
        // the wrong level's effects.
        ASSERT_EQ(building->GetLevel(), c.level);
        // The phases are made of two calls. kCycleEnd runs this one and then
        // StartWorkAnimations(false), kStop runs this one and then StartWorkAnimations(true), the
        // "Only" phases leave this one out, and kIdle runs neither.
        if (c.phase == kStart || c.phase == kCycleEnd || c.phase == kStop)
            building->StartInteractionAnimations(worker());
        // False stands for the end of one cycle, true below for the end of the work.
        if (c.phase == kCycleEnd || c.phase == kCycleEndOnly)
            building->StartWorkAnimations(false, worker());
        if (c.phase == kStop || c.phase == kStopOnly)
            building->StartWorkAnimations(true, worker());
        for (const Look& look : c.looks) {
            // Searched after the phase has run, in the layouts as they are then. Objects that are
            // no longer alive must still be found, since many looks expect "alive" to be "0", and
            // "stay_0000" must keep its name after its picture was changed.
            const std::vector<CDrawableObject*> found = building->GetLayouts().FindObjects(look.object);
            // Exactly one is required: with none, front() below would have nothing to refer to,
            // and with two the look would depend on their order.
            ASSERT_EQ(found.size(), 1u) << look.object;
            EXPECT_EQ(Describe(*found.front(), look.what), look.value) << look.object << " " << look.what;
        }
    }
}

// Types without effects of their own switch between their work and stay layouts; the
// sawmill's carpenter stands up once the saw has been lifted.
TEST_F(TypeEffectsTest, LayoutsAndPersonsAtWorkStartAndCycleEnd) {
    // The lodge stands for the types without effects of their own: the start of work shows "work",
    // and the end of a cycle goes back to "stay".
    auto lodge = Standing("lodge", 1);
    lodge->StartInteractionAnimations(worker());
    EXPECT_EQ(lodge->GetLayouts().GetShownFolder(), "work");
    lodge->StartWorkAnimations(false, worker());
    EXPECT_EQ(lodge->GetLayouts().GetShownFolder(), "stay");

    // The carpenter at the sawmill is the main hero.
    auto mill = Standing("sawmill_money", 1);
    CPerson hero(level.context, nullptr, nullptr, "main_person", std::vector<int>{});
    // Checked beforehand so that the queued change found after the start of work must come from
    // that call.
    EXPECT_FALSE(hero.Look().HasQueued());
    mill->StartInteractionAnimations(&hero);
    EXPECT_TRUE(hero.Look().HasQueued());
    // Standing() wrote a "work" layout for this type too, so remaining in "stay" is the type's own
    // behaviour and not the result of an absent folder.
    EXPECT_EQ(mill->GetLayouts().GetShownFolder(), "stay") << "the work goes on in the stay layout";
}

} // namespace
} // namespace buildingtest
