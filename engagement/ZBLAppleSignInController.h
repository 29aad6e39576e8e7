#pragma once
// The platform sign-in button of the small settings window. It shows only
// where the platform offers its sign-in and no social-network user is logged
// in; once signed in it stays but cannot be pressed. Any restore failure
// closes the settings and shows the internet-required message, whose button
// reopens them.
#include "engine/object/Component.h"

class UGUINetworkedButton;

class ZBLAppleSignInController : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "ZBLAppleSignInController";

    // The settings window's platform button unless set.
    engine::Ref<UGUINetworkedButton> appleSignInButton;

    void OnClickAppleSignin(bool connected);
    void OnSignInComplete(bool success);
    void ShowInternetError(bool isWebException);
    void SetButtonSignedIn();
    void Close();

    static void Register();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ShowButton();
    int errorToken_ = 0;
    int signInToken_ = 0;
};
