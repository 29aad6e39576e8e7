#pragma once
// The religious edition's freebies pill in the lobby: the time left of the
// ladder, shown whenever the ladder is available. It sits on a holder that
// stays active, so it keeps checking while hidden and shows the moment the
// ladder opens, the unlock level included.
#include "offers/freebies/ZBLFreebiesButton.h"

class HVSLobbyFreebiesButton : public ZBLFreebiesButton {
public:
    static constexpr const char* kPiecePath = "game/Halvesta/Prefabs/LobbyPieces/HVSLobbyFreebiesButton";

    void UpdateTimerTxt() override;

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    // The pill; its holder stays.
    engine::GameObject& ShownPart() override;
};
