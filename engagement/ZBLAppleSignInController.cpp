/*
 * Runs the platform sign-in button: decides whether it shows, starts the login and passes the user
 * id on to RestoreProgressManager. Awake connects the button and the restore error event; a
 * connected click subscribes to the plugin's completion event and logs in, and OnSignInComplete
 * drops that subscription and starts the restore. A click without connection and a restore error
 * both end in ShowInternetError. The two tokens track subscriptions to static events, which
 * outlive this component, so OnDestroy has to remove them.
 */
#include "engagement/ZBLAppleSignInController.h"

#include "core/app/App.h"
#include "core/app/KVSettingsMiniPopup.h"
#include "core/net/JsonApiRequester.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "engagement/RestoreProgressManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/FacebookPlugin.h"
#include "services/SignInWithApplePlugin.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"
#include "ui/windows/MXRWindow.h"

void ZBLAppleSignInController::Register() {
    engine::TypeRegistry::Register<ZBLAppleSignInController>(kTypeName);
}

void ZBLAppleSignInController::Awake() {
    // A button set beforehand wins; otherwise it is taken from the settings component on the same
    // object.
    if (!appleSignInButton)
        if (auto* settings = GetComponent<KVSettingsMiniPopup>()) appleSignInButton = settings->Button_AppleConnect;
    engine::Ref<ZBLAppleSignInController> self(this);
    if (appleSignInButton)
        appleSignInButton->OnConnectionClick = [self](bool connected) {
            if (self) self->OnClickAppleSignin(connected);
        };
    errorToken_ = RestoreProgressManager::OnServerError.Add([self](bool isWebException) {
        if (self) self->ShowInternetError(isWebException);
    });
    ShowButton();
}

// Safe to repeat: visibility is worked out afresh from platform support and the Facebook login. A
// stored user id only disables the button; nothing in this class enables it again.
void ZBLAppleSignInController::ShowButton() {
    if (!appleSignInButton) return;
    const bool supported = SignInWithApplePlugin::IsSupported();
    appleSignInButton->gameObject().SetActive(supported && !FacebookPlugin::IsLoggedIn());
    ::Player* player = App::Player();
    if (supported && player && !player->Properties().appleUserId.empty()) SetButtonSignedIn();
}

void ZBLAppleSignInController::OnEnable() {
    // The settings window lays out its social buttons as it shows; this one is decided here.
    ShowButton();
    // Asks for a flush only when the server is reachable and a ServerHandler already exists.
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    if (requester && requester->Reachable())
        if (ServerHandler* sync = ServerHandler::Existing()) sync->RequestDataFlush(false, false);
}

void ZBLAppleSignInController::OnDestroy() {
    if (errorToken_) RestoreProgressManager::OnServerError.Remove(errorToken_);
    if (signInToken_) SignInWithApplePlugin::OnSignInComplete.Remove(signInToken_);
    // A token of 0 means no subscription, the value that each removal tests for.
    errorToken_ = signInToken_ = 0;
}

void ZBLAppleSignInController::SetButtonSignedIn() {
    if (appleSignInButton) appleSignInButton->SetInteractable(false);
}

void ZBLAppleSignInController::OnClickAppleSignin(bool connected) {
    if (!connected) return ShowInternetError(true);
    SignInWithApplePlugin* plugin = SignInWithApplePlugin::Instance();
    if (!plugin) return;
    // A second press before the first login completes replaces the old subscription, so one
    // completion is not handled twice.
    if (signInToken_) SignInWithApplePlugin::OnSignInComplete.Remove(signInToken_);
    engine::Ref<ZBLAppleSignInController> self(this);
    // Subscribes before LogIn, so a result reported during that call is not missed.
    signInToken_ = SignInWithApplePlugin::OnSignInComplete.Add([self](bool success) {
        if (self) self->OnSignInComplete(success);
    });
    plugin->LogIn();
}

// The event carries only success or failure; the id is read from the player's properties. The
// restore starts only with success and a non-empty id.
void ZBLAppleSignInController::OnSignInComplete(bool success) {
    if (signInToken_) SignInWithApplePlugin::OnSignInComplete.Remove(signInToken_);
    signInToken_ = 0;
    ::Player* player = App::Player();
    const std::string id = player ? player->Properties().appleUserId : std::string();
    if (success && !id.empty())
        if (RestoreProgressManager* manager = RestoreProgressManager::Instance()) manager->OnAppleLogin(id);
    if (auto* settings = GetComponent<KVSettingsMiniPopup>()) {
        // SetFacebookButtons runs first so that ShowButton has the last word on this button's
        // visibility.
        settings->SetFacebookButtons();
        ShowButton();
    }
    SetButtonSignedIn();
}

// Both causes get the same message, so the argument is not used.
void ZBLAppleSignInController::ShowInternetError(bool) {
    // A settings window kept hidden for reuse does not speak for the restore window.
    if (!isActiveAndEnabled()) return;
    MXRWindow* window = MetaGameBehavior::Current().ShowUGUIMonolith("KVMessagePopup", true);
    if (auto* message = dynamic_cast<KVMessagePopup*>(window))
        message->SetupInternetRequired({[] {
            // The message's button brings the settings window back, as it is closed at the end of
            // this method.
            MetaGameBehavior::Current().ShowUGUIMonolith("KVSettingsMiniPopup", false);
            return true;
        }});
    Close();
}

void ZBLAppleSignInController::Close() { MXRWindow::CloseWindow(&gameObject()); }
