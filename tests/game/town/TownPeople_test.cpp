// The town's walking network and its people on a small town made here: the way-point sets,
// the queries the inhabitants ask, the people made on each visit, walks, conversations at the
// meeting spots, the mayor's dialogs, crowding, and a replay ending where it was recorded.
#include <gtest/gtest.h>

#include "TownFixture.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "framework/math/Random.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/recording/CRandomSource.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/town/people/CTownMeetingSpot.h"
#include "game/town/people/CTownPerson.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/route/CWayPoint.h"
#include "support/SeededRandom.h"
#include "support/TapedRandom.h"
#include "support/TraceCapture.h"

namespace {

using towntest::Marker;
using towntest::SceneFile;

using testsupport::SeededRandom;

std::string Path(const char* image, int id, int x, int y, const std::string& links) {
    std::string object = std::string("<Object image=\"images/") + image + "\" center_pos=\"" +
                         std::to_string(x) + " " + std::to_string(y) + "\" id=\"" + std::to_string(id) + "\"";
    if (!links.empty())
        object += " linked_to_id=\"" + links + "\"";
    return object + "/>";
}

class TownPeopleTest : public ::testing::Test, public towntest::TownWorld {
protected:
    void SetUp() override {
        AddImage("images/town/ground", 40, 40, 0xFF804020u);
        AddImage("images/town/house", 40, 40, 0xFF804020u);
        for (const char* kind :
             {"mayor", "man_1", "man_2", "woman_1", "woman_2", "bankir", "indian", "pastor", "theatral"}) {
            const std::string folder = std::string("images/town_persons/") + kind + "/";
            AddSequence(folder + "stay/stay_", 4, 20, 40, 1.0f);
            for (const char* walk :
                 {"walk_up", "walk_right_up", "walk_right_down", "walk_right", "walk_down"})
                AddSequence(folder + "walk/" + walk + "/" + walk + "_", 4, 20, 40, 1.0f);
            AddSequence(folder + "notalk/notalk_right_down/notalk_", 3, 20, 40, 1.0f);
            AddSequence(folder + "notalk/notalk_right_up/notalk_", 3, 20, 40, 1.0f);
            AddSequence(folder + "talk/talk_right_down/talk_", 3, 20, 40, 1.0f);
            AddSequence(folder + "talk/talk_right_up/talk_", 3, 20, 40, 1.0f);
        }
        Build("building_1");
        Record("building_1");
        gTownPersonsCount = {{0, 2}, {100, 2}};
    }

    // A line of person way points 1 to 5 along y = 300 (the last also linked to itself), a pair
    // of meeting spots, a lone spot, two worker way points and a way point linked to nothing.
    static std::string Network() {
        return Path("path", 1, 100, 300, "2") + Path("path", 2, 300, 300, "1 3") +
               Path("path", 3, 500, 300, "2 4") + Path("path", 4, 700, 300, "3 5 20") +
               Path("path", 5, 900, 300, "4 5") + Path("path_3", 10, 480, 340, "11") +
               Path("path_3", 11, 520, 320, "10") + Path("path_3", 12, 100, 400, "13 14") +
               Path("path_3", 13, 140, 400, "12") + Path("path_3", 14, 60, 400, "12") +
               Path("path_2", 20, 300, 500, "21") + Path("path_2", 21, 400, 500, "20") +
               Path("path", 30, 50, 50, "");
    }
    void OpenNetwork(const std::string& extra = "") {
        Open("<Object image=\"images/town/ground\" pos=\"0 0\" render_queue=\"0\"/>" + Network() + extra);
    }
    CTownPerson& Person(size_t index) { return *town->Inhabitants().GetPersons().at(index); }
    // The town on the way points with building_1 built at (300, 250); the way point by its door
    // names the talks the mayor may start there (a page of twenty letters that no click skips,
    // written under the given file name), and the player has zoomed the given number of times.
    // The town's own opening talk is closed.
    void OpenWithTalkingHouse(const std::string& words, const std::string& dialogFile, int zoomCount) {
        app.texts[20] = std::u16string(20, u'a');
        WriteScene("building_1", "building_place", SceneFile("images/town/house", ""));
        WriteScene("building_1", "stay",
                   SceneFile("images/town/house", Marker("y_sort_pos", 20, 38) +
                                                      "<Object image=\"images/path\" center_pos=\"10 45\" "
                                                      "command_2=\"" +
                                                      words + "\"/>"));
        folder_.write("data/game_dialogs/town_dialogs/" + dialogFile,
                      "<d><p text='20' skip_by_click='0'/></d>");
        profile->SetFlag("zoom_drag_count", std::to_string(zoomCount), false);
        OpenNetwork(
            "<Object image=\"data/town_buildings/building_1/building_place/back.xml\" pos=\"300 250\"/>");
        Dialog().Slot().Close();
    }
    uint32_t Digest() {
        CDigestHasher hasher;
        town->AddToDigest(hasher);
        return hasher.Value();
    }
};

TEST_F(TownPeopleTest, TheTownFileGivesThreeWayPointSets) {
    OpenNetwork();
    const auto& persons = town->Inhabitants().GetPersonWayPoints();
    ASSERT_EQ(persons.size(), 5u); // the unlinked one is gone
    // Links go both ways; a link to a way point of another kind is not made; a way point that
    // lists itself is its own neighbour.
    struct Links {
        size_t node;
        std::vector<int> neighbours;
    } links[] = {{0, {2}}, {1, {1, 3}}, {3, {3, 5}}, {4, {4, 5}}};
    for (const Links& l : links) {
        std::vector<int> ids;
        for (const CWayPoint* n : persons[l.node]->GetNeighbours())
            ids.push_back(n->id);
        EXPECT_EQ(ids, l.neighbours) << l.node;
    }
    ASSERT_EQ(town->Inhabitants().GetWorkerWayPoints().size(), 2u);
    EXPECT_EQ(town->Inhabitants().GetWorkerWayPoints()[0]->GetNeighbours().size(), 1u);
    // Spots linked only to each other are partners; the one with two neighbours has none, nor
    // do its two neighbours, which are linked to it alone but it to two.
    const auto& spots = town->Inhabitants().GetMeetingSpots();
    ASSERT_EQ(spots.size(), 5u);
    EXPECT_EQ(spots[0]->partner, spots[1].get());
    EXPECT_EQ(spots[1]->partner, spots[0].get());
    for (size_t i = 2; i < 5; ++i)
        EXPECT_EQ(spots[i]->partner, nullptr) << i;
    EXPECT_EQ(spots[0]->x, 480.0f);
    EXPECT_EQ(town->Inhabitants().FindMeetingSpotOfWayPoint(spots[1]->wayPoint.get()), spots[1].get());
    // No marks stay on the scene.
    for (const Ruba::CDrawableObject* object : town->GetObjects())
        EXPECT_FALSE(object->isWayPointObject) << object->GetName();
}

TEST_F(TownPeopleTest, AWayPointKeepsItsOwnLinksWhenALaterOneTakesItsId) {
    // Two way points share id 2: the ids listed find the later one, but the earlier one is
    // still linked to what it lists itself.
    Open(Path("path", 1, 100, 100, "2") + Path("path", 2, 200, 100, "1") + Path("path", 2, 300, 100, "3") +
         Path("path", 3, 400, 100, "2"));
    const auto& nodes = town->Inhabitants().GetPersonWayPoints();
    ASSERT_EQ(nodes.size(), 4u);
    struct Links {
        size_t node;
        std::vector<float> neighbourXs;
    } links[] = {{0, {300.0f, 200.0f}}, {1, {100.0f}}, {2, {100.0f, 400.0f}}, {3, {300.0f}}};
    for (const Links& l : links) {
        std::vector<float> xs;
        for (const CWayPoint* n : nodes[l.node]->GetNeighbours())
            xs.push_back(n->x);
        EXPECT_EQ(xs, l.neighbourXs) << l.node;
    }
}

TEST_F(TownPeopleTest, WayPointQueriesFollowTheirRules) {
    OpenNetwork();
    // Nearest: the radius is inclusive, the out value is 10,000,000 without an answer.
    struct Near {
        float x, y, radius;
        int id; // 0: none
        float squared;
    } nears[] = {{300, 310, 10, 2, 100},
                 {300, 311, 10, 0, 10000000},
                 {390, 300, 100, 2, 8100},
                 {400, 300, 100, 2, 10000}};
    for (const Near& n : nears) {
        float squared = -1.0f;
        const CWayPoint* found = Inhabitants().FindNearestPersonWayPoint(n.x, n.y, n.radius, &squared);
        EXPECT_EQ(found != nullptr ? found->id : 0, n.id) << n.x << " " << n.y;
        EXPECT_EQ(squared, n.squared) << n.x << " " << n.y;
    }
    // One step from near point 1 leads to 2; three steps to 4.
    EXPECT_EQ(town->Inhabitants().WalkWayPointSteps(110, 300, 1)->id, 2);
    EXPECT_EQ(town->Inhabitants().WalkWayPointSteps(110, 300, 3)->id, 4);
    EXPECT_EQ(town->Inhabitants().WalkWayPointSteps(5000, 5000, 1), nullptr);

    // The distant way point: drawn among all but the last; a near one is drawn again with the
    // demand 0.9 times lower.
    app.randoms = {4, 0, 3};
    app.randomBounds.clear();
    const CWayPoint* far = Inhabitants().FindDistantWayPoint(100, 300, 500);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->id, 4); // index 4 is out of range and counts as 0: too near; then 4th
    EXPECT_EQ(app.randomBounds, (std::vector<int>{4, 4, 4}));

    // Free spots: one whose partner waits comes first.
    const auto& spots = town->Inhabitants().GetMeetingSpots();
    EXPECT_EQ(Inhabitants().FindFreeMeetingSpot(), spots[0].get());
    EXPECT_FALSE(Inhabitants().HasWaitingMeetingSpot());
    spots[1]->occupied = true;
    EXPECT_TRUE(Inhabitants().HasWaitingMeetingSpot());
    EXPECT_EQ(Inhabitants().FindFreeMeetingSpot(), spots[0].get());
    spots[0]->occupied = true;
    EXPECT_EQ(Inhabitants().FindFreeMeetingSpot(), spots[2].get());
    for (const auto& spot : spots)
        spot->occupied = true;
    EXPECT_EQ(Inhabitants().FindFreeMeetingSpot(), nullptr);
}

TEST_F(TownPeopleTest, ADistantWayPointSearchEndsWhereverThePointsStand) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Way point 1 on the asking point (100, 100), 2 a pixel away, 3 the last (never a target).
    const std::string near =
        Path("path", 1, 100, 100, "2") + Path("path", 2, 101, 100, "1 3") + Path("path", 3, 900, 900, "2");
    const std::string onThePoint =
        Path("path", 1, 100, 100, "2") + Path("path", 2, 100, 100, "1") + Path("path", 3, 900, 900, "2");
    // Seventy draws of way point 1, then one of way point 2.
    std::vector<int> nearThenFar(70, 0);
    nearThenFar.push_back(1);
    struct Case {
        const char* name;
        std::string network;
        float x, y, distance;
        std::vector<int> draws;
        int found; // the way point's id, 0: none
        size_t drawn;
    } cases[] = {
        // The demand falls a tenth a draw: below 1 pixel after 66 draws, where way point 2 is
        // farther.
        {"a near point once the demand has fallen below its distance", near, 100, 100, 1024, nearThenFar, 2,
         71},
        {"a position beyond a float: every point is farther", near, inf, 100, 1024, {0}, 1, 1},
        {"a demand below every distance", near, 100, 100, -inf, {0}, 1, 1},
        // None could ever be farther than the demand: no draw, no way point.
        {"every candidate on the asking point", onThePoint, 100, 100, 1024, {}, 0, 0},
        {"a demand that is not a number", near, 100, 100, nan, {}, 0, 0},
        {"a demand beyond a float", near, 100, 100, inf, {}, 0, 0},
        {"a position that is not a number", near, 100, nan, 1024, {}, 0, 0},
        // No candidate at all.
        {"one way point",
         Path("path", 1, 100, 100, "2") + Path("path_2", 2, 100, 100, "1"),
         100,
         100,
         1024,
         {},
         0,
         0},
        {"none", "", 100, 100, 1024, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.network);
        app.randoms = c.draws;
        app.randomBounds.clear();
        const CWayPoint* found = Inhabitants().FindDistantWayPoint(c.x, c.y, c.distance);
        EXPECT_EQ(found != nullptr ? found->id : 0, c.found);
        EXPECT_EQ(app.randomBounds.size(), c.drawn);
    }
    // Without way points, people start at random points of the screen.
    app.randomFloats = {600.0f, 200.0f};
    const CVector2 at = town->Inhabitants().GetRandomWalkPosition();
    EXPECT_EQ(at.x, 600.0f);
    EXPECT_EQ(at.y, 200.0f);
    EXPECT_EQ(app.randomFloatBounds.back(), 768.0f);
}

// The four special names as a visit shuffles them when the C library's generator starts from
// the seed: the classic shuffle, each place from the second on swapped with one drawn among
// the places up to it.
std::vector<std::string> ClassicShuffle(unsigned seed) {
    std::srand(seed);
    std::vector<std::string> names = {"bankir", "indian", "pastor", "theatral"};
    for (size_t i = 1; i < names.size(); ++i)
        std::swap(names[i], names[static_cast<size_t>(std::rand()) % (i + 1)]);
    return names;
}

TEST_F(TownPeopleTest, InhabitantKindsComeInTurnWithSpecialOnesOnce) {
    gTownPersonsCount = {{0, 0}, {100, 0}};
    const std::vector<std::string> specials = ClassicShuffle(1);
    std::srand(1);
    OpenNetwork();
    // Above 85 the next special comes, once; otherwise the common names in turn from a drawn
    // start (2, so the first is the one after it), wrapping.
    app.randoms = {86, 99, 10, 2, 50, 50, 50, 99, 99, 99};
    app.randomBounds.clear();
    std::vector<std::string> kinds;
    for (int i = 0; i < 10; ++i)
        kinds.push_back(town->Inhabitants().PickPersonName());
    EXPECT_EQ(kinds, (std::vector<std::string>{specials[0], specials[1], "woman_2", "man_1", "man_2",
                                               "woman_1", specials[2], specials[3], "woman_2", "man_1"}));
    EXPECT_EQ(app.randomBounds[3], 4); // the start among the four common names
}

// The specials are shuffled on the C library's generator, never seeded by the game: a visit
// draws the same recorded numbers whatever state that generator is in, and the order it meets
// the specials in is that generator's classic shuffle.
TEST_F(TownPeopleTest, TheSpecialNamesAreShuffledOutsideTheRecordedNumbers) {
    gTownPersonsCount = {{0, 0}, {100, 0}};
    const auto visit = [&](unsigned seed) {
        std::vector<int> drawn;
        {
            const SeededRandom random(5);
            std::srand(seed);
            OpenNetwork();
            for (int i = 0; i < 40; ++i)
                drawn.push_back(CRandomSource::Get().RecordedRandomInt(1000));
        }
        // Every inhabitant from now on is special while specials remain.
        app.randoms.assign(4, 99);
        std::vector<std::string> specials;
        for (int i = 0; i < 4; ++i)
            specials.push_back(town->Inhabitants().PickPersonName());
        return std::make_pair(drawn, specials);
    };
    const auto first = visit(1);
    std::set<std::vector<std::string>> orders;
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        const auto [drawn, specials] = visit(seed);
        EXPECT_EQ(drawn, first.first) << "the recorded numbers go on from the same place";
        EXPECT_EQ(specials, ClassicShuffle(seed));
        orders.insert(specials);
    }
    EXPECT_GT(orders.size(), 1u);
}

TEST_F(TownPeopleTest, EachVisitMakesTheMayorAndTheInhabitants) {
    // Every draw is 1: the number sent to the meeting spots is 1 below count / 2, raised to
    // 2 as it is odd, and 0 for 2 or fewer inhabitants (a draw below 1 is 0).
    struct Case {
        bool firstBuilding;
        int count;
        int expectMeeting;
    } cases[] = {
        {true, 2, 0}, {true, 3, 0}, {true, 4, 2}, {true, 6, 2}, {false, 5, 2},
    };
    for (const Case& c : cases) {
        profile->SetFlag("building_builded_building_1", c.firstBuilding ? "yes" : "", false);
        gTownPersonsCount = {{0, c.count}, {100, c.count}};
        app.randoms.assign(5000, 1);
        OpenNetwork();
        const auto& persons = town->Inhabitants().GetPersons();
        ASSERT_EQ(persons.size(), static_cast<size_t>(c.count + 1)) << c.count;
        EXPECT_TRUE(persons[0]->IsMayor());
        for (size_t i = 0; i < persons.size(); ++i)
            EXPECT_EQ(persons[i]->GetIndex(), static_cast<int>(i));
        int meeting = 0;
        for (const auto& person : persons)
            meeting += person->GetMeetingSpot() != nullptr ? 1 : 0;
        EXPECT_EQ(meeting, c.expectMeeting) << c.count;
        if (!c.firstBuilding) {
            // The first visit: the mayor stands in view with his tutorial open, and the
            // camera starts at the scene's corner.
            EXPECT_EQ(persons[0]->GetX(), 700.0f);
            EXPECT_EQ(persons[0]->GetY(), 315.0f);
            EXPECT_TRUE(persons[0]->IsTutorialShown());
            ASSERT_TRUE(Dialog().IsOpen());
            EXPECT_EQ(Dialog().Slot().Get()->GetFile(),
                      "data/game_dialogs/town_dialogs/building_1_tutorial.xml");
            EXPECT_EQ(profile->GetFlag("scene_draw_scale_y"), "1.0");
            // He stays where he is for the visit.
            Step(300);
            EXPECT_EQ(persons[0]->GetX(), 700.0f);
        }
    }
}

TEST_F(TownPeopleTest, WalksEndAndAWalkWithoutAWayStaysPut) {
    OpenNetwork();
    CTownPerson& walker = Person(1);
    walker.SetPosition(110.0f, 300.0f);
    CWayPoint* goal = town->Inhabitants().GetPersonWayPoints()[3].get();
    walker.WalkTo(goal, 0.0f, 0.0f);
    ASSERT_EQ(walker.GetState(), CTownPerson::kWalking);
    const CVector2 offset = walker.GetPathOffset();
    int updates = 0;
    while (walker.GetState() == CTownPerson::kWalking && updates < 5000) {
        walker.Update();
        ++updates;
    }
    EXPECT_LT(updates, 5000);
    // It ends at the goal plus its offset and stands.
    EXPECT_NEAR(walker.GetX(), goal->x + offset.x, 0.01f);
    EXPECT_NEAR(walker.GetY(), goal->y + offset.y, 0.01f);
    EXPECT_EQ(walker.GetState(), CTownPerson::kStanding);
    EXPECT_EQ(walker.GetAnimationName().substr(0, 4), "stay");

    // Far from every way point: no start, no walk; without a goal: it stands.
    walker.SetPosition(2000.0f, 2000.0f);
    walker.WalkTo(goal, 0.0f, 0.0f);
    EXPECT_EQ(walker.GetState(), CTownPerson::kStanding);
    EXPECT_EQ(walker.GetWalkPath(), nullptr);
    walker.WalkTo(nullptr, 0.0f, 0.0f);
    EXPECT_EQ(walker.GetState(), CTownPerson::kStanding);
}

TEST_F(TownPeopleTest, InhabitantsWithoutAWalkSpeedStillArrive) {
    const float nothing = std::numeric_limits<float>::quiet_NaN();
    for (const float speed : {0.0f, -2.0f, nothing}) {
        SCOPED_TRACE(speed);
        for (const char* kind :
             {"mayor", "man_1", "man_2", "woman_1", "woman_2", "bankir", "indian", "pastor", "theatral"})
            gPersonSettings[std::string("town_") + kind].walkSpeed = speed;
        gTownPersonsCount = {{0, 6}, {100, 6}};
        const SeededRandom random(11);
        OpenNetwork();
        // Every walk ends in the update after it began: nobody walks on for ever.
        std::vector<int> walking(town->Inhabitants().GetPersons().size(), 0);
        int walks = 0;
        for (int update = 0; update < 300; ++update) {
            Step(1);
            for (size_t i = 0; i < walking.size(); ++i) {
                walking[i] = Person(i).GetState() == CTownPerson::kWalking ? walking[i] + 1 : 0;
                walks += walking[i];
                ASSERT_LE(walking[i], 1) << i << " " << update;
            }
        }
        EXPECT_GT(walks, 0);
        town.reset();
    }
}

TEST_F(TownPeopleTest, AnInhabitantCountFromTheTuningIsBoundedAsItIsRead) {
    struct Case {
        const char* count;
        size_t made;
        bool told;
    } cases[] = {{"12", 12, false}, {"100000", 1000, true}, {"-7", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const testsupport::TraceCapture traces;
        const std::string settings = folder_.write(
            "data/game_settings.xml", std::string("<game_settings><town_persons_count a=\"0 ") + c.count +
                                          "\" b=\"100 " + c.count + "\"/></game_settings>");
        LoadGameSettings(settings);
        Record("building_1");
        EXPECT_EQ(traces.contains("town_persons_count in " + settings + " asks for " + c.count), c.told);
        OpenNetwork();
        EXPECT_EQ(town->Inhabitants().GetPersons().size(), c.made + 1); // and the mayor
        Step(20);
    }
}

TEST_F(TownPeopleTest, InhabitantsMeetTalkAndPartWithTheSpotsFreed) {
    OpenNetwork();
    const SeededRandom random(7);
    const auto& spots = town->Inhabitants().GetMeetingSpots();
    CTownPerson& first = Person(1);
    CTownPerson& second = Person(2);
    first.SetPosition(300.0f, 300.0f);
    second.SetPosition(700.0f, 300.0f);
    first.GoToMeetingSpot(spots[0].get());
    second.GoToMeetingSpot(spots[1].get());
    EXPECT_TRUE(spots[0]->occupied);
    EXPECT_TRUE(spots[1]->occupied);
    EXPECT_EQ(Inhabitants().FindPersonLinkedTo(spots[1].get()), &second);
    bool bothListened = false;
    bool talked = false;
    int mostTalks = 0;
    bool parted = false;
    for (int i = 0; i < 20000 && !parted; ++i) {
        first.Update();
        second.Update();
        bothListened = bothListened || (first.IsInConversation() && second.IsInConversation());
        talked = talked || first.IsTalking() || second.IsTalking();
        mostTalks = std::max({mostTalks, first.GetTalkCount(), second.GetTalkCount()});
        parted = !first.IsInConversation() && !second.IsInConversation() && !spots[0]->occupied &&
                 !spots[1]->occupied && bothListened;
    }
    EXPECT_TRUE(bothListened);
    EXPECT_TRUE(talked);
    EXPECT_TRUE(parted);
    EXPECT_LE(mostTalks, 11);
    // The talk sound of each voice was played.
    bool talkSound = false;
    for (const auto& sound : app.sounds)
        talkSound = talkSound || sound.name == "sounds/town_persons/man_1/talk_0000" ||
                    sound.name == "sounds/town_persons/woman_1/talk_0000";
    EXPECT_TRUE(talkSound);
}

TEST_F(TownPeopleTest, AListenerFacesItsPartnerAndAHeldSpotWithoutAWayIsGivenUp) {
    OpenNetwork();
    const auto& spots = town->Inhabitants().GetMeetingSpots();
    // Spot 0 (480, 340) sees its partner at (520, 320): right and up. Spot 1 sees left and
    // down: the right_down frames mirrored.
    struct Case {
        size_t spot;
        float mirror;
    } cases[] = {{0, 1.0f}, {1, -1.0f}};
    for (const Case& c : cases) {
        CTownPerson& person = Person(1);
        person.SetPosition(spots[c.spot]->x + 1.0f, spots[c.spot]->y);
        person.GoToMeetingSpot(spots[c.spot].get());
        for (int i = 0; i < 1000 && person.GetState() == CTownPerson::kWalking; ++i)
            person.Update();
        EXPECT_EQ(person.GetState(), CTownPerson::kListening) << c.spot;
        EXPECT_EQ(person.GetMirror(), c.mirror) << c.spot;
        // Asked to leave, it frees the spot and walks away at the next wrap.
        person.RequestLeaveConversation();
        for (int i = 0; i < 100 && person.IsInConversation(); ++i)
            person.Update();
        EXPECT_FALSE(person.IsInConversation());
        EXPECT_FALSE(spots[c.spot]->occupied);
    }
    // A lone spot far from every person way point: held, but given up at the next stay wrap
    // so that no one waits for it.
    Open(Path("path", 1, 100, 100, "2") + Path("path", 2, 200, 100, "1") +
         Path("path_3", 3, 2000, 2000, "4") + Path("path_3", 4, 2040, 2000, "3"));
    CTownPerson& person = Person(1);
    CTownMeetingSpot* lone = town->Inhabitants().GetMeetingSpots()[0].get();
    person.Stand();
    person.Update();
    person.Update();
    ASSERT_GT(person.GetFrame(), 0.0f);
    person.GoToMeetingSpot(lone);
    EXPECT_TRUE(lone->occupied);
    // No walk: it stands anew, its stay frames from the start.
    EXPECT_EQ(person.GetState(), CTownPerson::kStanding);
    EXPECT_EQ(person.GetFrame(), 0.0f);
    EXPECT_EQ(person.GetGoalWayPoint(), nullptr);
    for (int i = 0; i < 100 && lone->occupied; ++i)
        person.Update();
    EXPECT_FALSE(lone->occupied);
}

TEST_F(TownPeopleTest, AnArrivalAtASpotWithoutAPartnerStandsAndGivesTheSpotUp) {
    OpenNetwork();
    const auto& spots = town->Inhabitants().GetMeetingSpots();
    // Spot 13 is linked only to spot 12, which has two neighbours: neither has a partner.
    CTownMeetingSpot* lone = spots[3].get();
    ASSERT_EQ(lone->partner, nullptr);
    CTownPerson& person = Person(1);
    person.SetPosition(300.0f, 300.0f);
    person.GoToMeetingSpot(lone);
    ASSERT_EQ(person.GetState(), CTownPerson::kWalking);
    for (int i = 0; i < 5000 && person.GetState() == CTownPerson::kWalking; ++i)
        person.Update();
    // Nobody to face: it stands at the spot instead of listening.
    EXPECT_EQ(person.GetState(), CTownPerson::kStanding);
    EXPECT_NEAR(person.GetX(), lone->x, 0.01f);
    EXPECT_NEAR(person.GetY(), lone->y, 0.01f);
    EXPECT_EQ(person.GetMeetingSpot(), lone);
    // At the end of its stay loop it lets the spot go.
    for (int i = 0; i < 1000 && lone->occupied; ++i)
        person.Update();
    EXPECT_FALSE(lone->occupied);
    EXPECT_NE(person.GetMeetingSpot(), lone);
}

TEST_F(TownPeopleTest, TheMayorOpensADialogOfTheStandingPointHeReaches) {
    struct Case {
        const char* words;
        int zoomCount;
        std::vector<int> draws;  // after the mayor's walk: the dialog pick, the zoom chance
        std::vector<int> bounds; // what those draws were asked for
        const char* dialog;      // "": none
    } cases[] = {
        {"hello welcome", 9, {0}, {1}, "hello"},         // two names: always the first
        {"hello welcome greet", 9, {1}, {2}, "welcome"}, // the last name is never drawn
        {"hello welcome greet", 9, {7}, {2}, "hello"},   // a replay's odd draw still picks a name
        {"", 3, {80}, {100}, "zoom_scale_dialog.xml"},   // no names, but the zoom hint
        {"", 3, {70}, {100}, ""},                        // no names, no hint
        {"", 9, {99}, {}, ""},                           // zoomed often enough: never the hint
        {"hello", 3, {71}, {100}, "zoom_scale_dialog.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.words) + " " + std::to_string(c.draws.empty() ? -1 : c.draws[0]));
        OpenWithTalkingHouse(c.words, *c.dialog ? c.dialog : "none.xml", c.zoomCount);
        const testsupport::CurrentFolder here(folder_.path());
        gSceneShiftX = gSceneShiftY = 0.0f;
        CTownBuilding* house = Building("building_1");
        ASSERT_EQ(house->GetStandingPoints().size(), 1u);
        const CTownPathPoint* point = &house->GetStandingPoints()[0];
        CTownPerson& mayor = Person(0);
        mayor.SetPosition(300.0f, 300.0f);
        mayor.WalkToStandingPoint(point);
        ASSERT_EQ(mayor.GetState(), CTownPerson::kWalking);
        app.randoms = c.draws;
        app.randomBounds.clear();
        for (int i = 0; i < 5000 && mayor.GetState() == CTownPerson::kWalking; ++i)
            mayor.Update();
        EXPECT_EQ(app.randomBounds, c.bounds);
        EXPECT_EQ(mayor.GetX(), point->x);
        EXPECT_EQ(mayor.GetY(), point->y);
        EXPECT_EQ(Dialog().IsOpen(), *c.dialog != '\0');
        if (Dialog().IsOpen()) {
            EXPECT_EQ(Dialog().Slot().Get()->GetFile(),
                      std::string("data/game_dialogs/town_dialogs/") + c.dialog);
            EXPECT_TRUE(mayor.IsDialogOpen());
        }
    }
    // A building replacing its scene stops the mayor heading for one of its points.
    OpenNetwork("<Object image=\"data/town_buildings/building_1/building_place/back.xml\" pos=\"300 250\"/>");
    CTownPerson& mayor = Person(0);
    mayor.SetPosition(100.0f, 300.0f);
    mayor.WalkToStandingPoint(&Building("building_1")->GetStandingPoints()[0]);
    mayor.Update();
    town->Inhabitants().ReleaseStandingPointTargets(Building("building_1")->GetStandingPoints());
    EXPECT_EQ(mayor.GetTargetPoint(), nullptr);
    EXPECT_EQ(mayor.GetState(), CTownPerson::kStanding);
}

// On a later visit the mayor is sent to a standing point, and half the time (a draw of 50 or
// less) he starts a step from it so that he is soon there: by the house's point (310, 295) the
// way point one step on from the nearest (300, 300) is (100, 300); otherwise he starts where he
// was drawn, (900, 300). He is placed there before he is sent, since a walk is laid from where
// the walker stands: a place given after sending him is gone at his next update.
TEST_F(TownPeopleTest, TheMayorSentToAPointHalfTheTimeStartsAStepFromIt) {
    struct Case {
        int chance;
        float startX;
    } cases[] = {{50, 100.0f}, {51, 900.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chance);
        app.randoms = {4, c.chance}; // the drawn start: the fifth way point
        OpenWithTalkingHouse("hello", "hello", 9);
        CTownPerson& mayor = Person(0);
        ASSERT_EQ(mayor.GetState(), CTownPerson::kWalking);
        EXPECT_EQ(mayor.GetX(), c.startX);
        EXPECT_EQ(mayor.GetY(), 300.0f);
        Step(1);
        EXPECT_NEAR(mayor.GetX(), c.startX, 10.0f);
        EXPECT_NEAR(mayor.GetY(), 300.0f, 10.0f);
    }
    CTownPerson& mayor = Person(0);
    const float walkingX = mayor.GetX();
    mayor.SetPosition(100.0f, 300.0f);
    Step(1);
    EXPECT_NEAR(mayor.GetX(), walkingX, 10.0f) << "back on the way laid from where he stood";
}

TEST_F(TownPeopleTest, TheMayorGoesOnAtTheEndOfHisStayLoopOnceATalkIsOver) {
    OpenWithTalkingHouse("hello", "hello", 9);
    gSceneShiftX = gSceneShiftY = 0.0f;
    CTownPerson& mayor = Person(0);
    mayor.SetPosition(300.0f, 300.0f);
    {
        const testsupport::CurrentFolder here(folder_.path());
        mayor.WalkToStandingPoint(&Building("building_1")->GetStandingPoints()[0]);
    }
    int update = 0;
    for (; update < 5000 && !Dialog().IsOpen(); ++update)
        Step(1);
    ASSERT_TRUE(Dialog().IsOpen());
    // The player skips the talk; it fades out, and the mayor stands on by his building.
    town->OnButtonPress(CTownHud::kSkipButton);
    for (; update < 10000 && Dialog().IsOpen(); ++update)
        Step(1);
    ASSERT_FALSE(Dialog().IsOpen());
    const int closed = update;
    for (; update < 10000 && mayor.GetState() == CTownPerson::kStanding; ++update)
        Step(1);
    EXPECT_EQ(mayor.GetState(), CTownPerson::kWalking);
    // No rest of his own: at the latest when his stay frames next come round (the pause a
    // reader gets is the length of his stay loop).
    EXPECT_LE(update - closed, 400);
}

// The mayor's bubble is placed by him in the scene and goes through the camera once: with the
// view moved, its box still stands just above him on the screen (the tail at his head), not
// shifted a second time away from him or off the screen.
TEST_F(TownPeopleTest, TheMayorsBubbleStandsByHimWhereverTheViewIs) {
    OpenWithTalkingHouse("hello", "hello", 9);
    const testsupport::CurrentFolder here(folder_.path());
    gSceneShiftX = -150.0f;
    gSceneShiftY = -60.0f;
    const CTownPathPoint* point = &Building("building_1")->GetStandingPoints()[0];
    CTownPerson& mayor = Person(0);
    mayor.SetPosition(300.0f, 300.0f);
    mayor.WalkToStandingPoint(point);
    app.randoms = {0};
    for (int i = 0; i < 5000 && mayor.GetState() == CTownPerson::kWalking; ++i)
        mayor.Update();
    ASSERT_TRUE(Dialog().IsOpen());
    float x = 0.0f;
    float y = 0.0f;
    Dialog().Slot().Get()->GetBackPosition(x, y);
    // His place less (90, 215), through the camera once (at scale 1 the shift alone).
    EXPECT_FLOAT_EQ(x, mayor.GetX() - 90.0f - 150.0f);
    EXPECT_FLOAT_EQ(y, mayor.GetY() - 215.0f - 60.0f);
    gSceneShiftX = gSceneShiftY = 0.0f;
}

// The mayor's talk opens only where he is drawn far enough inside the screen: at scale 1 the
// draw puts him at his drawing point and the camera shift each cut to whole pixels, and that
// is the place tested. At the house's point (310, 295) his frames (no shift of their own,
// raised by the default draw shift of 12) stand at (310, 283) in the scene; a camera shift of
// -300.5 puts him exactly 9.5 px from the left, but he is drawn at 310 - 300 = 10, and so is
// the top with -273.5.
TEST_F(TownPeopleTest, TheMayorsTalkOpensByWhereHeIsDrawnAtTheScreensEdge) {
    struct Case {
        const char* what;
        float shiftX;
        float shiftY;
        bool opens;
    } cases[] = {
        {"drawn at x 10, exactly 9.5", -300.5f, -273.0f, true},
        {"drawn at x 9", -301.0f, -273.0f, false},
        {"drawn at y 10, exactly 9.5", -300.0f, -273.5f, true},
        {"drawn at y 9", -300.0f, -274.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenWithTalkingHouse("hello", "hello", 9);
        CTownPerson& mayor = Person(0);
        mayor.SetPosition(300.0f, 300.0f);
        {
            const testsupport::CurrentFolder here(folder_.path());
            mayor.WalkToStandingPoint(&Building("building_1")->GetStandingPoints()[0]);
        }
        ASSERT_EQ(mayor.GetState(), CTownPerson::kWalking);
        gSceneShiftX = c.shiftX;
        gSceneShiftY = c.shiftY;
        for (int i = 0; i < 5000 && mayor.GetState() == CTownPerson::kWalking; ++i)
            Step(1);
        ASSERT_EQ(mayor.GetState(), CTownPerson::kStanding);
        EXPECT_EQ(mayor.GetX(), 310.0f);
        EXPECT_EQ(mayor.GetY(), 295.0f);
        EXPECT_EQ(Dialog().IsOpen(), c.opens);
        EXPECT_EQ(mayor.IsDialogOpen(), c.opens);
    }
    gSceneShiftX = gSceneShiftY = 0.0f;
}

TEST_F(TownPeopleTest, TheEarlierOfTwoEqualWalkersThatMeetSlowsDown) {
    OpenNetwork();
    CTownPerson& earlier = Person(1);
    CTownPerson& later = Person(2);
    for (CTownPerson* person : {&earlier, &later}) {
        person->SetPosition(110.0f, 300.0f);
        person->WalkTo(town->Inhabitants().GetPersonWayPoints()[3].get(), 0.0f, 0.0f);
        person->Update();
    }
    ASSERT_EQ(earlier.GetState(), CTownPerson::kWalking);
    // Asked the other way round, nothing changes: the later one never gives way.
    later.AvoidCrowding(earlier);
    EXPECT_EQ(later.GetSpeedScaleTarget(), 1.0f);
    earlier.AvoidCrowding(later);
    EXPECT_FLOAT_EQ(earlier.GetSpeedScaleTarget(), 0.9f);
    EXPECT_EQ(later.GetSpeedScaleTarget(), 1.0f);
    // Once slower they differ by more than a tenth: no further change.
    earlier.AvoidCrowding(later);
    EXPECT_FLOAT_EQ(earlier.GetSpeedScaleTarget(), 0.9f);
    // The speed follows at 1 per second; the target is held until the time since it was set
    // is above 7 s, which steps of 0.01 in float pass in the 700th update.
    for (int i = 0; i < 10; ++i)
        earlier.Update();
    EXPECT_NEAR(earlier.GetSpeedScale(), 0.9f, 1e-4f);
    for (int i = 0; i < 689; ++i)
        earlier.Update();
    EXPECT_FLOAT_EQ(earlier.GetSpeedScaleTarget(), 0.9f);
    earlier.Update();
    EXPECT_EQ(earlier.GetSpeedScaleTarget(), 1.0f);
}

TEST_F(TownPeopleTest, FrameEventsPlayTheirSoundsAndALoopedOneFadesWithItsAnimation) {
    gInteractionActions["town_man_1"] = {
        {1, "walk", "sounds/steps", "looped", "play_sound"},
        {2, "stay", "sounds/hum", "", "play_sound"},
        {3, "stay", "sounds/ignored", "", "spawn_action_particle"},
    };
    OpenNetwork();
    auto walker =
        std::make_unique<CTownPerson>(&town->Inhabitants(), &town->Dialog(), "man_1", 110.0f, 300.0f, 99);
    walker->WalkTo(town->Inhabitants().GetPersonWayPoints()[1].get(), 0.0f, 0.0f);
    app.sounds.clear();
    int updates = 0;
    while (walker->GetState() == CTownPerson::kWalking && updates < 1000) {
        walker->Update();
        ++updates;
    }
    ASSERT_EQ(walker->GetState(), CTownPerson::kStanding);
    // The looped sound started once for the whole walk, however often its frame came.
    ASSERT_EQ(app.sounds.size(), 1u);
    EXPECT_EQ(app.sounds[0].name, "sounds/steps");
    EXPECT_TRUE(app.sounds[0].looped);
    EXPECT_EQ(app.sounds[0].maxInstances, 2);
    const int steps = app.sounds[0].channel;
    // Standing, it loses 2 per second and stops once at 0 or below: 1 less fifty steps of 0.02
    // in float is still a crumb above 0, so it stops in the 51st update. The one-shot comes at
    // its frame.
    for (int i = 0; i < 25; ++i)
        walker->Update();
    EXPECT_EQ(app.channelVolumes[steps], 50);
    EXPECT_TRUE(app.stoppedChannels.empty());
    for (int i = 0; i < 25; ++i)
        walker->Update();
    EXPECT_EQ(app.channelVolumes[steps], 0);
    EXPECT_TRUE(app.stoppedChannels.empty());
    walker->Update();
    EXPECT_EQ(app.stoppedChannels, std::vector<int>{steps});
    ASSERT_EQ(app.sounds.size(), 2u);
    EXPECT_EQ(app.sounds[1].name, "sounds/hum");
    EXPECT_FALSE(app.sounds[1].looped);
    EXPECT_EQ(app.sounds[1].maxInstances, 1);
    // Going, it stops the one-shot that still plays on its channel.
    const int hum = app.sounds[1].channel;
    walker.reset();
    EXPECT_EQ(app.stoppedChannels, (std::vector<int>{steps, hum}));

    // Stay variants are found up to the first missing one.
    AddSequence("images/town_persons/woman_2/stay_2/stay_", 2, 20, 40, 1.0f);
    AddSequence("images/town_persons/woman_2/stay_4/stay_", 2, 20, 40, 1.0f);
    EXPECT_EQ(CTownPerson(&town->Inhabitants(), &town->Dialog(), "woman_2", 0.0f, 0.0f, 1)
                  .GetStaySequences()
                  .size(),
              2u);
    EXPECT_EQ(
        CTownPerson(&town->Inhabitants(), &town->Dialog(), "man_2", 0.0f, 0.0f, 1).GetStaySequences().size(),
        1u);
}

TEST_F(TownPeopleTest, AReplayOfTheTownEndsInTheRecordedState) {
    gTownPersonsCount = {{0, 6}, {100, 6}};
    auto run = [&](uint32_t seed) {
        const SeededRandom random(seed);
        // A replay is a process of its own: the C library's generator starts afresh.
        std::srand(1);
        OpenNetwork();
        Step(3000);
        std::vector<float> where;
        for (const auto& person : town->Inhabitants().GetPersons()) {
            where.push_back(person->GetX());
            where.push_back(person->GetY());
        }
        return std::make_pair(Digest(), where);
    };
    const auto first = run(11);
    const auto second = run(11);
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    // The people moved: the digest sees them.
    const auto other = run(12);
    EXPECT_NE(first.first, other.first);
}

// Which of a standing point's talks the mayor opens is town state: the playback of a visit
// opens the dialog its recording opened, whatever the framework generator's seed was when the
// recording started (a playback starts it on its own fixed one), though the inhabitants drew
// recorded numbers before the mayor arrived.
TEST_F(TownPeopleTest, APlaybackOpensTheDialogItsRecordingOpenedAtAStandingPoint) {
    gTownPersonsCount = {{0, 6}, {100, 6}};
    const std::string folder = "data/game_dialogs/town_dialogs/";
    folder_.write(folder + "welcome", "<d><p text='20' skip_by_click='0'/></d>");
    struct Visit {
        std::string dialog; // "": none open
        uint32_t digest = 0;
    };
    const auto visit = [&](unsigned seed) {
        // Each run is a process of its own: the framework generator starts from the seed (a
        // playback's is always the same) and the C library's afresh.
        SeedRandom(seed);
        std::srand(1);
        OpenWithTalkingHouse("hello welcome greet", "hello", 9);
        // The inhabitants walk and draw recorded numbers before the mayor sets off.
        Step(300);
        gSceneShiftX = gSceneShiftY = 0.0f;
        CTownPerson& mayor = Person(0);
        mayor.WalkToStandingPoint(&Building("building_1")->GetStandingPoints()[0]);
        for (int i = 0; i < 5000 && mayor.GetState() == CTownPerson::kWalking; ++i)
            Step(1);
        Visit done;
        if (Dialog().IsOpen())
            done.dialog = Dialog().Slot().Get()->GetFile();
        Step(100);
        done.digest = Digest();
        return done;
    };
    std::set<std::string> opened;
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        Visit recorded;
        std::vector<float> tape;
        {
            const testsupport::TapedRandom recording;
            recorded = visit(seed);
            tape = recording.Tape();
        }
        const testsupport::TapedRandom playback(tape);
        const Visit played = visit(0);
        EXPECT_EQ(played.dialog, recorded.dialog);
        EXPECT_EQ(played.digest, recorded.digest);
        opened.insert(recorded.dialog);
    }
    // The talk is drawn among all but the last name.
    EXPECT_EQ(opened, (std::set<std::string>{folder + "hello", folder + "welcome"}));
}

} // namespace
