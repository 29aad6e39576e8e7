/*
 * Runs the title's start and spreads server answers to its components. startApp publishes the game
 * and its name, then once per app reads the economy knobs and launches delayed routines for
 * social, readiness and deep-link work. Each server answer passes through UpdateData first, then
 * reaches the components as an initial or a later update. The static callback, event and flag are
 * shared beyond one instance, so ResetStatics clears them together.
 */
#include "core/app/WordApp.h"

#include <exception>

#include "core/app/AdsComponent.h"
#include "core/app/AppConfigs.h"
#include "core/app/DeeplinkComponent.h"
#include "core/app/FacebookComponent.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/LocalNotificationsComponent.h"
#include "core/app/Localization.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "core/app/NotificationCenter.h"
#include "core/app/PurchasesComponent.h"
#include "core/app/UpdatePromptComponent.h"
#include "core/app/UserConsentComponent.h"
#include "core/app/ViralComponent.h"
#include "core/app/WordTrackingComponent.h"
#include "core/util/Logger.h"
#include "engine/base/Log.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "framework/economy/GameEcon.h"
#include "services/DeeplinkPlugin.h"
#include "services/FacebookPlugin.h"

std::function<void()> WordApp::DeferredServerDataReady;
engine::Event<> WordApp::DeferredGameUIReadyEvent;
bool WordApp::deferredEventHasFired = false;

void WordApp::Register() {
    engine::TypeRegistry::Register<WordApp>("WordApp");
}

void WordApp::ResetStatics() {
    DeferredServerDataReady = nullptr;
    DeferredGameUIReadyEvent.Clear();
    deferredEventHasFired = false;
}

std::vector<AppComponentType> WordApp::GameComponents() const {
    // Each type is paired with its name as text; UpdatePromptComponent, ViralComponent and
    // UserConsentComponent set the same text as their componentName, so keep the two in step.
    return {
        AppComponentType::Of<PurchasesComponent>("PurchasesComponent"),
        AppComponentType::Of<AdsComponent>("AdsComponent"),
        AppComponentType::Of<WordTrackingComponent>("WordTrackingComponent"),
        AppComponentType::Of<DeeplinkComponent>("DeeplinkComponent"),
        AppComponentType::Of<LocalNotificationsComponent>("LocalNotificationsComponent"),
        AppComponentType::Of<UpdatePromptComponent>("UpdatePromptComponent"),
        AppComponentType::Of<FacebookComponent>("FacebookComponent"),
        AppComponentType::Of<ViralComponent>("ViralComponent"),
        AppComponentType::Of<UserConsentComponent>("UserConsentComponent"),
    };
}

AppComponentArguments WordApp::GameComponentArguments() const {
    AppConfigs* configs = Configuration();
    // Without a configuration the game name is empty, but the object name is still given.
    return {configs ? configs->appConfig->gameName : std::string(), AppComponent::GAME_OBJECT_NAME};
}

Kavelin::GameNames WordApp::GetGameEnum(std::string_view text) {
    // Unknown text falls back to Glimfen, so a caller cannot tell a failed match from that game.
    return Kavelin::FromName(text).value_or(Kavelin::GameNames::Glimfen);
}

std::string WordApp::GetGamePathName() {
    AppConfigs* configs = Configuration();
    return configs ? configs->appConfig->gamePathName : std::string();
}

void WordApp::LanguageChanged() {
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->PostNotification(nullptr, "OnLanguageChange");
}

// ---- title start ----

void WordApp::startApp() {
    Kavelin::currentGame = game;
    AppConfigs* configs = Configuration();
    Localization::SetGameName(configs ? configs->appConfig->gameName : std::string());
    // The language manager woke before the title was known: its currency names
    // ("#currency" in texts) come from the title, which is known from here on.
    if (Localization* loc = Localization::instance())
        if (GameBehavior* behavior = getBehavior(); behavior && behavior->metaGameBehavior)
            loc->setLocalizedCurrency(behavior->metaGameBehavior->GetSpecialCurrencyLocalizationKey());
    // The steps above run on each call; those below run once. A second call therefore refreshes
    // the game, its name and the currency key without starting the routines again.
    if (appStarted) return;
    appStarted = true;
    // An economy must exist by now, because the result is used directly.
    getGameEcon()->ReadFromKnobs();
    StartRoutine(SocialStart());
    StartRoutine(DeferredReady());
    StartRoutine(DeferredDeeplink());
    Logger::Init();
    engine::Application::SetSleepTimeout(engine::Application::kSleepNever);
}

engine::Routine WordApp::SocialStart() {
    co_await engine::Seconds{5.0f};
    ConfigureAudienceNetwork();
    AppConfigs* configs = Configuration();
    FacebookPlugin::init(AppComponent::GAME_OBJECT_NAME, configs ? configs->appConfig->gameName : std::string());
    // "default" comes back when nothing is stored. That value and "sent" both lead to a request;
    // another stored value skips it.
    std::string appUserId = engine::PlayerPrefs::GetString("facebook_app_user_id", "default");
    if (appUserId == "default" || appUserId == "sent") FacebookPlugin::requestAppUserId();
}

engine::Routine WordApp::DeferredReady() {
    co_await engine::NextFrame{};
    // Goes on only once the managers are loaded, however long that takes; the event follows a
    // second after the notification.
    co_await engine::Until{[] { return KVManagerLoader::hasLoadedManagers; }};
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->PostNotification(nullptr, "OnDeferredReady");
    co_await engine::Seconds{1.0f};
    // Set before the event fires, so its handlers already see true, and code arriving later can
    // check the flag instead of waiting for an event that has passed.
    deferredEventHasFired = true;
    DeferredGameUIReadyEvent.Invoke();
}

engine::Routine WordApp::DeferredDeeplink() {
    co_await engine::Seconds{3.0f};
    DeeplinkPlugin::SendDeferredLinkToAdjust();
}

// ---- server answers ----

void WordApp::OnServerUpdatedData() {
    // Comes first so that components see the economy already re-read from the new knobs.
    UpdateData();
    // Leaving here keeps initialServerCallDone false, so the first answer that finds components
    // still counts as the initial one.
    if (!components) return;
    if (!initialServerCallDone) {
        // Set ahead of the loop: of three answers, the first gives onInitialServerUpdate and the
        // next two give onServerUpdate.
        initialServerCallDone = true;
        for (auto& c : *components) c->onInitialServerUpdate();
    } else {
        for (auto& c : *components) c->onServerUpdate();
    }
}

void WordApp::UpdateData() {
    // An exception out of the notification is logged and goes no further, so the economy is still
    // re-read and the deferred callback still scheduled.
    try {
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->PostNotification(nullptr, "OnServerSync");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("UpdateData :: ") + e.what());
    } catch (...) {
        engine::Log::Error("UpdateData :: unknown exception");
    }
    getGameEcon()->ReadFromKnobs();
    StartRoutine(DeferredServerData());
}

engine::Routine WordApp::DeferredServerData() {
    co_await engine::Seconds{0.5f};
    // The callback is read after the wait, so one set during that half second is still called, and
    // one cleared by then is not. Each answer starts its own routine: two answers 0.2 seconds
    // apart give two calls.
    if (DeferredServerDataReady) DeferredServerDataReady();
}
