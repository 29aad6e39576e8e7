#pragma once
// The rewarded-video primer on the main title's lobby stage: the lobby (with
// the primer's button among its pieces, and the feature row), the primer's manager, the portrait
// record, the ad road over the platform's mediation stand-in (videos from
// level 8, as the title's knobs have it), connection checks answered by a
// stand-in back-end (or refused, for the offline cases), a game clock that
// moves with the frames, and a tracker that keeps every event.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackerManager.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "core/persistence/Player.h"
#include "core/persistence/WordPlayer.h"
#include "core/util/DateTimeCheat.h"
#include "engine/base/Log.h"
#include "engine/input/TestInput.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/trivia/UnlockableRVPButton.h"
#include "events/trivia/ZBLRewardVideoPrimerButton.h"
#include "events/trivia/ZBLRewardVideoPrimerPopup.h"
#include "events/trivia/ZBLRewardedVideoPrimerManager.h"
#include "platform/Platform.h"
#include "platform/ads/AdMediation.h"
#include "services/AdsManager.h"
#include "services/AdsUIController.h"
#include "services/ApplovinMaxPlugin.h"
#include "social/competition/KVPortraitDataController.h"
#include "social/competition/PortraitCollectionPorgressPopup.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/RecordingTracker.h"
#include "tests/support/Screenshots.h"
#include "tests/trivia/lobby/TriviaLobbyFixture.h"
#include "ui/widgets/DynamicToolTip.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/widgets/lobby/LobbyUnlockables.h"
#include "ui/windows/KVMessagePopup.h"

namespace primer_test {

using engine::DateTime;

// 2026-12-28 09:30:00 UTC.
inline const engine::DateTime kBase(2026, 12, 28, 9, 30, 0, engine::DateTimeKind::Utc);

// Hears every "OnVideoResponse".
class VideoResponses : public engine::Behaviour {
public:
    void Heard(const Notification&) { ++count; }
    int count = 0;
    static void Register() {
        NotificationCenter::RegisterHandler<VideoResponses>("OnVideoResponse", &VideoResponses::Heard);
    }
};

class PrimerTest : public trivia_lobby_test::TriviaLobbyTest {
protected:
    static void SetUpTestSuite() { backend = std::make_unique<hbtest::BackendProcess>(); }
    static void TearDownTestSuite() { backend.reset(); }

    void SetUp() override {
        TriviaLobbyTest::SetUp();
        engine::Log::SetEcho(false);
        trivia_scene::FollowFrameClock(kBase);
        Online(true);
        TrackerManager::Instance()->addTracker(&tracked);
        VideoResponses::Register();
        // The lobby stage with the primer's road beside it.
        engine::SceneManager::RegisterScene("Stage", [this](engine::Scene&) {
            BuildStage();
            // The lobby's feature row too, as the launch scene builds it, so the
            // gift is seen (and tapped) beside it.
            LobbyUnlockables::Build(*canvas);
            BuildPrimerRoad();
        });
        // The title's own player, whose saves reach the preference store.
        auto player = std::make_shared<WordPlayer>();
        App::player = player;
        player->Load();
        App::player->credits = 500;
        App::player->gems = 0;
    }
    void TearDown() override {
        if (TrackerManager* trackers = TrackerManager::Existing()) trackers->removeTracker(&tracked);
        NetworkConnectivityPinger::SetProbeUrl("");
        TriviaLobbyTest::TearDown();
    }

    void BuildPrimerRoad() {
        manager = &engine::GameObject::Create("ZBLRewardedVideoPrimerManager")
                       ->AddComponent<ZBLRewardedVideoPrimerManager>();
        engine::GameObject::Create("KVPortraitDataController")->AddComponent<KVPortraitDataController>();
        engine::GameObject::Create("AdsUIController")->AddComponent<AdsUIController>();
        AdsManager::Instance()->videoConfig.UnlockLevel = 8;
        engine::GameObject::Create("ApplovinMaxPlugin")->AddComponent<ApplovinMaxPlugin>();
        responses = &engine::GameObject::Create("VideoResponses")->AddComponent<VideoResponses>();
        NotificationCenter::DefaultCenter()->AddObserver(responses, "OnVideoResponse");
    }

    // The lobby at `level` for a player who bought nothing; the mediation
    // wrapper through its start-up (its first video is loaded after 1 s).
    void Open(int level, int purchases = 0) {
        App::player->num_purchase = purchases;
        Load(level);
        // Past the lobby button's first update (at 1 s) and the first video's load, before its second update.
        RunFor(1.3);
    }

    // Connection checks answered by the back-end (true) or refused (false).
    static void Online(bool online) {
        NetworkConnectivityPinger::SetProbeUrl(online ? backend->BaseUrl() + NetworkConnectivityPinger::kProbePath
                                                      : "http://127.0.0.1:1/ping");
    }

    static platform::AdMediation& Mediation() { return *platform::Platform::Current()->Ads(); }
    static Player& ThePlayer() { return *App::player; }

    static UnlockableRVPButton* LobbyButton() {
        engine::GameObject* go = engine::GameObject::Find("Canvas/RewardVideoPrimerButton");
        return go ? go->GetComponent<UnlockableRVPButton>() : nullptr;
    }
    static bool LobbyButtonShown() {
        UnlockableRVPButton* button = LobbyButton();
        if (!button || !button->gameObject().activeInHierarchy()) return false;
        auto* group = button->GetComponent<engine::CanvasGroup>();
        return (!group || group->alpha() > 0) && button->buttonToLock && button->buttonToLock->interactable();
    }
    static std::string LobbyTimer() {
        UnlockableRVPButton* button = LobbyButton();
        return button && button->timerText ? button->timerText->text() : "<none>";
    }

    // The shown window of type T, or none.
    template <class T>
    static T* Showing() {
        for (T* w : engine::Object::FindObjectsOfType<T>())
            if (w->gameObject().activeInHierarchy()) return w;
        return nullptr;
    }
    static ZBLRewardVideoPrimerPopup* Popup() { return Showing<ZBLRewardVideoPrimerPopup>(); }
    static ZBLRewardVideoPrimerButton& Card(ZBLRewardVideoPrimerPopup& popup, int i) { return *popup.rewardButtons[i]; }

    // Shown, interactable and not locked: the card to watch now.
    static bool Open(ZBLRewardVideoPrimerButton& b) {
        return !b.isLocked && b.rewardButton && b.rewardButton->interactable() && b.watchContainer &&
               b.watchContainer->activeSelf() && !(b.lockIcon && b.lockIcon->activeSelf());
    }
    static bool Locked(ZBLRewardVideoPrimerButton& b) { return b.isLocked && b.lockIcon && b.lockIcon->activeSelf(); }
    static bool Collected(ZBLRewardVideoPrimerButton& b) {
        return b.collectedText && b.collectedText->activeSelf() && b.rewardButton && !b.rewardButton->interactable() &&
               !(b.watchContainer && b.watchContainer->activeSelf());
    }

    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = engine::Time::timeAsDouble() + seconds;
        while (!done()) {
            if (engine::Time::timeAsDouble() >= end) return false;
            Step(1);
        }
        return true;
    }
    bool WaitForProbe() {
        NetworkConnectivityPinger* pinger = NetworkConnectivityPinger::Instance();
        return pinger && RunUntil([pinger] { return !pinger->alreadyPinging; }, 20);
    }
    // A real tap at the object's centre.
    static ::testing::AssertionResult TappedObject(const engine::GameObject& target) {
        const std::string path = target.transform().GetPath();
        engine::testing::TapResult tap = engine::testing::Tap(path);
        if (tap.reachedTarget() && tap.clicked) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << path << ": " << tap.error << " (hit " << tap.hitPath << ", clicked "
                                             << tap.clickedPath << ")";
    }
    // A tap on a card's watch button, then frames until its connection check answered.
    ::testing::AssertionResult TapWatch(ZBLRewardVideoPrimerButton& card) {
        if (!WaitForProbe()) return ::testing::AssertionFailure() << "a check under way never ended";
        ::testing::AssertionResult tap = TappedObject(card.gameObject());
        if (!tap) return tap;
        if (!WaitForProbe()) return ::testing::AssertionFailure() << "the connection check never answered";
        Step(2);
        return ::testing::AssertionSuccess();
    }
    // Taps the lobby button and waits for the popup's entry.
    ZBLRewardVideoPrimerPopup* TapLobbyButton() {
        UnlockableRVPButton* button = LobbyButton();
        if (!button) return nullptr;
        EXPECT_TRUE(TappedObject(button->gameObject()));
        RunUntil([] { return Popup() != nullptr; }, 2);
        RunFor(0.6);
        return Popup();
    }
    // Frames until the card's collect has run its course: the next card
    // unlocked (or the window gone).
    bool WaitForNextCard(ZBLRewardVideoPrimerPopup& popup, int next) {
        engine::Ref<ZBLRewardVideoPrimerPopup> held(&popup);
        return RunUntil([&] { return !held || !held->gameObject().activeInHierarchy() || Open(Card(*held, next)); },
                        15);
    }

    // "NonCoin Award" gem payouts of the primer, in order.
    std::vector<std::string> PrimerGemAwards() const {
        std::vector<std::string> out;
        for (const engine::Json& e : tracked.Of("NonCoin Award"))
            if (e.value("Source", "") == ZBLRewardedVideoPrimerManager::kRewardSource && e.value("Type", "") == "Gems")
                out.push_back(e.value("Amount", ""));
        return out;
    }

    ::testing::AssertionResult Photographed(const std::string& name) {
        engine::render::Image frame = hbtest::SaveScreenshot(engine(), "primer/" + name);
        if (frame.width == 0 || frame.height == 0) return ::testing::AssertionFailure() << name << ": empty";
        return ::testing::AssertionSuccess();
    }

    static inline std::unique_ptr<hbtest::BackendProcess> backend;
    ZBLRewardedVideoPrimerManager* manager = nullptr;
    VideoResponses* responses = nullptr;
    hbtest::RecordingTracker tracked;
};

}  // namespace primer_test
