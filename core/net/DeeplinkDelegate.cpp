/*
 * Takes a pending deep link from the component's queue and turns its decoded state into effects in
 * the game. Start, a return from the background and the consent message all lead to
 * QueryDeeplinkComponent, which folds them into one delayed DoDeeplinkLogic run. That run dequeues
 * a link, performs it through PerformState and marks it consumed, or hands over to the navigator
 * when there is nothing to take. Session and login are tracked at the end of the run in both
 * cases.
 */
#include "core/net/DeeplinkDelegate.h"

#include "core/app/App.h"
#include "core/app/Bootstrapper.h"
#include "core/app/DeeplinkComponent.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackingComponent.h"
#include "core/net/AwardController.h"
#include "core/persistence/Player.h"
#include "engagement/KVInviteManager.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/AdsManager.h"
#include "services/HelpshiftPlugin.h"
#include "services/SharePlugin.h"

DeeplinkDelegate* DeeplinkDelegate::Create(DeeplinkComponent* component) {
    engine::GameObject* go = engine::GameObject::Create(kObjectName);
    engine::DontDestroyOnLoad(go);
    auto& made = go->AddComponent<DeeplinkDelegate>();
    made.deeplinkComponent = component;
    // Links held back by the consent question go once it is answered.
    ::Player* player = App::Player();
    if (player && player->Properties().ShouldShowGdprConsent())
        NotificationCenter::DefaultCenter()->AddObserver(&made, "GDPRConsented");
    return &made;
}

void DeeplinkDelegate::Register() {
    NotificationCenter::RegisterHandler<DeeplinkDelegate>("GDPRConsented", &DeeplinkDelegate::OnGDPRConsented);
}

void DeeplinkDelegate::Start() { QueryDeeplinkComponent(); }

void DeeplinkDelegate::OnApplicationPause(bool paused) {
    if (!paused) QueryDeeplinkComponent();
}

void DeeplinkDelegate::OnGDPRConsented(const Notification&) { QueryDeeplinkComponent(); }

void DeeplinkDelegate::QueryDeeplinkComponent() {
    // The flag merges triggers: a Start and a resume within the same 0.1 s give one run, not two.
    if (isAsyncing) return;
    isAsyncing = true;
    Invoke([this] { DoDeeplinkLogic(); }, kQueryDelay);
}

void DeeplinkDelegate::DoDeeplinkLogic() {
    // Cleared before the work, so a query raised while this run is performing a link schedules a
    // new run instead of being dropped.
    isAsyncing = false;
    DeeplinkComponent* links = deeplinkComponent;
    // Read before the dequeue so that the login report has a type even when no link is taken; it
    // is read again below because dequeuing replaces the state.
    std::string notificationType = links ? links->NotificationType() : std::string();
    std::string trigger;
    if (!links || !links->DequeueDeeplinkAction()) {
        if (Bootstrapper* navigator = Bootstrapper::Instance()) navigator->HandleNoDeeplinkMinigame();
    } else {
        notificationType = links->NotificationType();
        sceneLoadedCallBack = nullptr;
        links->TrackDeeplinkParsed();
        trigger = PerformState();
        // Must come after PerformState: the link stays at the head of the queue until it is
        // settled here.
        links->helper.SetConsumed();
    }
    TrackingComponent::TrackSession(false, false);
    TrackingComponent::TrackLogin(trigger, notificationType);
}

// The rows are not exclusive: every one that applies takes effect, and a later one overwrites the
// trigger. A link with a reward and an invite code but no scene does both and returns
// "Invite_Code". Support, lobby and ad removal set no trigger, so a link with only those returns
// an empty text.
std::string DeeplinkDelegate::PerformState() {
    DeeplinkComponent& links = *deeplinkComponent;
    DeeplinkComponentHelper& state = links.helper;
    std::string trigger;
    if (links.HasHelpshift())
        if (HelpshiftPlugin* support = HelpshiftPlugin::Instance()) support->ShowSupport("");
    if (links.HasLobby()) MetaGameBehavior::Current().LoadScene(SceneType::Lobby, false);
    if (links.HasOpenUrl()) {
        // Only https addresses of our own hosts open; a link may come from anyone.
        if (DeeplinkComponent::IsAllowedUrl(links.OpenUrl()))
            harbrook::plugins::SharePlugin::OpenURL(links.OpenUrl());
        else
            engine::Log::Warning("DeeplinkDelegate: address not allowed, skipped: " + links.OpenUrl());
        // Flush keeps the address, so without this the next link performed would open it again.
        state.OpenUrl.clear();
        trigger = "Open_URL";
    }
    if (links.HasNoAds()) {
        // A duration of zero or less removes ads through the player's own flag; a positive one,
        // say 30, only adds a cooldown of that length.
        if (links.NoAdsDuration() <= 0) {
            if (::Player* player = App::Player()) player->SetRemovedAds(true);
        } else {
            AdsManager::AddNoAdsCooldown(links.NoAdsDuration());
        }
    }
    // The rewards stay in the state until the delayed call clears them, so another run within
    // those 7 s would still see them; isShowingAward stops it from granting them twice. The call
    // works on its own copy, which later changes to the state can't touch.
    if (links.HasCurrentReward() && !isShowingAward) {
        isShowingAward = true;
        auto rewards = state.currentRewards;
        Invoke(
            [this, rewards] {
                if (AwardController* awards = AwardController::Instance()) awards->AddAwards(rewards);
                if (deeplinkComponent) deeplinkComponent->helper.currentRewards.clear();
                isShowingAward = false;
            },
            kAwardDelay);
        trigger = "Currency_Reward";
    }
    if (links.HasHint()) {
        sceneLoadedCallBack = [] {};
        trigger = "Show_Hint";
    } else if (links.HasDailyChallenge()) {
        trigger = "Daily_Challenge";
    }
    if (links.HasInviteCode()) {
        KVInviteManager::SafeSaveAndSend(links.InviteCode());
        trigger = "Invite_Code";
    }
    if (links.HasScene()) {
        // The game scene replaces the leagues screen rather than opening under it.
        const std::string leagues = Bootstrapper::SceneNameFor(SceneType::Leagues);
        if (engine::SceneManager::IsLoaded(leagues)) engine::SceneManager::UnloadSceneAsync(leagues);
        Invoke(
            [] {
                if (Bootstrapper* navigator = Bootstrapper::Instance()) navigator->HandleDeeplinkMainGame();
            },
            kSceneDelay);
        trigger = "Load_Scene";
    } else if (Bootstrapper* navigator = Bootstrapper::Instance()) {
        // Without a scene the navigator goes on as if no link had come, even when other rows above
        // took effect.
        navigator->HandleNoDeeplinkMinigame();
    }
    return trigger;
}
