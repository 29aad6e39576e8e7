/*
 * Takes the player into the leagues scene while a hint and a turning dot are on screen. Enabling
 * the popup starts a chain of routines: DelayLoadLeagues requests data if a full update is due,
 * OnDataUpdateRoutine waits until the popup is able to load, and WaitLoadLeagues loads the scene.
 * A static flag marks a load in progress, and per-instance flags record which notifications are
 * being observed so that they can be undone. A failed ping or a null response closes the popup and
 * shows a connection message instead.
 */
#include "social/leagues/KVLeaguesLoadingPopup.h"

#include <memory>

#include "core/app/CameraManagerUGUI.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/app/SceneDictator.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/random/Random.h"
#include "engine/resources/Templates.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "social/leagues/GuildTier.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesUIManager.h"
#include "ui/windows/KVMessagePopup.h"
#include "ui/windows/WindowTypeName.h"

namespace {

using MXR::Social::Leagues::LeaguesManager;
using MXR::Social::Leagues::LeaguesNotifyName;
using MXR::Social::Leagues::LeaguesNotifyType;

// Adding, removing and registering the handlers must agree on the notification name, so they all
// fetch it through these two helpers.
const char* DataUpdate() { return LeaguesNotifyName(LeaguesNotifyType::OnDataUpdate); }
const char* NullResponse() { return LeaguesNotifyName(LeaguesNotifyType::OnError_Null_Response); }

}  // namespace

void KVLeaguesLoadingPopup::Start() {
    engine::Ref<KVLeaguesLoadingPopup> self(this);
    if (SceneDictator* scenes = SceneDictator::Instance())
        unloadedToken_ = scenes->OnSceneUnloaded.Add([self](SceneType type) {
            if (self) self->OnSceneUnloaded(type);
        });
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
        center->AddObserver(this, NetworkConnectivityPinger::kResponseMessage);
        // Set only once the observer has really been added, so StopWatching does not remove
        // something that was never there.
        observingConnectivity_ = true;
    }
}

void KVLeaguesLoadingPopup::OnEnable() {
    MXRWindow::OnEnable();
    if (CameraManagerUGUI* cameras = CameraManagerUGUI::Instance()) cameras->TakeCameraStateSnapshot();
    // hints() returns a new vector, and the key and text below are references into it, so it has
    // to be held in a local variable.
    const auto pairs = hints();
    if (hintText && !pairs.empty()) {
        // The index stays in bounds because the upper limit is exclusive: three hints give 0, 1 or
        // 2. The emptiness test above keeps the range from being 0 to 0.
        const auto& [key, text] = pairs[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(pairs.size())))];
        hintText->SetText(Localization::Localize(key, text));
    }
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->PostNotification(this, LeaguesNotifyName(LeaguesNotifyType::OnLoadingLeagues));
    // Ends any load sequence left from an earlier enable, so that two of them do not run side by
    // side.
    StopAllRoutines();
    StartRoutine(DelayLoadLeagues());
}

void KVLeaguesLoadingPopup::Update() {
    if (spinner) {
        // One full turn per second, so a frame of 0.25 seconds takes off 90 degrees. Unscaled time
        // keeps the dot moving even when game time is slowed or paused.
        const float turned = spinner->localEulerAngles().z - 360.0f * engine::Time::unscaledDeltaTime();
        spinner->SetLocalEulerAngles({0, 0, turned});
    }
}

// Can be called repeatedly with the same value: the flags prevent a second add or remove. There
// are two flags because OnError_Null_Response drops the error observer on its own.
void KVLeaguesLoadingPopup::ObserveData(bool on) {
    NotificationCenter* center = NotificationCenter::DefaultCenter();
    if (!center) return;
    if (on) {
        if (!observingData_) center->AddObserver(this, DataUpdate());
        if (!observingErrors_) center->AddObserver(this, NullResponse());
        observingData_ = observingErrors_ = true;
        return;
    }
    if (observingData_) center->RemoveObserver(this, DataUpdate());
    if (observingErrors_) center->RemoveObserver(this, NullResponse());
    observingData_ = observingErrors_ = false;
}

engine::Routine KVLeaguesLoadingPopup::DelayLoadLeagues() {
    // Set before the first wait, so LoadingLeagues() already answers true during the frame in
    // which the popup appears.
    loadingLeagues = true;
    co_await engine::EndOfFrame{};
    LeaguesManager* manager = LeaguesManager::Instance();
    if (manager && manager->WaitFullDataUpdate()) {
        // Observing comes before the request, so a reply posted during the call itself is not
        // missed.
        ObserveData(true);
        manager->RequestInitialData();
        co_return;
    }
    // Reached when there is no manager or no full update is due; the scene then loads with the
    // data at hand.
    StartRoutine(OnDataUpdateRoutine());
}

void KVLeaguesLoadingPopup::OnDataUpdate(const Notification&) { StartRoutine(OnDataUpdateRoutine()); }

// Looks at the popup once per frame. Active with a load pending, it goes on to the scene; enabled
// but hidden by an inactive object, it gives up; otherwise it logs and looks again on the next
// frame.
engine::Routine KVLeaguesLoadingPopup::OnDataUpdateRoutine() {
    for (;;) {
        if (isActiveAndEnabled() && loadingLeagues) {
            // Stops listening before the load begins, so another data update cannot start a second
            // load of the same scene.
            ObserveData(false);
            StartRoutine(WaitLoadLeagues());
            co_return;
        }
        if (enabled() && !gameObject().activeInHierarchy()) co_return;
        engine::Log::Error(kNotActiveYet);
        co_await engine::NextFrame{};
    }
}

engine::Routine KVLeaguesLoadingPopup::WaitLoadLeagues() {
    // Additive mode keeps the scenes already loaded in place beneath the leagues scene.
    std::shared_ptr<engine::AsyncOperation> load =
        engine::SceneManager::LoadSceneAsync(MXR::Social::Leagues::LeaguesUIManager::SceneName(),
                                             engine::LoadSceneMode::Additive);
    while (load && !load->isDone()) co_await engine::NextFrame{};
    // Reached once the operation is done, or straight away if no operation was returned, since the
    // wait above tests the pointer first.
    loadingLeagues = false;
    if (isFlyout) MXRWindow::CloseWindow();
}

void KVLeaguesLoadingPopup::OnSceneUnloaded(SceneType sceneType) {
    if (sceneType == SceneType::Leagues) MXRWindow::CloseWindow();
}

void KVLeaguesLoadingPopup::OnNetworkConnectivityResponse(const Notification&) {
    // A successful ping needs no action; the handler reacts only to the failure recorded in the
    // pinger's static flag.
    if (!NetworkConnectivityPinger::_LastPingSuccess) OnError_Null_Response();
}

void KVLeaguesLoadingPopup::OnError_Null_Response(const Notification&) { OnError_Null_Response(); }

// Shared by the failed ping and the null response. The error observer goes first, so a further
// null response does not bring up a second message. After CloseWindow the code uses only locals
// and static calls, so it does not depend on this popup's members.
void KVLeaguesLoadingPopup::OnError_Null_Response() {
    if (observingErrors_)
        if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, NullResponse());
    observingErrors_ = false;
    MXRWindow::CloseWindow();
    auto* popup = dynamic_cast<KVMessagePopup*>(
        MetaGameBehavior::Current().ShowUGUIMonolith(WindowTypeName(typeid(KVMessagePopup)), true));
    if (!popup) return;
    popup->SetupMessage(Localization::Localize("connection_lost_upper", "CONNECTION LOST"),
                        Localization::Localize("league_requires_connection", "Leagues Requires a Network Connection"),
                        {true, false}, {Localization::Localize("return_home_upper", "RETURN HOME"), ""}, false, {},
                        engine::Decimal::MinusOne, "credits", engine::TextAnchor::MiddleCenter, nullptr, false);
}

// Called from both OnDisable and OnDestroy. Clearing the token and the flag makes the second call
// do nothing.
void KVLeaguesLoadingPopup::StopWatching() {
    if (unloadedToken_)
        if (SceneDictator::InstanceExists()) SceneDictator::Instance()->OnSceneUnloaded.Remove(unloadedToken_);
    unloadedToken_ = 0;
    if (observingConnectivity_)
        if (NotificationCenter* center = NotificationCenter::DefaultCenter())
            center->RemoveObserver(this, NetworkConnectivityPinger::kResponseMessage);
    observingConnectivity_ = false;
}

void KVLeaguesLoadingPopup::OnDisable() {
    StopWatching();
    if (onLeaguesExitAction) {
        // The log entry is only a warning; the action still runs for a flyout.
        if (isFlyout) engine::Log::Error(kFlyoutExitWarning);
        // The action is moved out and the field cleared before the call, so an action that leads
        // back into OnDisable cannot run twice. The explicit nullptr matters because a moved-from
        // std::function has no guaranteed state.
        std::function<void()> action = std::move(onLeaguesExitAction);
        onLeaguesExitAction = nullptr;
        action();
    }
    MXRWindow::OnDisable();
}

void KVLeaguesLoadingPopup::OnDestroy() {
    StopWatching();
    // Unlike OnDisable, destruction also drops the data and error observers, which may still be
    // waiting for a reply.
    ObserveData(false);
}

void KVLeaguesLoadingPopup::BuildTemplate(engine::GameObject& root) {
    using namespace WidgetStyle;
    auto& popup = root.AddComponent<KVLeaguesLoadingPopup>();
    Stretch(root);
    ShapeImage(root, "shape/white", Hex(0x1B1440));
    engine::GameObject& title = At(root, "Title", {0.5f, 0.5f}, {0, 420}, {900, 160});
    Label(title, "Text", Localization::Localize("leagues_upper", "LEAGUES"), 120, Hex(0xFFDA58));
    engine::GameObject& badge = At(root, "Badge", {0.5f, 0.5f}, {0, 120}, {300, 300});
    ShapeImage(badge, "shape/circle", Hex(0x342A7A)).SetRaycastTarget(false);
    engine::GameObject& star = At(badge, "Star", {0.5f, 0.5f}, {0, 0}, {180, 180});
    ShapeImage(star, "shape/star", Hex(0xF5C542)).SetRaycastTarget(false);
    // A dot running round the badge.
    engine::GameObject& spin = At(badge, "Spinner", {0.5f, 0.5f}, {0, 0}, {380, 380});
    ShapeImage(spin, "shape/ring", Hex(0x6C5CE7)).SetRaycastTarget(false);
    // The dot is a child of the ring, so turning the ring carries it round. Hung from the top edge
    // of a 380 high square, it lies 190 - 14 = 176 from the centre.
    engine::GameObject& dot = At(spin, "Dot", {0.5f, 1}, {0, -14}, {56, 56});
    ShapeImage(dot, "shape/circle", Hex(0xFFDA58)).SetRaycastTarget(false);
    popup.spinner = &spin.transform();
    engine::GameObject& loading = At(root, "Loading", {0.5f, 0.5f}, {0, -170}, {800, 80});
    Label(loading, "Text", Localization::Localize("loading_upper", "LOADING..."), 50, Hex(0xC9C2F0));
    engine::GameObject& hint = At(root, "Hint", {0.5f, 0}, {0, 380}, {920, 260});
    PillImage(hint, Hex(0x342A7A), 260).SetRaycastTarget(false);
    engine::GameObject& hintCaption = At(hint, "Caption", {0.5f, 1}, {0, -50}, {600, 50});
    Label(hintCaption, "Text", Localization::Localize("hint_upper", "HINT"), 36, Hex(0xFFDA58));
    engine::GameObject& hintLine = At(hint, "Text", {0.5f, 0.5f}, {0, -25}, {800, 150});
    // Left empty here; OnEnable puts in a hint each time the popup is shown.
    popup.hintText = &Label(hintLine, "Text", "", 42);
}

void KVLeaguesLoadingPopup::Register() {
    // The loading flag is static and outlives any single popup, so registration starts it from
    // false.
    ResetStatics();
    engine::TypeRegistry::Register<KVLeaguesLoadingPopup>("KVLeaguesLoadingPopup");
    engine::Templates::Register(kTemplatePath, &KVLeaguesLoadingPopup::BuildTemplate);
    using P = KVLeaguesLoadingPopup;
    // AddObserver passes just the object and a name, so the link from each name to a method is
    // made here and must exist before a notification is delivered.
    NotificationCenter::RegisterHandler<P>(NetworkConnectivityPinger::kResponseMessage, &P::OnNetworkConnectivityResponse);
    NotificationCenter::RegisterHandler<P>(DataUpdate(), &P::OnDataUpdate);
    // Two overloads share this name; the cast selects the one that takes a Notification.
    NotificationCenter::RegisterHandler<P>(NullResponse(), static_cast<void (P::*)(const Notification&)>(&P::OnError_Null_Response));
}
