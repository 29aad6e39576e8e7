/*
 * Drives the two entry steps of a restore window, first an address and then a code. Wire connects
 * the controls once; a finished edit checks its text and stores it in userEmail or
 * verificationCode, and the submit handlers read those fields, not the inputs. A submit passes its
 * request to RestoreProgressManager and raises OnLoginAction with true. UpdateUI then redraws for
 * the state it is given and clears the error, alert and loading marks, and resendCodeRequest
 * carries a resend over to that redraw.
 */
#include "engagement/KVEmailLoginPopup.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "engagement/RestoreProgressManager.h"
#include "engine/base/EmailAddress.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

void SetUsable(const engine::Ref<engine::Button>& button, bool usable) {
    if (button) button->SetInteractable(usable);
}

}  // namespace

void KVEmailLoginPopup::Wire() {
    // A second call would add each listener again, and one click would then send its request
    // twice.
    if (wired_) return;
    wired_ = true;
    engine::Ref<KVEmailLoginPopup> self(this);
    if (submitEmail)
        submitEmail->onClick().AddListener([self] {
            if (self) self->OnClickSubmitEmail();
        });
    if (submitCode)
        submitCode->onClick().AddListener([self] {
            if (self) self->OnClickSubmitCode();
        });
    if (resendCode)
        resendCode->onClick().AddListener([self] {
            if (self) self->OnClickResendCode();
        });
    if (emailInput)
        emailInput->onEndEdit().AddListener([self](const std::string& value) {
            if (self) self->OnValueChanged_Email(value);
        });
    if (codeInput)
        codeInput->onEndEdit().AddListener([self](const std::string& value) {
            if (self) self->OnValueChanged_Code(value);
        });
}

void KVEmailLoginPopup::UpdateUI(State state) {
    SetActive(emailGroup, state == State::Login);
    SetActive(confirmGroup, state == State::ConfirmEmail);
    SetActive(emailValidError, false);
    if (alertMessage) alertMessage->gameObject().SetActive(false);
    SetActive(loadingImage, false);
    SetUsable(resendCode, true);
    // The code button waits for a code of the right form, as the e-mail button waits for an address.
    if (state == State::ConfirmEmail) {
        // The field is read directly because showing the group raises no edit event. A code still
        // in the field after a resend, which turns the button off, makes it usable again here.
        // Without a field the stored code decides.
        SetUsable(submitCode, IsCode(codeInput ? codeInput->text() : verificationCode));
    } else {
        // Without a field a non-empty userEmail is enough, since OnValueChanged_Email stores
        // checked addresses.
        SetUsable(submitEmail, emailInput ? engine::EmailAddress::IsValid(emailInput->text()) : !userEmail.empty());
    }
    // Must come after the alert is hidden above, or the message would vanish at once. The flag is
    // used up here, so the message shows once for a resend; a redraw for Login leaves it set.
    if (resendCodeRequest && state == State::ConfirmEmail) {
        ShowAlertMessage(false);
        resendCodeRequest = false;
    }
}

void KVEmailLoginPopup::ShowAlertMessage(bool isError) {
    if (!alertMessage) return;
    alertMessage->gameObject().SetActive(true);
    alertMessage->SetText(
        isError ? Localization::Localize("email_code_error",
                                         "We're Sorry, the code didn't match. Input the right code or try resending "
                                         "another one.")
                : Localization::Localize("code_sent", "Code Sent! Check your Inbox!"));
}

void KVEmailLoginPopup::Close() { OnLoginAction.Invoke(false); }

void KVEmailLoginPopup::OnValueChanged_Email(const std::string& value) {
    SetUsable(submitEmail, false);
    // An empty field turns the button off but raises no error mark.
    if (value.empty()) return;
    if (!engine::EmailAddress::IsValid(value)) {
        SetActive(emailValidError, true);
        return;
    }
    SetActive(emailValidError, false);
    SetUsable(submitEmail, true);
    userEmail = value;
}

// Compares characters, not a number, so leading zeros count: "00123" passes, while "1234" and
// "12a45" fail.
bool KVEmailLoginPopup::IsCode(const std::string& value) {
    if (value.size() != 5) return false;
    for (char c : value)
        if (c < '0' || c > '9') return false;
    return true;
}

void KVEmailLoginPopup::OnValueChanged_Code(const std::string& value) {
    // As with the address, a rejected edit leaves the last good code stored and the button off.
    SetUsable(submitCode, false);
    if (!IsCode(value)) return;
    SetUsable(submitCode, true);
    verificationCode = value;
}

void KVEmailLoginPopup::OnClickSubmitEmail() {
    if (userEmail.empty()) return;
    // OnClickResendCode takes the address from the player, not from userEmail, so it has to be
    // stored here first.
    if (::Player* player = App::Player()) {
        player->email = userEmail;
        player->SaveState();
    }
    if (RestoreProgressManager* manager = RestoreProgressManager::Instance()) manager->OnEmailLogin(userEmail);
    OnLoginAction.Invoke(true);
}

void KVEmailLoginPopup::OnClickSubmitCode() {
    if (verificationCode.empty()) return;
    if (RestoreProgressManager* manager = RestoreProgressManager::Instance())
        manager->ConfirmVerificationCode(verificationCode);
    OnLoginAction.Invoke(true);
}

void KVEmailLoginPopup::OnClickResendCode() {
    resendCodeRequest = true;
    // The group stays up while the new code is asked for; the answer shows the state again.
    if (alertMessage) alertMessage->gameObject().SetActive(false);
    // Both buttons stay off while the new code is awaited; the next UpdateUI for ConfirmEmail
    // brings them back and hides the loading image.
    SetUsable(resendCode, false);
    SetUsable(submitCode, false);
    SetActive(loadingImage, true);
    ::Player* player = App::Player();
    if (RestoreProgressManager* manager = RestoreProgressManager::Instance())
        manager->OnEmailLogin(player ? player->email : std::string());
}
