// The portrait collection event on the main title against the stand-in
// back-end: the player's portraits stored there come down on the first run
// before any event is drawn, stars unlock portraits, a second run keeps its
// own lists and uploads them, and a new event is drawn once the old one ran
// out on the game clock.
#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

#include "core/persistence/CPlayerPrefs.h"
#include "core/util/DateTimeCheat.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "social/competition/KVPortraitDataController.h"
#include "social/competition/OMBPortraitCollectionController.h"
#include "tests/e2e/MainRoadFixture.h"
#include "tests/support/EventClock.h"
#include "trivia/quiz/ZBLStarsManager.h"
#include "core/util/ButtonPlayGame.h"

namespace e2e {
namespace {

using engine::Json;

// Lands every draw on the first of the candidates.
class FirstCandidate : public engine::Random {
protected:
    // A constant sample makes the draw repeatable, which lets the test name the drawn collection
    // outright.
    int Sample31() override { return 0; }
};

// This fixture talks to the back-end in two ways: through the running game, and directly over HTTP
// with a session of its own, to seed the lists and to see what the game has sent.
class PortraitEventRoad : public DeviceTest {
protected:
    void SetUp() override {
        road = "portrait-event";
        DeviceTest::SetUp();
        hbtest::EventClock::Options options;
        options.backend = &backend;
        clock = std::make_unique<hbtest::EventClock>(options);
        // A static pointer to a member of this fixture, so it has to be cleared before the fixture
        // is destroyed.
        OMBPortraitCollectionController::drawSource = &draw;
    }
    void TearDown() override {
        OMBPortraitCollectionController::drawSource = nullptr;
        DeviceTest::TearDown();
        // The clock is kept until the base has finished tearing down.
        clock.reset();
    }

    // A session of the player's own device, as its next sync would get one.
    void OpenSession() {
        httplib::Client client(backend.Host(), backend.Port());
        // The reply's cookie is what the direct portrait requests below send along, so this has to
        // run before them.
        auto synced = client.Put("/api/users/" + playerId,
                                 engine::Dump(Json{{"device", device}, {"no_update", true}}), "application/json");
        // The result is false when no reply came at all, so it is tested before its status is
        // read.
        ASSERT_TRUE(synced);
        ASSERT_EQ(synced->status, 200) << synced->body;
        cookie = hbtest::BackendProcess::SessionCookie(synced->get_header_value("Set-Cookie"));
        ASSERT_FALSE(cookie.empty());
    }
    void StoreOnBackend(const Json& collections) {
        httplib::Client client(backend.Host(), backend.Port());
        // This goes to the same path as the game's own uploads, so PortraitPuts counts it too.
        auto put = client.Put("/api/portrait_collections/" + playerId, {{"Cookie", cookie}},
                              engine::Dump(Json{{"portrait_collections", collections}}), "application/json");
        ASSERT_TRUE(put);
        ASSERT_EQ(put->status, 200) << put->body;
    }
    Json OnBackend() const {
        httplib::Client client(backend.Host(), backend.Port());
        auto got = client.Get("/api/portrait_collections?id=" + playerId, {{"Cookie", cookie}});
        // An empty value on failure lets a polling caller compare and simply try again.
        if (!got || got->status != 200) return Json();
        return engine::ParseJson(got->body)["portrait_collections"];
    }
    // The journal's PUTs of this player's portraits, oldest first, as bodies.
    std::vector<Json> PortraitPuts() const {
        httplib::Client client(backend.Host(), backend.Port());
        auto res = client.Get("/test/requests");
        std::vector<Json> out;
        if (!res) return out;
        const Json journal = engine::ParseJson(res->body);
        for (const auto& r : journal["requests"])
            if (r["method"] == "PUT" && r["path"] == "/api/portrait_collections/" + playerId)
                out.push_back(engine::ParseJson(r["body"].get<std::string>()));
        return out;
    }
    // "NonCoin Award" events of unlocked portraits.
    int PortraitAwards() const {
        int n = 0;
        // The comparison adds 1 or 0, and an event without a source counts as 0.
        for (const Json& data : tracker.Data("NonCoin Award")) n += data.value("Source", "") == "Portrait Complete";
        return n;
    }
    static KVPortraitDataController* Data() { return KVPortraitDataController::Instance(); }
    static OMBPortraitCollectionController* Event() { return OMBPortraitCollectionController::Instance(); }
    static std::vector<std::string> Unlocked(const std::string& collection) {
        // An empty list can also mean that the controller does not exist yet.
        return Data() ? Data()->GetUnlockedPortraitsByCollection(collection) : std::vector<std::string>{};
    }
    // As the quiz pays: through the scene's stars manager, else a transient one.
    static int Award(int stars) {
        ZBLStarsManager* manager = ZBLStarsManager::Instance();
        if (!manager) manager = &engine::GameObject::Create("ZBLStarsManager")->AddComponent<ZBLStarsManager>();
        return manager->AwardStar(stars, "Portrait Road", "", nullptr);
    }
    ::testing::AssertionResult EnterGameScene() {
        if (auto closed = CloseNewMissionPopup(); !closed) return closed;
        ButtonPlayGame* play = nullptr;
        // The pointer is set by the poll that succeeds, and is used only after that.
        if (!RunUntil([&] { return (play = PlayButtonOnScreen()) != nullptr; }, 15.0))
            return ::testing::AssertionFailure() << "no play button; labels: " << VisibleLabels();
        if (auto tap = TapCentreOf(play->gameObject()); !tap) return tap;
        if (!RunUntil([&] { return ActiveScene() == "Game"; }, 10.0))
            return ::testing::AssertionFailure() << "the game scene did not load";
        return ::testing::AssertionSuccess();
    }

    // Used both for the prepared player and for the direct session, so the back-end sees one and
    // the same device.
    const std::string device = "an-e2e-portrait-road";
    std::string cookie;
    FirstCandidate draw;
    std::unique_ptr<hbtest::EventClock> clock;
};

TEST_F(PortraitEventRoad, UnlocksPortraitsFromStarsAndSyncsThem) {
    PreparedPlayer start;
    start.level = 8;
    start.device = device;
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    ASSERT_NO_FATAL_FAILURE(OpenSession());
    // Stored before the first boot so that the run finds it. Key "1" is the Ocean collection and
    // the numbers count from zero: 0 and 2 are ZBL_Ocean_01 and ZBL_Ocean_03.
    ASSERT_NO_FATAL_FAILURE(StoreOnBackend({{"1", {0, 2}}}));

    // ---- first run: the back-end's lists come down, then the first event ----
    ASSERT_TRUE(Boot());
    // Noted during the polls, because once the reply is in, nothing would show that an event had
    // been drawn too early.
    bool drawnBeforeReply = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (Event() && Event()->currentProgress() && !KVPortraitDataController::hasGottenServerData)
                drawnBeforeReply = true;
            return Event() && Event()->currentProgress();
        },
        30.0))
        << "no event was drawn";
    EXPECT_FALSE(drawnBeforeReply) << "the first event waits for the server's reply";
    EXPECT_EQ(Unlocked("Ocean"), (std::vector<std::string>{"ZBL_Ocean_01", "ZBL_Ocean_03"}));
    EXPECT_TRUE(Unlocked("Safari").empty());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(KVPortraitDataController::VersionPP), 2);
    EXPECT_EQ(Event()->currentProgress()->chosenCollection, "Safari");
    // A copy, compared after the restart to show that the event was kept, and after the expiry to
    // show that it was replaced.
    const engine::DateTime firstStart = Event()->currentProgress()->collectionStartTime;
    ASSERT_TRUE(Shot("lobby-first-run"));

    // Counted first, so that only awards made from here on matter.
    const int tracked = PortraitAwards();
    // The first portrait costs 1000 stars and the second 2000, so 3500 unlocks both and leaves 500
    // towards the third.
    ASSERT_EQ(Award(3500), 3500) << "no bonus on this award";
    EXPECT_EQ(Unlocked("Safari"), (std::vector<std::string>{"ZBL_Safari_01", "ZBL_Safari_02"}));
    EXPECT_EQ(Event()->currentProgress()->starsCollected, 500);
    EXPECT_TRUE(Event()->currentProgress()->showUnlockedPortrait);
    EXPECT_EQ(PortraitAwards(), tracked + 2) << "one per unlocked portrait";
    // Gives an unwanted upload time to show up before the count is checked.
    RunWithIo(2.0);
    EXPECT_TRUE(PortraitPuts().size() == 1) << "only the seeding PUT: uploads start with the next run";

    // ---- second run: the stored event and lists are the device's own ----
    ASSERT_NO_FATAL_FAILURE(StoreOnBackend({{"1", {5}}}));
    // Taken after the test's own PUT, so that the only thing left to count is the game's upload.
    const size_t putsBefore = PortraitPuts().size();
    ASSERT_TRUE(Restart());
    // Without this wait the lists could look kept merely because no reply had arrived yet.
    ASSERT_TRUE(RunUntil([] { return KVPortraitDataController::hasGottenServerData; }, 30.0)) << "no GET reply";
    ASSERT_NE(Event(), nullptr);
    ASSERT_NE(Event()->currentProgress(), nullptr);
    EXPECT_EQ(Event()->currentProgress()->collectionStartTime, firstStart) << "the stored event is kept";
    EXPECT_EQ(Event()->currentProgress()->starsCollected, 500);
    EXPECT_EQ(Unlocked("Ocean"), (std::vector<std::string>{"ZBL_Ocean_01", "ZBL_Ocean_03"}))
        << "the reply is ignored once the device's lists are current";

    // The 500 stars kept from the first run and these 2500 make 3000, exactly the price of the
    // third portrait, so nothing is left over.
    ASSERT_EQ(Award(2500), 2500);
    EXPECT_EQ(Unlocked("Safari"), (std::vector<std::string>{"ZBL_Safari_01", "ZBL_Safari_02", "ZBL_Safari_03"}));
    EXPECT_EQ(Event()->currentProgress()->starsCollected, 0);
    // The upload carries every collection, also those with nothing unlocked. Key "0" is Safari
    // with its three new portraits and key "1" is Ocean as it came down at first, without the 5
    // stored since.
    const Json sent{{"0", {0, 1, 2}}, {"1", {0, 2}}, {"2", Json::array()}, {"3", Json::array()}};
    ASSERT_TRUE(RunUntil([&] { return PortraitPuts().size() == putsBefore + 1; }, 20.0)) << "no upload after the unlock";
    // The journal runs oldest first, so the last entry is the upload just waited for.
    EXPECT_EQ(PortraitPuts().back(), (Json{{"portrait_collections", sent}}));
    ASSERT_TRUE(RunUntil([&] { return OnBackend() == sent; }, 10.0)) << "the stand-in holds " << OnBackend().dump();

    // ---- the event runs out on the game clock; the next scene change draws ----
    clock->Advance(48 * 3600 + 1);
    EXPECT_EQ(Event()->currentProgress()->collectionStartTime, firstStart) << "nothing checks before the change";
    // The change of scene is what makes the controller look at the clock.
    ASSERT_TRUE(EnterGameScene());
    ASSERT_NE(Event()->currentProgress(), nullptr);
    EXPECT_GT(Event()->currentProgress()->collectionStartTime, firstStart + engine::TimeSpan::FromHours(48));
    EXPECT_EQ(Event()->currentProgress()->chosenCollection, "Safari") << "the scripted draw's first candidate";
    const Json kept = engine::ParseJson(CPlayerPrefs::GetString(OMBPortraitCollectionController::COLLECTION_INACTIVE_DATA));
    // The old event's stars are filed under its collection's name. The third unlock had left 0,
    // and the default of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(kept.value("Safari", -1), 0) << kept.dump();
    ASSERT_TRUE(Shot("game-after-expiry"));
}

}  // namespace
}  // namespace e2e
