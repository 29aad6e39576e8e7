#pragma once
// The lobby's way into the golden ticket: shown and tappable only while the
// ticket is unlocked (looked at every 60 frames), it needs a connection and
// opens the subscription window on the golden ticket.
#include "core/util/FrameSkipper.h"

namespace engine {
class CanvasGroup;
class GameObject;
class LayoutElement;
}  // namespace engine
class UGUINetworkedButton;

class ZBLSubscriptionEntryButton : public FrameSkipper {
public:
    static constexpr const char* kPieceName = "SubscriptionEntryButton";
    static constexpr const char* kTicketArt = "game/Zorbalee/UI/Lobby/vip_ticket";

    engine::Ref<UGUINetworkedButton> targetButton;
    engine::Ref<engine::CanvasGroup> cg;
    engine::Ref<engine::LayoutElement> layoutElement;

    void UpdateLogic() override;
    void OnConnectionClick(bool connected);

    // The golden ticket with its caption, beside the settings gear.
    static void BuildLobbyPiece(engine::GameObject& root);
    static void Register();

protected:
    void Start() override;
    void OnEnable() override;
};
