#pragma once
// The e-mail and code entry of the restore window: the address is checked on
// the end of its editing, the code must be five digits; each submit hands the
// request to the restore manager and tells the window to wait.
#include <string>

#include "engine/object/Component.h"
#include "engine/runtime/Event.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

class KVEmailLoginPopup : public engine::Behaviour {
public:
    enum class State { Login = 0, ConfirmEmail = 1 };

    engine::Ref<engine::GameObject> emailGroup;
    engine::Ref<engine::InputField> emailInput;
    engine::Ref<engine::Button> submitEmail;
    engine::Ref<engine::GameObject> emailValidError;

    engine::Ref<engine::GameObject> confirmGroup;
    engine::Ref<engine::InputField> codeInput;
    engine::Ref<engine::Button> submitCode;
    engine::Ref<engine::Button> resendCode;

    engine::Ref<engine::Text> alertMessage;
    engine::Ref<engine::GameObject> loadingImage;

    // True: a request went out and the window should wait; false: back to the first sign-in.
    engine::Event<bool> OnLoginAction;

    std::string userEmail;
    std::string verificationCode;
    bool resendCodeRequest = false;

    void UpdateUI(State state);
    void ShowAlertMessage(bool isError);
    void Close();

    void OnValueChanged_Email(const std::string& value);
    void OnValueChanged_Code(const std::string& value);
    void OnClickSubmitEmail();
    void OnClickSubmitCode();
    void OnClickResendCode();

    // Wires the buttons and fields; the template calls it once they are set.
    void Wire();

    static bool IsCode(const std::string& value);

private:
    bool wired_ = false;
};
