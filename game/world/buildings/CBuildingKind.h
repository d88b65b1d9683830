#pragma once
// What a building of a kind does beyond its type settings: its set-up, how its production
// cycles end and which effects its layout plays. Most kinds differ only by their settings and
// have no row; a fixed set has rules of its own, one row each.
//
// A building looks its rows up once when it is made: the row of its base type, which most
// rules read, and the row of its full type name, which the few rules marked "by type name"
// read. A name without a row answers with the plain row, whose rules are all off, so a rule
// holds exactly for the names whose rows set it.
#include <string>

#include "game/foundation/tuning/CBuildingActionType.h"

struct CBuildingKind {
    // The effects a kind's layout plays when it stands idle, starts work, ends a cycle and
    // stops. Plain kinds switch between their work and stay layouts instead.
    enum class Effects {
        kPlain,
        kTradeHut, // a trader figure on the stay layout, see the trade images
        kPigsty,
        kSawmillWork,
        kGoldMine,
        kGoldRiver, // nothing changes, but the work and stay layouts are not switched either
        kLuggage,   // nothing changes at work start; the stay layout comes back at a cycle end
        kFarm,
        kSawmillMoney,
        kCoalMine,
        kElevator,
        kGoldenFoundry,
    };
    // What a building whose worker stays inside leaves at the end of a cycle.
    enum class CycleItems {
        kNone,
        kOne,   // one item, whatever the number of workers
        kBatch, // one item per worker of the cycle
    };
    // Who shows the stay-at-work display at the end of a cycle.
    enum class StayAtWork {
        kNobody,
        kCaller,      // the person whose work step ended the cycle, when there is one
        kPersonAtWork // the first person working there, else the caller
    };

    const char* name = "";

    // --- set-up ---
    // The camp: it houses a worker and the main hero, hires workers and gets a worker when
    // it is built.
    bool camp = false;
    bool researchPoint = false;
    // Standing, it has a worker of its own who works inside and is not counted among the
    // level's workers.
    bool housesOwnWorker = false;
    // The main hero, not a worker, is sent to it.
    bool servedByMainHero = false;
    // The indian's and the neighbour's border posts: borders sort with the building, a post
    // that costs nothing is opened by its click dialog and shows the free cursor, and a
    // finished post fades the level's border objects out.
    bool borderPost = false;
    // Sells goods for gold: its stock counts in its first action's yield, it stays lit once
    // exhausted, and each buy action is a cycle of its own.
    bool trade = false;
    // A trade building yields what this first action buys until another action is ordered.
    CBuildingActionType firstTradeAction = kActionNone;
    // The good a trade building's panel shows and whose shortage lights it; null for none.
    const char* soldGood = nullptr;
    // Replaces the settings' interaction name; null keeps it.
    const char* interactionName = nullptr;
    // The direction its working person faces; null for none.
    const char* forcedDirection = nullptr;
    // The first replay of its attention icon (0 keeps the usual period) and the sound it plays.
    float attentionPeriod = 0.0f;
    const char* attentionSound = nullptr;
    // Items that appear before the cycle ends, timed to its animations: how long before the
    // end (0: none), and how long each item then waits to show. The cycle's closing effects
    // play when they appear.
    float spawnLeadTime = 0.0f;
    float spawnDelay = 0.0f;
    // Its "lava_bubbles_0000" objects pause 3 to 12 s between their plays.
    bool bubblingLava = false;
    // A research point standing over a building of this kind hides it until the research.
    bool hiddenUntilResearched = false;
    // The person pictures its layouts show, preloaded with the level; null for none.
    const char* personPictures = nullptr;
    // Once built, the level gets a sheriff.
    bool housesSheriff = false;

    // --- states and production ---
    // Breaking down makes it a building place again.
    bool breaksToPlace = false;
    // Its layout's animations are paced to last the production time.
    bool workPacedByLayout = false;
    // The end of a cycle of a building whose worker stays inside, in this order: the items it
    // leaves, its closing effects, the early items that become pending, the stay-at-work
    // display, and whether one cycle ends the order.
    CycleItems cycleItems = CycleItems::kNone;
    bool cycleEndEffects = false;
    bool earlyItemsPending = false;
    StayAtWork stayAtWork = StayAtWork::kNobody;
    bool oneCyclePerOrder = false;
    // Shows its emptiness on its own objects and keeps taking orders once exhausted.
    bool showsEmptinessOnObjects = false;
    // The end of a wait for flying icons keeps the current layout.
    bool keepsLayoutAfterWait = false;
    // Its production panel is not drawn.
    bool noProductionPanel = false;
    // An exhausted building of this kind still answers the pointer.
    bool selectableWhenExhausted = false;

    // --- layout effects ---
    Effects effects = Effects::kPlain;
    // The trader figure's picture while it trades and while it waits.
    const char* tradeImage = nullptr;
    const char* waitImage = nullptr;
    // A border post's keeper, who stands on its layout until the post is built: the layout's
    // object that shows him; null for none. The first work on the post turns him to trade
    // instead of showing the building process.
    const char* keeperFigure = nullptr;
    // What he turns to: this picture where he stands, or, when it is null, the picture of this
    // folder that faces the worker ("right", "down" or "up", the right one mirrored for the
    // left).
    const char* keeperTradeImage = nullptr;
    const char* keeperTradeFolder = nullptr;
    // On a level whose border-post blast names its type, the first work on the post swaps the
    // dynamite lying ready for the charge at the rock; until then the charge and what the blast
    // opens stay off the map.
    bool setsBlastCharge = false;

    // --- by type name ---
    // The x of spawn_resource_shift is negated.
    bool mirrorsSpawnShift = false;
    // The level refreshes its worker buttons after each of its cycles.
    bool refreshesWorkerButtons = false;
    // The end of a wait for flying icons keeps the current layout.
    bool keepsLayoutAfterWaitByName = false;
    // Its working person always faces its forced direction, even while building.
    bool alwaysForcesDirection = false;
    // Its layout's objects of this name move by fractions of a pixel from the first work on its
    // place on; null for none.
    const char* smoothFromConstruction = nullptr;
    // Once built, its keeper (this row's keeper figure) fades away instead of the stay layout
    // being shown; with keeperBlastsWhenBuilt, on a level whose border-post blast names its type,
    // he first plays the blast once.
    bool keeperLeavesWhenBuilt = false;
    bool keeperBlastsWhenBuilt = false;
    // Its layout is its base type's mirrored: a work animation that comes in a mirrored version
    // plays that one (the gold mine's barrows).
    bool mirrored = false;

    // The row of the name; the plain row when it has none.
    static const CBuildingKind& Of(const std::string& name);
};
