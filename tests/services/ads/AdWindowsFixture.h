#pragma once
// The ad windows on the main title's lobby stage: the window queues, the ad
// road over the platform's mediation stand-in (videos from level 8), the
// title's behaviour with a package list a test may replace, connection checks
// answered by a stand-in back-end (or refused), a game clock that moves with
// the frames, and a tracker that keeps every event.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackerManager.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "core/persistence/Player.h"
#include "core/persistence/WordPlayer.h"
#include "engine/base/Log.h"
#include "engine/input/TestInput.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/resources/Templates.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "platform/Platform.h"
#include "platform/ads/AdMediation.h"
#include "services/AdsManager.h"
#include "services/AdsUIController.h"
#include "services/ApplovinMaxPlugin.h"
#include "services/KVAdsControlPopup.h"
#include "services/KVFreeHintPopup.h"
#include "services/KVRewardedVideoPopup.h"
#include "store/purchases/PurchaseModel.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/RecordingTracker.h"
#include "tests/support/Screenshots.h"
#include "tests/trivia/TriviaSceneFixture.h"
#include "tests/trivia/lobby/TriviaLobbyFixture.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/JNXWindowManager.h"
#include "ui/windows/JNXWindowQueueController.h"
#include "ui/windows/KVMessagePopup.h"

namespace ad_windows_test {

// 2026-12-28 09:30:00 UTC: 02:30 on the ad manager's shifted clock.
inline const engine::DateTime kBase(2026, 12, 28, 9, 30, 0, engine::DateTimeKind::Utc);

// The main title with the store's gem packages replaced when a test gives them.
class PackagesMeta : public trivia_scene::StageMeta {
public:
    std::vector<PurchaseModel> FilterStoreGemPacksPerGame(const std::vector<PurchaseModel>& packs) const override {
        return gemPacks ? *gemPacks : trivia_scene::StageMeta::FilterStoreGemPacksPerGame(packs);
    }
    std::vector<PurchaseModel> FilterStoreCreditPacksPerGame(const std::vector<PurchaseModel>& packs) const override {
        return creditPacks ? *creditPacks : trivia_scene::StageMeta::FilterStoreCreditPacksPerGame(packs);
    }
    using trivia_scene::StageMeta::ShowUGUIMonolith;
    MXRWindow* ShowUGUIMonolith(const std::string& windowType, bool showNext) override {
        opened.push_back(windowType + (showNext ? "+next" : ""));
        return trivia_scene::StageMeta::ShowUGUIMonolith(windowType, showNext);
    }
    // The windows asked for, "+next" when at the front.
    std::vector<std::string> opened;
    std::optional<std::vector<PurchaseModel>> gemPacks;
    std::optional<std::vector<PurchaseModel>> creditPacks;
};

inline PurchaseModel Package(const std::string& id, float price, int gems, int coins) {
    PurchaseModel p;
    p.id = id;
    p.sale_price = price;
    if (gems) p.rewards.emplace_back("gems", engine::Decimal(gems));
    if (coins) p.rewards.emplace_back("credits", engine::Decimal(coins));
    return p;
}

class AdWindowsTest : public trivia_lobby_test::TriviaLobbyTest {
protected:
    static void SetUpTestSuite() { backend = std::make_unique<hbtest::BackendProcess>(); }
    static void TearDownTestSuite() { backend.reset(); }

    void SetUp() override {
        TriviaLobbyTest::SetUp();
        engine::Log::SetEcho(false);
        trivia_scene::FollowFrameClock(kBase);
        Online(true);
        TrackerManager::Instance()->addTracker(&tracked);
        meta = std::make_shared<PackagesMeta>();
        App::myBehavior->metaGameBehavior = meta;
        engine::SceneManager::RegisterScene("Stage", [this](engine::Scene&) {
            BuildStage();
            engine::GameObject::Create("AdsUIController")->AddComponent<AdsUIController>();
            AdsManager::Instance()->videoConfig.UnlockLevel = 8;
            engine::GameObject::Create("ApplovinMaxPlugin")->AddComponent<ApplovinMaxPlugin>();
        });
        auto player = std::make_shared<WordPlayer>();
        App::player = player;
        player->Load();
        App::player->credits = 500;
        App::player->gems = 20;
    }
    void TearDown() override {
        if (TrackerManager* trackers = TrackerManager::Existing()) trackers->removeTracker(&tracked);
        NetworkConnectivityPinger::SetProbeUrl("");
        TriviaLobbyTest::TearDown();
    }

    // The stage at `level` with the mediation wrapper through its start-up
    // (its first video loaded after 1 s).
    void Open(int level = 20, int purchases = 0) {
        App::player->num_purchase = purchases;
        Load(level);
        RunFor(1.3);
    }

    static void Online(bool online) {
        NetworkConnectivityPinger::SetProbeUrl(online ? backend->BaseUrl() + NetworkConnectivityPinger::kProbePath
                                                      : "http://127.0.0.1:1/ping");
    }
    static platform::AdMediation& Mediation() { return *platform::Platform::Current()->Ads(); }
    static Player& ThePlayer() { return *App::player; }
    static AdsManager& Manager() { return *AdsManager::Instance(); }

    // The free-video window the openers get, set up as the opener does and shown.
    template <class T = KVFreeHintPopup>
    T* OpenFreeHint(AdEntryTag tag, const std::string& source, CurrencyRewardType currency) {
        auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<KVFreeHintPopup>(true);
        if (!popup) return nullptr;
        popup->InitWithTag(tag, source, currency);
        RunFor(0.8);
        return dynamic_cast<T*>(popup);
    }
    // The plain free-hint component in the same window.
    void UseBaseTemplate() {
        engine::Templates::Register(KVFreeHintPopup::kTemplatePath, &KVRewardedVideoPopup::BuildBaseTemplate);
    }
    KVAdsControlPopup* OpenAdsControl(AdEntryTag tag) {
        auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<KVAdsControlPopup>(true);
        if (!popup) return nullptr;
        popup->InitEntryTag(tag);
        RunFor(0.8);
        return popup;
    }
    // A window of the template at `path` opened at the front of the main queue.
    template <class T>
    T* OpenTemplate(const std::string& typeName) {
        engine::Ref<MXRWindow> window(MetaGameBehavior::Current().ShowUGUIMonolith(typeName, true));
        RunFor(0.8);
        // A window that closed itself at once is gone.
        return window ? dynamic_cast<T*>(window.get()) : nullptr;
    }

    // Closes every window of both queues.
    void CloseEverything() {
        if (auto* controller = JNXWindowQueueController::Instance())
            for (const char* queue : {JNXWindowQueueController::kMainQueue, JNXWindowQueueController::kFlyoutQueue})
                if (JNXWindowManager* m = controller->GetWindowManagerForQueue(queue)) m->CloseAllWindows();
        RunFor(1);
    }
    // The shown window of type T, or none.
    template <class T>
    static T* Showing() {
        for (T* w : engine::Object::FindObjectsOfType<T>())
            if (w->gameObject().activeInHierarchy()) return w;
        return nullptr;
    }
    static bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    static std::string Text(const engine::Ref<engine::Text>& text) { return text ? text->text() : "<none>"; }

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
        return !pinger || RunUntil([pinger] { return !pinger->alreadyPinging; }, 20);
    }
    // A real tap at the object's centre, then frames until a connection check it started answered.
    ::testing::AssertionResult Tap(const engine::GameObject& target) {
        if (!WaitForProbe()) return ::testing::AssertionFailure() << "a check under way never ended";
        const std::string path = target.transform().GetPath();
        engine::testing::TapResult tap = engine::testing::Tap(path);
        if (!tap.reachedTarget() || !tap.clicked)
            return ::testing::AssertionFailure() << path << ": " << tap.error << " (hit " << tap.hitPath
                                                 << ", clicked " << tap.clickedPath << ")";
        if (!WaitForProbe()) return ::testing::AssertionFailure() << "the connection check never answered";
        Step(2);
        return ::testing::AssertionSuccess();
    }
    // A result on the bus as the ad gating posts it, with the ad manager hearing it too.
    static void VideoEnds(bool success) {
        if (AdsUIController* ads = AdsUIController::Instance()) ads->OnVideoAdWatched(success);
    }
    // The daily cap reached (or not) on today's shifted day.
    static void CapReached(bool reached) {
        Manager()._rewardedVideoCap = 1;
        Manager()._videosWatchedToday = reached ? 1 : 0;
        Manager().lastCheckedVideoCap = AdsManager::offsetServerTime();
    }
    // A translation of the given lines loaded as the current language.
    static void Translate(const std::string& lines) {
        Localization* loc = Localization::instance();
        if (!loc) loc = &engine::GameObject::Create("Localization")->AddComponent<Localization>();
        loc->Load(LanguageResource{"Test", lines});
    }
    // "Free Coins" and "NonCoin Award" events of a source.
    std::vector<engine::Json> Awards(const std::string& event, const std::string& source) const {
        std::vector<engine::Json> out;
        for (const engine::Json& e : tracked.Of(event))
            if (e.value("Source", "") == source) out.push_back(e);
        return out;
    }
    ::testing::AssertionResult Photographed(const std::string& name) {
        engine::render::Image frame = hbtest::SaveScreenshot(engine(), "ad-windows/" + name);
        if (frame.width == 0 || frame.height == 0) return ::testing::AssertionFailure() << name << ": empty";
        return ::testing::AssertionSuccess();
    }

    static inline std::unique_ptr<hbtest::BackendProcess> backend;
    std::shared_ptr<PackagesMeta> meta;
    hbtest::RecordingTracker tracked;
};

}  // namespace ad_windows_test
