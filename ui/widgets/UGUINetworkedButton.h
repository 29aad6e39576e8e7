#pragma once
// A button that checks the network on every click before its feature acts:
// while the check runs the button and its sub-buttons are off and a waiting
// display shows; the feature hears the result through OnConnectionClick.
#include <functional>
#include <string>
#include <vector>

#include "ui/widgets/GradientButton.h"
#include "ui/widgets/MultiGraphicButton.h"

class UGUINetworkedButton : public MultiGraphicButton {
public:
    bool behaveAsNormalButton = false;
    engine::Ref<engine::GameObject> waitingDisplay;
    std::vector<engine::Ref<engine::GameObject>> hiddenWhileWaiting;
    std::vector<engine::Ref<engine::Selectable>> subButtonsToControl;
    std::function<void(bool)> OnConnectionClick;
    bool awaitingPing = false;
    std::string myName;

    void CheckConnectivity();
    // The waiting display without a check.
    void WaitingStatus(bool waiting);
    void OnOtherButtonClick() { CheckConnectivity(); }

protected:
    void Start() override;
    void OnDisable() override;
    virtual void OnStart() {}

private:
    void OnConnectivityResponse(bool connected);
    void ClearPingerCallback();
};

class UGUINetworkedButtonMultiGraphic : public UGUINetworkedButton {};

class UGUINetworkedGradientButton : public GradientStates<UGUINetworkedButton> {};
