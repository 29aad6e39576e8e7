#pragma once
// The scene's own back-key rule, registered with the back-key registry while
// enabled: with a window open it stays registered; else the lobby quits the
// application and the game scene returns to the lobby.
#include "core/util/DeviceKeypressManager.h"
#include "engine/object/Component.h"

class BackButtonSceneController : public engine::Behaviour {
public:
    void HandleBackAction();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    DeviceKeypressManager::Action MakeAction();
};
