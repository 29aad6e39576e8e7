#pragma once
// The account-restore window: it switches between its groups (first sign-in,
// e-mail and code entry, another install's progression, signed in, sign-out
// confirmation, the reminder) and a loading view while the restore manager's
// requests are out. Refusals of a code or of an import decision return to
// their group; every other failure opens the internet-required message on top.
#include <vector>

#include "engagement/KVPreviousProgressionPopup.h"
#include "engagement/RestoreProgressManager.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class KVEmailLoginPopup;
class UGUINetworkedButton;

class KVRestoreProgressionPopup : public MXRWindow {
public:
    enum class State { InitLogin = 0, EmailLogin = 1, ConfirmEmail = 2, PreviousProgression = 3, Login = 4,
                       ConfirmLogout = 5, Reminder = 6 };

    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVRestoreProgressionPopup";

    engine::Ref<engine::GameObject> initLoginGroup;
    engine::Ref<UGUINetworkedButton> appleSignInButton;
    engine::Ref<UGUINetworkedButton> emailLogInButton;
    engine::Ref<engine::Text> versionText;
    engine::Ref<engine::Text> supportIDText;

    engine::Ref<engine::GameObject> loggedGroup;
    engine::Ref<engine::Button> logoutButton;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Text> loggedText;
    engine::Ref<engine::Text> l_versionText;
    engine::Ref<engine::Text> l_supportIDText;

    engine::Ref<engine::GameObject> confirmLogoutGroup;
    engine::Ref<engine::Button> confirmLogoutButton;
    engine::Ref<engine::Button> cancelLogoutButton;

    engine::Ref<engine::GameObject> loadingGroup;
    engine::Ref<engine::Text> titleLoading;
    engine::Ref<engine::Text> textLoading;

    engine::Ref<engine::GameObject> reminderGroup;
    engine::Ref<engine::Button> signInButton;

    engine::Ref<KVEmailLoginPopup> emailLoginPopup;
    engine::Ref<KVPreviousProgressionPopup> progressionPopup;

    // Loading, first sign-in, signed in, confirm sign-out, e-mail, progression, reminder.
    std::vector<engine::Ref<engine::GameObject>> loginGroups;
    State currentState = State::InitLogin;

    bool showReminder() const { return showReminder_; }
    // Set by the reminder before the window shows; set while it shows, the
    // window turns to the reminder unless a progression is on offer.
    void SetShowReminder(bool value);

    void UpdateState(State state);
    void ShowLoadingView();
    void Close();

    void OnServerResponded(RestoreProgressManager::ServerResponse response);
    void ShowInternetError(bool isWebException);

    void OnClickEmailLogin(bool connected);
    void OnClickAppleSignin(bool connected);
    void OnAppleSignInComplete(bool success);
    void OnClickLogout();
    void OnClickClose() {}
    void OnClickConfirmLogout();
    void OnClickCancelLogout();
    void OnLoginAction(bool requestSent);
    void OnClickProgressionPopup(KVPreviousProgressionPopup::Result result);

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // The first state that applies when the window shows.
    void ShowFirstState();
    void Unsubscribe();
    bool showReminder_ = false;
    int errorToken_ = 0;
    int outcomeToken_ = 0;
    int signInToken_ = 0;
};
