#pragma once
// The tournaments button of the quiz screens. A tap checks the connection;
// a screen that listens on ExternalClickCallback decides what the tap does,
// else the button opens the running tournament's window itself.
#include "engine/object/Component.h"
#include "engine/runtime/Event.h"

class UGUINetworkedButton;

class TournamentsButton : public engine::Behaviour {
public:
    engine::Ref<UGUINetworkedButton> networkedButton;
    // Raised with whether the device is connected, instead of the own action.
    engine::Event<bool> ExternalClickCallback;

    // The answer of the connection check of a tap.
    void OnConnection(bool isConnected);

protected:
    void Awake() override;
};
