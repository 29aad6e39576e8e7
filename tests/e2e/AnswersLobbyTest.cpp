// The guess-the-answers title's lobby, on a device of its own against the
// stand-in back-end: its play button waits for the question data, a paid tap
// takes the entry, flies the coins and starts the game scene; a new player
// plays free and a player short of coins meets the store. The lobby and the
// coin flight are photographed under e2e-shots/answers-lobby/.
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/AppLoader.h"
#include "core/app/TrackerManager.h"
#include "core/persistence/Player.h"
#include "core/util/ScreenFaderV2.h"
#include "core/util/UUI_EventsController.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "store/screens/KVStoreProxy.h"
#include "tests/e2e/MainRoadFixture.h"
#include "titles/answers/CVNDataParser.h"
#include "titles/answers/CVNPlayButton.h"
#include "engine/media/AudioClip.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVAudioDefinition.h"
#include "ui/audio/KVSoundController.h"
#include "ui/currency/CoinCurrencyCollectAnimationInstantiator.h"
#include "ui/currency/CurrencyParticles.h"

namespace e2e {
namespace {

// The lobby takes this much for a level, and the tests lean on it from both sides: 1000 coins must
// become 900, while 99 coins, one short, must charge nothing.
constexpr int kEntryCost = 100;
// Seconds from a paid tap to the start of the scene change. It is a lower bound for the paid level
// and an upper bound for the free one, which must load sooner.
constexpr double kEntryWait = 1.25;

// The coin spends with their source.
class SpendRecorder : public Tracker {
public:
    SpendRecorder() { AddEvent("Coins Spent"); }
    // The name is compared here as well, so the list holds coin spends and nothing else, whatever
    // the manager passes on.
    void trackEvent(const std::string& eventName, const engine::Json& data) override {
        if (eventName == "Coins Spent") spends.push_back(data);
    }
    // Looks at the value under every key, so the count does not depend on what the source field is
    // called. The string test runs first, which keeps numbers and nested objects out of the
    // comparison. An event carrying the same source under two keys would count twice.
    int WithSource(const std::string& source) const {
        int n = 0;
        for (const engine::Json& data : spends)
            for (const auto& [key, value] : data.items()) n += value.is_string() && value == source;
        return n;
    }
    // Nothing empties this during a test, so the zero expected at the end of the free-play case
    // covers both of its players.
    std::vector<engine::Json> spends;
};

class AnswersLobby : public DeviceTest {
protected:
    void SetUp() override {
        road = "answers-lobby";
        DeviceTest::SetUp();
        UseTitle(Kavelin::GameNames::Corvane);
        // The callback captures the fixture, and the event it joins is static. The token is kept
        // so that TearDown can detach it before the fixture is destroyed.
        token_ = engine::SceneManager::sceneLoaded().Add(
            [this](engine::Scene& s, engine::LoadSceneMode) { loads.push_back({s.name(), Now()}); });
    }
    void TearDown() override {
        // The manager was given the address of a fixture member, so it has to let go of it before
        // that member dies.
        if (TrackerManager* m = TrackerManager::Existing()) m->removeTracker(&spends);
        engine::SceneManager::sceneLoaded().Remove(token_);
        DeviceTest::TearDown();
    }

    // Null while no enabled button exists, as during scene changes. It does not tell whether a tap
    // would reach the button; the tests use PlayButtonOnScreen for that.
    static CVNPlayButton* Play() {
        for (CVNPlayButton* b : engine::Object::FindObjectsOfType<CVNPlayButton>())
            if (b->isActiveAndEnabled()) return b;
        return nullptr;
    }
    static bool Interactable(const CVNPlayButton& play) { return play.button && play.button->IsInteractable(); }
    // An unset reference counts as not shown.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    static std::string LabelOf(const engine::Ref<engine::GameObject>& go) {
        auto* text = go ? go->GetComponentInChildren<engine::Text>() : nullptr;
        return text ? text->text() : std::string();
    }
    // Plays of the running title's general clip.
    static int Played(KVAudioDefinition::GeneralClip type) {
        // Counts history records by clip name. A missing controller, definition or clip gives -1,
        // so it cannot be taken for a clip that was simply never played.
        KVAudioController* audio = KVAudioController::Instance();
        if (!audio || !audio->sound || !audio->sound->definition) return -1;
        const auto& clips = audio->sound->definition->generalClips;
        const size_t index = static_cast<size_t>(type);
        // The enum value is used as an index, so the range is checked before the slot is read.
        if (index >= clips.size() || !clips[index]) return -1;
        int n = 0;
        for (const auto& record : engine::AudioSystem::history()) n += record.clip == clips[index]->name();
        return n;
    }

    // Boots to the lobby, watching the play button every frame on the way and
    // until the question data has loaded: it must never take a tap before.
    ::testing::AssertionResult BootWatchingThePlayButton() {
        AppLoader::SetTitleOverride(title);
        engine::SceneManager::LoadScene("Bootstrap");
        bool early = false;
        // Runs inside the wait's condition, so the button is sampled at each poll and not just
        // once at the end.
        auto watch = [&] {
            CVNPlayButton* play = Play();
            // Samples count only between the button's start and the arrival of the question data;
            // outside that window the function does nothing.
            if (!play || !play->started() || CVNDataParser::dataLoaded) return;
            framesBeforeLoad++;
            if (Interactable(*play)) early = true;
            // A tap now changes nothing.
            if (framesBeforeLoad == 1) {
                // One probing tap is made, on the first sample. Its own result is dropped because
                // a refused tap is fine here; what matters is that the button is not paying and
                // the balance has not moved.
                const long long before = Coins();
                (void)TapCentreOf(play->gameObject());
                tapBeforeLoad = play->IsPaying() || Coins() != before;
            }
        };
        if (!RunUntil(
                [&] {
                    watch();
                    // The scene count must be back to one, so the wait does not end while another
                    // scene is still loaded beside the lobby.
                    return ActiveScene() == "LaunchScene" && engine::SceneManager::sceneCount() == 1 &&
                           CVNDataParser::dataLoaded;
                },
                20.0))
            return ::testing::AssertionFailure() << "the lobby or its question data did not come; scene \""
                                                 << ActiveScene() << "\"";
        // The flag is never reset during the boot, so a single interactable sample fails it even
        // if the button was blocked again later.
        if (early) return ::testing::AssertionFailure() << "the play button took taps before the questions loaded";
        if (TrackerManager* m = TrackerManager::Instance()) {
            // Both recorders join only after the boot, so events sent during it are not in their
            // lists.
            m->addTracker(&tracker);
            m->addTracker(&spends);
        }
        return ::testing::AssertionSuccess();
    }

    // Gives the first load of that scene at or after the given time, or -1 if there is none, which
    // is why callers test for >= 0. The tiny slack keeps a load stamped at the very same moment
    // from being lost to rounding.
    double LoadedAt(const std::string& name, double since) const {
        for (const auto& l : loads)
            if (l.name == name && l.time >= since - 1e-9) return l.time;
        return -1;
    }

    struct SceneLoad {
        std::string name;
        double time;
    };
    std::vector<SceneLoad> loads;
    SpendRecorder spends;
    // Zero would mean the early window was never observed and the blocked-tap check proved
    // nothing, so the paid test requires more than zero. The count runs on across boots of one
    // test, so the probing tap happens at most once.
    int framesBeforeLoad = 0;
    bool tapBeforeLoad = false;

private:
    int token_ = 0;
};

TEST_F(AnswersLobby, StartsAPaidLevelOnceTheQuestionsHaveLoaded) {
    PreparedPlayer start;
    start.level = 3;
    start.coins = 1000;
    start.device = "an-e2e-answers-lobby";
    // A fatal assertion inside a helper only leaves that helper; this wrapper stops the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    ASSERT_TRUE(BootWatchingThePlayButton());
    ASSERT_EQ(App::Game(), Kavelin::GameNames::Corvane);
    ASSERT_FALSE(App::Player()->isNew);
    ASSERT_EQ(App::Player()->level(), 3);
    ASSERT_EQ(Coins(), 1000);

    // ---- the lobby: untappable until the questions were there ----
    EXPECT_GT(framesBeforeLoad, 0) << "the play button was never seen before the questions loaded";
    EXPECT_FALSE(tapBeforeLoad) << "a tap before the load started a level";
    EXPECT_EQ(Coins(), 1000);
    CVNDataParser* parser = CVNDataParser::Instance();
    ASSERT_NE(parser, nullptr);
    EXPECT_EQ(parser->GetMaxLevels(), 45);
    CVNPlayButton* play = Play();
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(RunUntil([&] { return PlayButtonOnScreen() == play; }, 5.0))
        << "the play button is not tappable once loaded; labels: " << VisibleLabels();
    EXPECT_EQ(play->buttonLabel ? play->buttonLabel->text() : std::string(), "LEVEL 3");
    EXPECT_TRUE(Shown(play->playTextGO));
    EXPECT_FALSE(Shown(play->playTextFtuxGO));
    EXPECT_EQ(LabelOf(play->playTextGO), "PLAY");
    EXPECT_TRUE(play->coinFlyTo && play->coinFlyTo->gameObject().activeInHierarchy());
    ASSERT_TRUE(Shot("01-lobby"));
    ASSERT_TRUE(ShotIsThere("01-lobby"));

    // ---- the paid tap ----
    engine::AudioSystem::ClearHistory();
    // Taken before the tap, on the same clock that stamps the scene loads, so the two can be
    // subtracted.
    const double tappedAt = Now();
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    // The history was emptied just before the tap, so 1 means this tap played the clip exactly
    // once.
    EXPECT_EQ(Played(KVAudioDefinition::GeneralClip::CoinDeposit), 1);
    EXPECT_EQ(Coins(), 1000 - kEntryCost) << "the entry was not debited at the tap";
    EXPECT_EQ(spends.WithSource("Start Quiz"), 1);
    ASSERT_TRUE(play->coinAnim && play->coinAnim->GetParticles());
    // One particle stands for ten coins: 100 / 10 = 10.
    EXPECT_EQ(play->coinAnim->GetParticles()->trailParticles->particleCount(), kEntryCost / 10);
    EXPECT_TRUE(UUI_EventsController::InputsDisabled());
    EXPECT_FALSE(Interactable(*play));
    RunWithIo(0.3);
    EXPECT_EQ(ActiveScene(), "LaunchScene");
    ASSERT_TRUE(Shot("02-coin-flight", false));
    ASSERT_TRUE(ShotIsThere("02-coin-flight"));
    // Runs to 0.05 s before the wait ends, that is 1.20 s after the tap. Subtracting the current
    // time allows for what the flight and the photograph already used.
    RunWithIo(tappedAt + kEntryWait - 0.05 - Now());
    EXPECT_FALSE(MetaGameBehavior::Current().IsLoadingScene()) << "the scene change began before 1.25 s";
    EXPECT_TRUE(UUI_EventsController::InputsDisabled());
    ASSERT_TRUE(RunUntil([&] { return LoadedAt("Game", tappedAt) >= 0; }, 5.0)) << "the game scene never loaded";
    EXPECT_GE(LoadedAt("Game", tappedAt) - tappedAt, kEntryWait - 1e-6);
    // The latest allowed moment is the wait plus one fade, with 0.1 s to spare for frame steps.
    EXPECT_LE(LoadedAt("Game", tappedAt) - tappedAt, kEntryWait + ScreenFaderV2::kFadeTime + 0.1);
    EXPECT_FALSE(UUI_EventsController::InputsDisabled());

    // ---- the back-end hears of the spend with the sync of the scene load ----
    ASSERT_TRUE(RunUntil(
        [&] {
            // The stored user is fetched anew at each poll; a missing number just keeps the wait
            // going.
            const auto credits = NumberIn(StoredUser(), "credits");
            return credits && *credits == 1000 - kEntryCost;
        },
        10.0))
        << "the back-end holds " << engine::Dump(StoredUser().value("credits", engine::Json()));
}

TEST_F(AnswersLobby, ANewPlayerPlaysFreeAndAPlayerShortOfCoinsMeetsTheStore) {
    // ---- level 2: free ----
    PreparedPlayer fresh;
    fresh.level = 2;
    fresh.coins = 1000;
    fresh.device = "an-e2e-answers-free";
    ASSERT_NO_FATAL_FAILURE(Prepare(fresh));
    ASSERT_TRUE(BootWatchingThePlayButton());
    CVNPlayButton* play = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (play = dynamic_cast<CVNPlayButton*>(PlayButtonOnScreen())) != nullptr; }, 5.0));
    EXPECT_TRUE(Shown(play->playTextFtuxGO));
    EXPECT_EQ(LabelOf(play->playTextFtuxGO), "FREE PLAY");
    EXPECT_FALSE(Shown(play->playTextGO));
    EXPECT_FALSE(play->coinFlyTo->gameObject().activeInHierarchy());
    ASSERT_TRUE(Shot("03-free-lobby"));
    ASSERT_TRUE(ShotIsThere("03-free-lobby"));
    const double tappedAt = Now();
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    EXPECT_EQ(Coins(), 1000);
    EXPECT_FALSE(UUI_EventsController::InputsDisabled());
    ASSERT_TRUE(RunUntil([&] { return LoadedAt("Game", tappedAt) >= 0; }, 5.0));
    // The paid delay must be skipped altogether, so the load has to come in under 1.25 s.
    EXPECT_LT(LoadedAt("Game", tappedAt) - tappedAt, kEntryWait) << "a free level does not wait for coins";
    EXPECT_EQ(spends.WithSource("Start Quiz"), 0);

    // ---- 99 coins at level 3: the store, nothing charged ----
    NewDevice();
    // Drops the free player's game scene load, so that any found later belongs to the poor player.
    loads.clear();
    PreparedPlayer poor;
    poor.level = 3;
    poor.coins = 99;
    poor.device = "an-e2e-answers-poor";
    ASSERT_NO_FATAL_FAILURE(Prepare(poor));
    ASSERT_TRUE(BootWatchingThePlayButton());
    ASSERT_TRUE(RunUntil([&] { return (play = dynamic_cast<CVNPlayButton*>(PlayButtonOnScreen())) != nullptr; }, 5.0));
    ASSERT_EQ(Coins(), 99);
    const double poorTapAt = Now();
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    ASSERT_TRUE(RunUntil([] { return Open<KVStoreProxy>() != nullptr; }, 5.0)) << "labels: " << VisibleLabels();
    EXPECT_EQ(Coins(), 99);
    EXPECT_EQ(spends.WithSource("Start Quiz"), 0);
    // Waits 1.75 s, longer than the paid delay, so a scene change wrongly set going by the tap
    // would have time to show.
    RunWithIo(kEntryWait + 0.5);
    EXPECT_LT(LoadedAt("Game", poorTapAt), 0) << "the game scene loaded without the entry";
    ASSERT_TRUE(Shot("04-store"));
}

}  // namespace
}  // namespace e2e
