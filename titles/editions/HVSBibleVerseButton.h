#pragma once
// The lobby's DAILY VERSE button: opens the verse collection, or tells the
// player an internet connection is needed.
#include "engine/object/Component.h"

class UGUINetworkedButton;

class HVSBibleVerseButton : public engine::Behaviour {
public:
    // A lobby piece of the religious edition.
    static constexpr const char* kPiecePath = "game/Halvesta/Prefabs/LobbyPieces/HVSBibleVerseButton";

    engine::Ref<UGUINetworkedButton> button;

    void ShowPopup(bool connected);

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Start() override;
};
