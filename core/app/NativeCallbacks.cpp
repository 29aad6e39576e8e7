/*
 * Receives messages from the native side as a name and a text, and passes each to the method
 * listed for it in a static table. InitMonoSingleton makes the object permanent, signs it up with
 * the notification center, the scene manager and the platform, and OnDestroy gives back the scene
 * and platform tokens. What the handlers learn goes to the player preferences, to static flags or
 * on to other services.
 */
#include "core/app/NativeCallbacks.h"

#include <map>

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackerManager.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/SceneManager.h"
#include "platform/Platform.h"
#include "services/FacebookPlugin.h"
#include "services/HelpshiftPlugin.h"
#include "services/LoadingDialogPlugin.h"

namespace {

// The messages the native side sends, by name.
using Handler = void (*)(NativeCallbacks&, const std::string&);
// A method can be reached from the native side only if it has a row here, and the name must match
// exactly, including case. Rows whose method takes no text drop the argument.
const std::map<std::string, Handler, std::less<>>& Handlers() {
    static const std::map<std::string, Handler, std::less<>> table{
        {"OnAdxReferral", [](NativeCallbacks& c, const std::string& a) { c.OnAdxReferral(a); }},
        {"OnFacebookRequestAppUserId", [](NativeCallbacks& c, const std::string& a) { c.OnFacebookRequestAppUserId(a); }},
        {"setVideoWatcher", [](NativeCallbacks& c, const std::string&) { c.setVideoWatcher(); }},
        {"updateDeviceToken", [](NativeCallbacks& c, const std::string&) { c.updateDeviceToken(); }},
        {"ReceivedLowMemWarning", [](NativeCallbacks& c, const std::string& a) { c.ReceivedLowMemWarning(a); }},
        {"IOSDidRegisterForNotifications",
         [](NativeCallbacks& c, const std::string& a) { c.IOSDidRegisterForNotifications(a); }},
        {"OnAppRated", [](NativeCallbacks& c, const std::string&) { c.OnAppRated(); }},
        {"OnLowMemory", [](NativeCallbacks& c, const std::string&) { c.OnLowMemory(); }},
    };
    return table;
}

}  // namespace

bool NativeCallbacks::created = false;
engine::Ref<engine::GameObject> NativeCallbacks::objectContainer;
bool NativeCallbacks::tokenReceived = false;
bool NativeCallbacks::sentLowMemoryWarning = false;

void NativeCallbacks::Register() {
    engine::TypeRegistry::Register<NativeCallbacks>("NativeCallbacks");
    // Needed together with the AddObserver call in InitMonoSingleton: that one puts the object on
    // the message's list, this one tells the center which method to call.
    NotificationCenter::RegisterHandler<NativeCallbacks>("OnDeferredReady", &NativeCallbacks::OnDeferredReady);
}

void NativeCallbacks::ResetStatics() {
    created = false;
    objectContainer.reset();
    tokenReceived = false;
    sentLowMemoryWarning = false;
}

void NativeCallbacks::InitMonoSingleton() {
    created = true;
    // Detached first, because only a root object can be kept across scene loads.
    transform().SetParent(nullptr);
    engine::DontDestroyOnLoad(&gameObject());
    objectContainer = &gameObject();
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->AddObserver(this, "OnDeferredReady");
    // After each scene load an instance whose object is not objectContainer destroys that object.
    // In either case its pending invokes and scheduled calls are cancelled, so delayed work
    // started here does not outlast a scene change. The callback holds a bare this, which is why
    // OnDestroy must remove it.
    sceneLoadedToken_ = engine::SceneManager::sceneLoaded().Add([this](engine::Scene&, engine::LoadSceneMode) {
        if (objectContainer.get() != &gameObject()) engine::Destroy(&gameObject());
        CancelInvoke();
        engine::Scheduler::CancelAll(this);
    });
    if (platform::Platform* p = platform::Platform::Current()) {
        engine::Ref<NativeCallbacks> self(this);
        // The platform may call after the object is gone; the reference is then empty and the
        // message is dropped.
        receiverToken_ = p->SetNativeReceiver([self](const std::string& name, const std::string& argument) {
            if (NativeCallbacks* live = self.get()) live->Receive(name, argument);
        });
    }
    LoadingDialogPlugin::RemoveView();
}

void NativeCallbacks::Receive(const std::string& name, const std::string& argument) {
    const auto& table = Handlers();
    auto it = table.find(name);
    if (it == table.end()) {
        engine::Log::Warning("NativeCallbacks: no handler for native message " + name);
        return;
    }
    it->second(*this, argument);
}

void NativeCallbacks::OnDestroy() {
    // Zero means that no receiver was set. The token names the receiver this instance installed.
    if (platform::Platform* p = platform::Platform::Current(); p && receiverToken_) p->ClearNativeReceiver(receiverToken_);
    receiverToken_ = 0;
    if (sceneLoadedToken_) engine::SceneManager::sceneLoaded().Remove(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
}

void NativeCallbacks::OnDeferredReady(const Notification&) { FacebookPlugin::SendAccessToken(); }

void NativeCallbacks::OnAdxReferral(const std::string& referral) {
    // "none" stands for no referral yet, so the first one wins: after "a" is stored, a later "b"
    // is neither tracked nor saved.
    if (engine::PlayerPrefs::GetString("adxReferral", "none") != "none") return;
    TrackerManager* tracker = App::Tracker() ? App::Tracker() : TrackerManager::Instance();
    tracker->superProperty("Referral", referral);
    engine::PlayerPrefs::SetString("adxReferral", referral);
}

void NativeCallbacks::OnFacebookRequestAppUserId(const std::string& message) {
    engine::PlayerPrefs::SetString("facebook_app_user_id", message == "fail" ? "sent" : message);
}

void NativeCallbacks::setVideoWatcher() {
    // An existing value is kept, whatever it is.
    if (!engine::PlayerPrefs::HasKey("reward_watcher")) engine::PlayerPrefs::SetInt("reward_watcher", 1);
}

void NativeCallbacks::updateDeviceToken() {
    HelpshiftPlugin* support = HelpshiftPlugin::Instance();
    // Follows the latest attempt: it goes back to false when the support plugin is absent or
    // reports no success.
    tokenReceived = support && support->UpdateDeviceToken();
}

void NativeCallbacks::ReceivedLowMemWarning(const std::string& text) {
    // Logs the first warning; later ones are ignored until ResetStatics clears the flag.
    if (sentLowMemoryWarning) return;
    sentLowMemoryWarning = true;
    engine::Log::Error("NativeCallbacks. Low Memory Warning on iOS. " + text);
}

void NativeCallbacks::IOSDidRegisterForNotifications(const std::string&) {
    // The native text is not passed on; observers learn only that something changed.
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
        bus->PostNotification(this, "OnPushNotificationsChangedV22");
}
