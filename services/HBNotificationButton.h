#pragma once
// A bell button, in the lobby or inside a window, shown only while the system
// blocks this app's notifications. A tap queues the popup that leads to the
// system settings; back from there with notifications allowed, it hides.
#include "core/util/MyButton.h"

namespace engine {
class GameObject;
}

class HBNotificationButton : public MyButton {
public:
    // The main title's lobby piece.
    static constexpr const char* kLobbyPieceName = "NotificationButton";
    static constexpr const char* kBellIcon = "game/Zorbalee/UI/Lobby/bell_icon";
    static constexpr float kSize = 110;

    // Hidden while this button shows.
    engine::Ref<engine::GameObject> howToPlayButton;
    bool isLobbyButton = true;
    // Set by a tap, cleared on the next resume.
    bool checkNotifOnPause = false;

    bool ShouldShowButton() const;
    void OnButtonClick() override;

    // The round bell (kSize) at the lobby's left edge, below the stats button.
    static void BuildLobbyPiece(engine::GameObject& root);

protected:
    void OnEnable() override;
    void OnApplicationPause(bool pause) override;
};
