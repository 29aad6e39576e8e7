#pragma once
// The religious edition's MEMBERSHIP button: the golden ticket sold as a
// membership. Its click, by location, opens the membership window or tells
// the player a connection is needed.
#include "store/subscriptions/KVSubscriptionButton.h"

class HVSSubscriptionButton : public KVSubscriptionButton {
public:
    // A lobby piece of the religious edition, location ordinary.
    static constexpr const char* kPiecePath = "game/Halvesta/Prefabs/LobbyPieces/HVSSubscriptionButton";

    void OnEnableStep() override;
    void OnStoreItemClick(bool connected);

    static void BuildTemplate(engine::GameObject& root);
    static void Register();
};
