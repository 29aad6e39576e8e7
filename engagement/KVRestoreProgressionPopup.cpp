/*
 * Runs the account window as a set of groups of which one shows at a time: UpdateState hides them
 * all, records the state and shows the matching one. Handlers that need the server put up the
 * loading view and call the progress manager, whose static events bring the outcome back to
 * OnServerResponded or ShowInternetError. The loading view leaves the recorded state alone, so its
 * texts and the error path still know which question was being asked. The subscriptions made in
 * Awake last until OnDestroy.
 */
#include "engagement/KVRestoreProgressionPopup.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/net/JsonApiRequester.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "engagement/EngagementWidgets.h"
#include "engagement/KVEmailLoginPopup.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "services/DeviceIdPlugin.h"
#include "services/SignInWithApplePlugin.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/JNXWindowQueueController.h"
#include "ui/windows/KVMessagePopup.h"

namespace {

using RPM = RestoreProgressManager;
using State = KVRestoreProgressionPopup::State;

// The helpers here accept unset references, so a template that lacks a widget loses that widget
// and nothing else.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

template <class T>
void ShowObject(const engine::Ref<T>& component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

// Quietly does nothing when there is no queue controller or the popup cannot be shown.
void ShowInternetRequiredOnTop() {
    if (JNXWindowQueueController* queues = JNXWindowQueueController::Instance())
        if (auto* popup = queues->ShowPopupOnTop<KVMessagePopup>()) popup->SetupInternetRequired({[] { return true; }});
}

}  // namespace

// The two inner popups are registered here as well, because this window's template adds them to
// its own groups.
void KVRestoreProgressionPopup::Register() {
    engine::TypeRegistry::Register<KVRestoreProgressionPopup>("KVRestoreProgressionPopup");
    engine::TypeRegistry::Register<KVEmailLoginPopup>("KVEmailLoginPopup");
    engine::TypeRegistry::Register<KVPreviousProgressionPopup>("KVPreviousProgressionPopup");
    engine::Templates::Register(kTemplatePath, &KVRestoreProgressionPopup::BuildTemplate);
}

// ---- creation and showing ----

void KVRestoreProgressionPopup::Awake() {
    MXRWindow::Awake();
    // UpdateState and ShowLoadingView hide exactly what is in this list, so a group left out would
    // stay on screen beside the next one. The two inner popups are components, so their objects
    // are taken. An absent one becomes a null entry, which the loops skip.
    loginGroups = {loadingGroup,       initLoginGroup,
                   loggedGroup,        confirmLogoutGroup,
                   emailLoginPopup ? engine::Ref<engine::GameObject>(&emailLoginPopup->gameObject()) : nullptr,
                   progressionPopup ? engine::Ref<engine::GameObject>(&progressionPopup->gameObject()) : nullptr,
                   reminderGroup};

    engine::Ref<KVRestoreProgressionPopup> self(this);
    if (appleSignInButton)
        appleSignInButton->OnConnectionClick = [self](bool connected) {
            if (self) self->OnClickAppleSignin(connected);
        };
    if (emailLogInButton)
        emailLogInButton->OnConnectionClick = [self](bool connected) {
            if (self) self->OnClickEmailLogin(connected);
        };
    // Ties a plain button to a member function. The Ref is tested at click time, and a missing
    // button is passed over.
    auto wire = [self](const engine::Ref<engine::Button>& button, void (KVRestoreProgressionPopup::*handler)()) {
        if (button)
            button->onClick().AddListener([self, handler] {
                if (self) (self.get()->*handler)();
            });
    };
    wire(logoutButton, &KVRestoreProgressionPopup::OnClickLogout);
    wire(continueButton, &KVRestoreProgressionPopup::OnClickClose);
    wire(confirmLogoutButton, &KVRestoreProgressionPopup::OnClickConfirmLogout);
    wire(cancelLogoutButton, &KVRestoreProgressionPopup::OnClickCancelLogout);
    if (progressionPopup)
        progressionPopup->OnClickButton.Add([self](KVPreviousProgressionPopup::Result result) {
            if (self) self->OnClickProgressionPopup(result);
        });
    if (emailLoginPopup)
        emailLoginPopup->OnLoginAction.Add([self](bool requestSent) {
            if (self) self->OnLoginAction(requestSent);
        });
    if (signInButton)
        signInButton->onClick().AddListener([self] {
            if (self) self->UpdateState(State::InitLogin);
        });

    // These events are static and outlive the window, so the tokens are kept for Unsubscribe.
    // Subscribing here and not in OnEnable means an answer is still handled while the window is
    // disabled.
    errorToken_ = RPM::OnServerError.Add([self](bool isWebException) {
        if (self) self->ShowInternetError(isWebException);
    });
    outcomeToken_ = RPM::OnImportResponded.Add([self](RPM::ServerResponse response) {
        if (self) self->OnServerResponded(response);
    });

    // Where the platform has no such sign-in the whole button is hidden, which leaves e-mail as
    // the way in.
    ShowObject(appleSignInButton, SignInWithApplePlugin::IsSupported());
}

void KVRestoreProgressionPopup::OnEnable() {
    MXRWindow::OnEnable();
    const std::string version =
        Localization::Localize("version_text", "Version {0}");
    const std::string client = DeviceIdPlugin::GetClientVersion();
    ::Player* player = App::Player();
    const std::string support = player ? player->support : std::string();
    const std::string supportFormat = Localization::Localize("support_id_text", "Support ID: {0}");
    // Each line exists twice, once under the first sign-in group and once under the signed-in
    // group, so both copies are filled whichever group is shown. Without a player the support id
    // is left blank.
    for (const auto& text : {versionText, l_versionText}) SetText(text, engine::Format(version, client));
    for (const auto& text : {supportIDText, l_supportIDText}) SetText(text, engine::Format(supportFormat, support));

    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    // The flush is asked for only when the server can be reached and a sync handler already
    // exists. Otherwise the window opens without it.
    if (requester && requester->Reachable())
        if (ServerHandler* sync = ServerHandler::Existing()) sync->RequestDataFlush(false, false);
    ShowFirstState();
}

// The order of the tests is the priority. A progression waiting for an answer beats the reminder,
// and the reminder beats the sign-in status. A signed-in player with a saved game on offer
// therefore gets the import question and not the signed-in text. Without a manager, and with
// neither of the first two, the first sign-in group shows.
void KVRestoreProgressionPopup::ShowFirstState() {
    RPM* manager = RPM::Instance();
    if (RPM::HasPreviousProgression())
        UpdateState(State::PreviousProgression);
    else if (showReminder_)
        UpdateState(State::Reminder);
    else if (manager && manager->loginMethod != RPM::LoginMethod::NONE)
        UpdateState(State::Login);
    else
        UpdateState(State::InitLogin);
}

// Set before the window is enabled, the flag simply waits for ShowFirstState. Set later, it
// switches the group at once. Passing false clears the flag but does not leave a reminder that is
// already on screen.
void KVRestoreProgressionPopup::SetShowReminder(bool value) {
    showReminder_ = value;
    // The opener may set it once the window already shows: a progression on offer still wins.
    if (value && isActiveAndEnabled() && !RPM::HasPreviousProgression()) UpdateState(State::Reminder);
}

void KVRestoreProgressionPopup::OnDestroy() {
    Unsubscribe();
    MXRWindow::OnDestroy();
}

// A zero token means not subscribed, and all three are zeroed at the end, so calling this again
// does nothing. It also drops a platform sign-in that is still waiting for its answer.
void KVRestoreProgressionPopup::Unsubscribe() {
    if (errorToken_) RPM::OnServerError.Remove(errorToken_);
    if (outcomeToken_) RPM::OnImportResponded.Remove(outcomeToken_);
    if (signInToken_) SignInWithApplePlugin::OnSignInComplete.Remove(signInToken_);
    errorToken_ = outcomeToken_ = signInToken_ = 0;
}

void KVRestoreProgressionPopup::Close() { CloseWindow(); }

// ---- states ----

void KVRestoreProgressionPopup::UpdateState(State state) {
    // Everything is hidden first, the loading group included, so each change of state also ends a
    // wait.
    for (const auto& group : loginGroups)
        if (group) group->SetActive(false);
    // Recorded before the group is chosen. If a group is missing, the state still changes and
    // nothing is shown for it.
    currentState = state;
    RPM* manager = RPM::Instance();
    switch (state) {
        case State::InitLogin:
            if (initLoginGroup) initLoginGroup->SetActive(true);
            break;
        // Two states share one group, and the inner popup is told which of its halves to present.
        // That happens before activation, so the group appears with the right half.
        case State::EmailLogin:
        case State::ConfirmEmail:
            if (!emailLoginPopup) break;
            emailLoginPopup->UpdateUI(state == State::EmailLogin ? KVEmailLoginPopup::State::Login
                                                                 : KVEmailLoginPopup::State::ConfirmEmail);
            emailLoginPopup->gameObject().SetActive(true);
            break;
        case State::PreviousProgression:
            if (!progressionPopup) break;
            // Without a stored progression the group still opens, with whatever text it held
            // before.
            if (manager && manager->previousProgression) progressionPopup->LoadProgression(*manager->previousProgression);
            progressionPopup->gameObject().SetActive(true);
            break;
        case State::Login: {
            if (loggedGroup) loggedGroup->SetActive(true);
            // Any method other than APPLE, or no manager at all, is worded as an e-mail account.
            const bool platform = manager && manager->loginMethod == RPM::LoginMethod::APPLE;
            const std::string format = Localization::Localize(
                "logged_text",
                "Thank you for Signing in with your {0} Account! Your progress will be saved automatically!");
            SetText(loggedText, engine::Format(format, platform ? "Apple" : "Email"));
            break;
        }
        case State::ConfirmLogout:
            if (confirmLogoutGroup) confirmLogoutGroup->SetActive(true);
            break;
        case State::Reminder:
            if (reminderGroup) reminderGroup->SetActive(true);
            // The reminder shows once per request. With the flag cleared, the next time the window
            // is enabled it goes on to the signed-in or first sign-in group.
            showReminder_ = false;
            break;
    }
}

// Does not go through UpdateState on purpose of keeping currentState: the wording below depends on
// it, and so does ShowInternetError if the request fails.
void KVRestoreProgressionPopup::ShowLoadingView() {
    for (const auto& group : loginGroups)
        if (group) group->SetActive(false);
    if (loadingGroup) loadingGroup->SetActive(true);
    // The state left behind tells what is being waited for. Coming from the code entry or the
    // import question the wait is an update, from the sign-out question it is a logout, and from
    // the others, such as e-mail entry, it is a check of the saved progress.
    if (currentState == State::ConfirmEmail || currentState == State::PreviousProgression) {
        SetText(titleLoading, Localization::Localize("updating_progress_upper", "UPDATING PROGRESS"));
        SetText(textLoading, Localization::Localize("updating_loading_text",
                                                    "Please wait while we update your progress. It may take a while."));
    } else if (currentState == State::ConfirmLogout) {
        SetText(titleLoading, Localization::Localize("logout_upper", "LOGOUT"));
        SetText(textLoading,
                Localization::Localize("logout_loading_text",
                                       "Please wait while we update your saved progress. It may take a while."));
    } else {
        SetText(titleLoading, Localization::Localize("checking_progress_upper", "CHECKING PROGRESS"));
        SetText(textLoading, Localization::Localize("loading_text",
                                                    "Please wait while we check your saved progress. It may take a while."));
    }
}

// ---- answers and failures ----

void KVRestoreProgressionPopup::OnServerResponded(RPM::ServerResponse response) {
    // Each case goes through UpdateState, which also takes down the loading view. A finished
    // sign-in and a finished import both end at the signed-in group, while a pending verification
    // leads to the code entry.
    switch (response) {
        case RPM::ServerResponse::WaitingVerification:
            UpdateState(State::ConfirmEmail);
            break;
        case RPM::ServerResponse::LoginComplete:
        case RPM::ServerResponse::ImportSuccess:
            UpdateState(State::Login);
            break;
        case RPM::ServerResponse::LogoutComplete:
            UpdateState(State::InitLogin);
            break;
        case RPM::ServerResponse::PreviousProgression:
            UpdateState(State::PreviousProgression);
            break;
    }
}

// Sorts failures by where the player was and whether the connection was at fault. A refused code
// arrives with false in the ConfirmEmail state, so the code entry comes back with its alert. The
// same state with true gets the connection message instead.
void KVRestoreProgressionPopup::ShowInternetError(bool isWebException) {
    const bool answerable = currentState == State::ConfirmEmail || currentState == State::PreviousProgression;
    if (answerable && !isWebException) {
        // The server refused the code or the decision: the same question again.
        UpdateState(currentState);
        // Comes after UpdateState, which has just updated and reopened the same inner popup, so
        // the alert goes onto the restored group.
        if (currentState == State::ConfirmEmail && emailLoginPopup) emailLoginPopup->ShowAlertMessage(true);
        return;
    }
    // A resend keeps its group up with a waiting image: give the group back rather than leave it waiting.
    if (currentState == State::ConfirmEmail && emailLoginPopup && emailLoginPopup->resendCodeRequest &&
        emailLoginPopup->gameObject().activeInHierarchy()) {
        // Cleared so that a later failure is not mistaken for this resend.
        emailLoginPopup->resendCodeRequest = false;
        UpdateState(State::ConfirmEmail);
    }
    ShowInternetRequiredOnTop();
}

// ---- buttons ----

void KVRestoreProgressionPopup::OnClickEmailLogin(bool connected) {
    // The button belongs to the first sign-in group, which stays as it is while the message
    // appears above it.
    if (!connected) return ShowInternetError(true);
    UpdateState(State::EmailLogin);
}

void KVRestoreProgressionPopup::OnClickAppleSignin(bool connected) {
    if (!connected) return ShowInternetError(true);
    SignInWithApplePlugin* plugin = SignInWithApplePlugin::Instance();
    if (!plugin) return UpdateState(State::InitLogin);
    // A second tap before the first answer would otherwise leave two listeners, and one sign-in
    // would be handled twice.
    if (signInToken_) SignInWithApplePlugin::OnSignInComplete.Remove(signInToken_);
    engine::Ref<KVRestoreProgressionPopup> self(this);
    // Subscribed before LogIn is called, so an answer raised during that call is not missed.
    signInToken_ = SignInWithApplePlugin::OnSignInComplete.Add([self](bool success) {
        if (self) self->OnAppleSignInComplete(success);
    });
    plugin->LogIn();
}

void KVRestoreProgressionPopup::OnAppleSignInComplete(bool success) {
    // The subscription serves one attempt. Zeroing the token tells the next tap, and Unsubscribe,
    // that nothing is left to remove.
    if (signInToken_) SignInWithApplePlugin::OnSignInComplete.Remove(signInToken_);
    signInToken_ = 0;
    ::Player* player = App::Player();
    // The event reports only success or failure. The id is read from the player's properties, so
    // it has to be stored there by the time the event fires.
    const std::string id = player ? player->Properties().appleUserId : std::string();
    // A success without an id counts as a failure, because there would be nothing to sign in with.
    if (!success || id.empty()) return UpdateState(State::InitLogin);
    ShowLoadingView();
    if (RPM* manager = RPM::Instance()) manager->OnAppleLogin(id);
}

void KVRestoreProgressionPopup::OnClickLogout() { UpdateState(State::ConfirmLogout); }

void KVRestoreProgressionPopup::OnClickConfirmLogout() {
    // Shown before the request goes out. If the answer came back during the call, showing it
    // afterwards would cover the new state. The recorded state is still ConfirmLogout, which picks
    // the logout wording.
    ShowLoadingView();
    if (RPM* manager = RPM::Instance()) manager->LogoutRequest();
}

// The sign-out question is reached from the signed-in group, so cancelling returns there and sends
// nothing.
void KVRestoreProgressionPopup::OnClickCancelLogout() { UpdateState(State::Login); }

void KVRestoreProgressionPopup::OnLoginAction(bool requestSent) {
    // True means a request is under way and an answer will follow through the manager's events.
    // False has no answer to wait for, so the first sign-in group returns at once.
    if (requestSent)
        ShowLoadingView();
    else
        UpdateState(State::InitLogin);
}

void KVRestoreProgressionPopup::OnClickProgressionPopup(KVPreviousProgressionPopup::Result result) {
    ShowLoadingView();
    RPM* manager = RPM::Instance();
    if (!manager) return;
    // OK imports the saved game and NO declines it, both through ConfirmImport. CANCEL takes
    // neither and signs out of the account that offered it.
    switch (result) {
        case KVPreviousProgressionPopup::Result::OkButton:
            manager->ConfirmImport(true);
            break;
        case KVPreviousProgressionPopup::Result::NoButton:
            manager->ConfirmImport(false);
            break;
        case KVPreviousProgressionPopup::Result::CancelButton:
            manager->LogoutRequest();
            break;
    }
}

// ---- the template ----

namespace {

namespace W = EngagementWidgets;
using WidgetStyle::Hex;

constexpr engine::Vector2 kWide{640, 130};
constexpr engine::Vector2 kNarrow{480, 116};

// A small turning ring for the waits that keep their group on screen.
engine::GameObject& LoadingRing(engine::GameObject& parent, const std::string& name, float y, float size) {
    // The height is given as a distance down from the top and negated here. The dot scales with
    // the ring: at size 170 it is 37.4 wide and sits 13.6 below the ring's top edge.
    engine::GameObject& go = WidgetStyle::At(parent, name, {0.5f, 1}, {0, -y}, {size, size});
    WidgetStyle::ShapeImage(go, "shape/ring", Hex(W::kBlue)).SetRaycastTarget(false);
    engine::GameObject& dot = WidgetStyle::At(go, "Dot", {0.5f, 1}, {0, -size * 0.08f}, {size * 0.22f, size * 0.22f});
    WidgetStyle::ShapeImage(dot, "shape/circle", Hex(W::kGreen)).SetRaycastTarget(false);
    return go;
}

// The version and support id lines at the foot of a group.
void FootTexts(engine::GameObject& group, engine::Ref<engine::Text>& version, engine::Ref<engine::Text>& support) {
    // The references are filled in for the caller, so each group gets its own pair. The words
    // given here are placeholders that OnEnable replaces.
    version = &W::Paragraph(group, "VersionText", "Version", 910, {760, 56}, 36, W::kMuted);
    support = &W::Paragraph(group, "SupportIDText", "Support ID", 970, {760, 56}, 36, W::kMuted);
}

// A networked pill whose caption gives way to a ring while it checks the connection.
UGUINetworkedButton& NetworkedPill(engine::GameObject& parent, const std::string& name, const std::string& caption,
                                   float y, uint32_t colour, engine::Vector2 size = kWide) {
    auto& button = W::Pill<UGUINetworkedButton>(parent, name, caption, y, size, colour);
    engine::GameObject& waiting = LoadingRing(button.gameObject(), "Waiting", 20, 90);
    waiting.SetActive(false);
    button.waitingDisplay = &waiting;
    // The lookup is used without a check, so the pill must have a child with exactly this name.
    // Renaming it in the pill breaks this line.
    button.hiddenWhileWaiting = {&button.transform().Find("Caption")->gameObject()};
    return button;
}

}  // namespace

void KVRestoreProgressionPopup::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& card =
        WidgetStyle::PopupCard(root, {940, 1280}, {0, 0}, Localization::Localize("account_upper", "MY ACCOUNT"),
                               Hex(W::kBlue), 640);
    auto& popup = root.AddComponent<KVRestoreProgressionPopup>();

    // Loading.
    engine::GameObject& loading = W::Group(card, "LoadingGroup");
    popup.loadingGroup = &loading;
    // The title and text here are only starting values, since ShowLoadingView sets both each time.
    popup.titleLoading = &W::Paragraph(loading, "TitleLoading", "CHECKING PROGRESS", 140, {800, 100}, 64, W::kBlue, true);
    popup.textLoading = &W::Paragraph(loading, "TextLoading", "", 330, {760, 220}, 46);
    LoadingRing(loading, "LoadingImage", 580, 170);

    // First sign-in.
    engine::GameObject& init = W::Group(card, "InitLoginGroup");
    popup.initLoginGroup = &init;
    W::Paragraph(init, "Text",
                 Localization::Localize("restore_intro",
                                        "Sign in to save your progress and continue it on any device!"),
                 150, {780, 220}, 50);
    // The two sign-in buttons are networked pills. They report through OnConnectionClick whether
    // there is a connection, and the handlers in Awake expect that instead of a plain click.
    popup.emailLogInButton = &NetworkedPill(init, "EmailLogInButton", "E-MAIL", 380, W::kBlue);
    // Wider than the others: its caption is the longest.
    popup.appleSignInButton =
        &NetworkedPill(init, "AppleSignInButton", "SIGN IN WITH APPLE", 560, W::kDark, {780, kWide.y});
    FootTexts(init, popup.versionText, popup.supportIDText);

    // Signed in.
    engine::GameObject& logged = W::Group(card, "LoggedGroup");
    popup.loggedGroup = &logged;
    // Left empty because the sentence names the account type, which UpdateState knows only when
    // the signed-in state is entered.
    popup.loggedText = &W::Paragraph(logged, "LoggedText", "", 170, {780, 280}, 50);
    popup.logoutButton = &W::Pill<engine::Button>(logged, "LogoutButton", "LOGOUT", 440, kWide, W::kRed);
    popup.continueButton = &W::Pill<engine::Button>(logged, "ContinueButton", "CONTINUE", 610, kWide, W::kGreen);
    FootTexts(logged, popup.l_versionText, popup.l_supportIDText);

    // Confirm sign-out.
    engine::GameObject& confirm = W::Group(card, "ConfirmLogoutGroup");
    popup.confirmLogoutGroup = &confirm;
    W::Paragraph(confirm, "Text",
                 Localization::Localize("logout_confirm_text",
                                        "Are you sure you want to sign out?\nYour progress stays saved with your "
                                        "account."),
                 200, {780, 280}, 50);
    popup.confirmLogoutButton = &W::Pill<engine::Button>(confirm, "ConfirmLogoutButton", "CONFIRM", 470, kWide, W::kRed);
    popup.cancelLogoutButton = &W::Pill<engine::Button>(confirm, "CancelLogoutButton", "CANCEL", 640, kWide, W::kBlue);

    // E-mail and code entry.
    engine::GameObject& email = W::Group(card, "EmailLoginPopup");
    auto& entry = email.AddComponent<KVEmailLoginPopup>();
    popup.emailLoginPopup = &entry;
    // The address and code halves each stretch over the same parent, so they occupy the same area
    // and are meant to be seen one at a time.
    engine::GameObject& address = WidgetStyle::Child(email, "EmailGroup");
    WidgetStyle::Stretch(address);
    entry.emailGroup = &address;
    W::Paragraph(address, "Text", Localization::Localize("email_login_text", "Enter your e-mail address to sign in."),
                 110, {780, 140}, 48);
    engine::InputField& emailField = W::Field(address, "EmailInput", "name@example.com", 290, 760);
    emailField.SetCharacterLimit(254);
    entry.emailInput = &emailField;
    engine::Text& invalid = W::Paragraph(
        address, "EmailValidError", Localization::Localize("email_invalid", "Please enter a valid e-mail address."), 395,
        {760, 60}, 38, W::kRed, true);
    entry.emailValidError = &invalid.gameObject();
    entry.submitEmail = &W::Pill<engine::Button>(address, "SubmitEmail", "SUBMIT", 560, kWide, W::kGreen);

    engine::GameObject& code = WidgetStyle::Child(email, "ConfirmGroup");
    WidgetStyle::Stretch(code);
    entry.confirmGroup = &code;
    W::Paragraph(code, "Text",
                 Localization::Localize("email_code_text", "Enter the 5-digit code we sent to your e-mail."), 110,
                 {780, 140}, 48);
    entry.codeInput = &W::Field(code, "CodeInput", "12345", 290, 500);
    entry.submitCode = &W::Pill<engine::Button>(code, "SubmitCode", "SUBMIT", 480, kWide, W::kGreen);
    entry.resendCode = &W::Pill<engine::Button>(code, "ResendCode", "RESEND", 640, kNarrow, W::kBlue);
    // The alert and the ring hang from the shared parent and not from either half, so hiding one
    // half does not hide them.
    entry.alertMessage = &W::Paragraph(email, "AlertMessage", "", 840, {780, 170}, 42, W::kBlue, true);
    entry.loadingImage = &LoadingRing(email, "LoadingImage", 820, 120);
    entry.Wire();

    // Another install's progression.
    engine::GameObject& progression = W::Group(card, "ProgressionPopup");
    auto& previous = progression.AddComponent<KVPreviousProgressionPopup>();
    popup.progressionPopup = &previous;
    W::Paragraph(progression, "Title",
                 Localization::Localize("previous_progression_title", "We found a saved game on your account!"), 80,
                 {780, 110}, 50, W::kBlue, true);
    engine::GameObject& sheet = WidgetStyle::At(progression, "Sheet", {0.5f, 1}, {0, -330}, {700, 330});
    WidgetStyle::ShapeImage(sheet, "shape/rounded_panel/40", Hex(0xE6DEFA)).SetRaycastTarget(false);
    // Created after the sheet and beside it, so the text draws on top of the panel. It stays empty
    // until LoadProgression fills it.
    previous.progressionText = &W::Paragraph(progression, "ProgressionText", "", 330, {640, 300}, 48);
    previous.okButton = &W::Pill<engine::Button>(progression, "OkButton", "IMPORT", 590, kWide, W::kGreen);
    previous.noButton = &W::Pill<engine::Button>(progression, "NoButton", "KEEP", 750, kWide, W::kBlue);
    previous.cancelButton = &W::Pill<engine::Button>(progression, "CancelButton", "CANCEL", 900, kNarrow, W::kRed);
    // Must follow the three assignments. Wire skips buttons that are not set and refuses to run
    // twice, so calling it earlier would leave them dead for good.
    previous.Wire();

    // Reminder.
    engine::GameObject& reminder = W::Group(card, "ReminderGroup");
    popup.reminderGroup = &reminder;
    W::Paragraph(reminder, "Title", Localization::Localize("sign_in_reminder_upper", "DON'T LOSE YOUR PROGRESS!"), 130,
                 {780, 110}, 56, W::kBlue, true);
    W::Paragraph(reminder, "Text",
                 Localization::Localize("sign_in_reminder_text",
                                        "Sign in to keep your progress safe and play it on any device."),
                 330, {780, 240}, 50);
    popup.signInButton = &W::Pill<engine::Button>(reminder, "SignInButton", "SIGN IN", 590, kWide, W::kGreen);

    // Every group starts hidden. OnEnable then opens the one that fits, so none of the others
    // flashes up first.
    for (engine::GameObject* group : {&loading, &init, &logged, &confirm, &email, &progression, &reminder})
        group->SetActive(false);

    // Last, so it draws above every group. The continue button does nothing by design; this closes.
    engine::Button& close = WidgetStyle::PopupCloseButton(card);
    engine::Ref<KVRestoreProgressionPopup> self(&popup);
    // The button is not kept in a field, so it is wired here and not in Awake with the rest.
    close.onClick().AddListener([self] {
        if (self) self->Close();
    });
}
