/*
 * Runs the please-wait popup from notifications and registers the templates of both message
 * windows. Wait_Window subscribes to a fixed set of data updates and two error messages; an update
 * closes it if its type is the one being waited for, an error closes it in any case. Two flags
 * carry it through its life: one keeps it from subscribing twice, the other remembers a close that
 * came while it was inactive. The registration function at the end must run before either template
 * is used.
 */
#include "social/leagues/LeaguesMessageWindows.h"

#include "core/app/NotificationCenter.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "ui/windows/KVMessagePopupLayout.h"

namespace MXR::Social::Leagues {

namespace {

// ShowError gives the window no buttons, so these let a failure end the wait whatever type it
// waits for.
constexpr const char* kErrorsClosingAlways[] = {"OnError_Null_Response", "DisplayLeaguesErrorPopup"};
// Each type here needs its handler in Register too. A wait for a type outside this list is not
// ended by any update.
constexpr LeaguesNotifyType kAwaitable[] = {LeaguesNotifyType::OnDataUpdate, LeaguesNotifyType::OnGuildMembersUpdate,
                                            LeaguesNotifyType::OnMyGuildUpdate, LeaguesNotifyType::OnMyProfileUpdate};

}  // namespace

void Wait_Window::Awake() {
    KVMessagePopup::Awake();
    Observe();
}

void Wait_Window::OnEnable() {
    KVMessagePopup::OnEnable();
    if (closeWhenShown_) StartRoutine(CloseNextFrame());
}

engine::Routine Wait_Window::CloseNextFrame() {
    co_await engine::NextFrame{};
    // Cleared before the close: should the window be inactive again by now, HideAndReset sets the
    // flag anew and the next enabling retries.
    closeWhenShown_ = false;
    HideAndReset();
}

// From creation on: the awaited reply may come before the queue shows the window.
void Wait_Window::Observe() {
    // Awake and ShowError both come here. Without a notification center the flag stays false, so
    // the later call tries again.
    if (observing_) return;
    NotificationCenter* center = NotificationCenter::DefaultCenter();
    if (!center) return;
    for (LeaguesNotifyType type : kAwaitable) center->AddObserver(this, LeaguesNotifyName(type));
    for (const char* name : kErrorsClosingAlways) center->AddObserver(this, name);
    observing_ = true;
}

void Wait_Window::OnDestroy() {
    if (!observing_) return;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
        for (LeaguesNotifyType type : kAwaitable) center->RemoveObserver(this, LeaguesNotifyName(type));
        for (const char* name : kErrorsClosingAlways) center->RemoveObserver(this, name);
    }
    observing_ = false;
}

void Wait_Window::ShowError(const std::string& message, const std::string& title, LeaguesNotifyType notificationType) {
    SetupMessage(title, message, {false, false}, {"", ""}, false, {}, engine::Decimal::MinusOne, "credits",
                 engine::TextAnchor::MiddleCenter, nullptr, false);
    waitForNotificationtype = notificationType;
    Observe();
}

void Wait_Window::HideAndReset() {
    // Reset first, so a second update of the same type no longer matches.
    waitForNotificationtype = LeaguesNotifyType::IGNORE;
    if (!gameObject().activeInHierarchy()) {
        // An inactive window is not closed here but marked; OnEnable then closes it one frame
        // after it shows.
        closeWhenShown_ = true;
        return;
    }
    CloseWindow();
}

void Wait_Window::CloseIfAwaited(LeaguesNotifyType arrived) {
    if (waitForNotificationtype == arrived) HideAndReset();
}

void Wait_Window::OnDataUpdate(const Notification&) { CloseIfAwaited(LeaguesNotifyType::OnDataUpdate); }
void Wait_Window::OnMyProfileUpdate(const Notification&) { CloseIfAwaited(LeaguesNotifyType::OnMyProfileUpdate); }
void Wait_Window::OnMyGuildUpdate(const Notification&) { CloseIfAwaited(LeaguesNotifyType::OnMyGuildUpdate); }
void Wait_Window::OnGuildMembersUpdate(const Notification&) { CloseIfAwaited(LeaguesNotifyType::OnGuildMembersUpdate); }
void Wait_Window::OnError_Null_Response(const Notification&) { HideAndReset(); }
void Wait_Window::DisplayLeaguesErrorPopup(const Notification&) { HideAndReset(); }

// Observers are added by name alone, so this table is what leads a name to its method. It must
// cover the names Observe uses.
void Wait_Window::Register() {
    using W = Wait_Window;
    NotificationCenter::RegisterHandler<W>(LeaguesNotifyName(LeaguesNotifyType::OnDataUpdate), &W::OnDataUpdate);
    NotificationCenter::RegisterHandler<W>(LeaguesNotifyName(LeaguesNotifyType::OnMyProfileUpdate), &W::OnMyProfileUpdate);
    NotificationCenter::RegisterHandler<W>(LeaguesNotifyName(LeaguesNotifyType::OnMyGuildUpdate), &W::OnMyGuildUpdate);
    NotificationCenter::RegisterHandler<W>(LeaguesNotifyName(LeaguesNotifyType::OnGuildMembersUpdate),
                                           &W::OnGuildMembersUpdate);
    NotificationCenter::RegisterHandler<W>("OnError_Null_Response", &W::OnError_Null_Response);
    NotificationCenter::RegisterHandler<W>("DisplayLeaguesErrorPopup", &W::DisplayLeaguesErrorPopup);
}

void RegisterLeaguesMessageWindows() {
    engine::TypeRegistry::Register<LeaguesError_Window>("LeaguesError_Window");
    engine::TypeRegistry::Register<Wait_Window>("Wait_Window");
    Wait_Window::Register();
    engine::Templates::Register(LeaguesError_Window::kTemplatePath, [](engine::GameObject& root) {
        BuildMessagePopupLayout(root, [](engine::GameObject& go) -> KVMessagePopup& {
            return go.AddComponent<LeaguesError_Window>();
        });
    });
    engine::Templates::Register(Wait_Window::kTemplatePath, [](engine::GameObject& root) {
        BuildMessagePopupLayout(root, [](engine::GameObject& go) -> KVMessagePopup& { return go.AddComponent<Wait_Window>(); });
    });
}

}  // namespace MXR::Social::Leagues
