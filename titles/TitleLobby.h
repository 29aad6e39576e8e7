#pragma once
// The lobby of a title whose own lobby is not built yet: its colours, a line
// under its name, its coin and gem balances at the top and its own play
// button, which says the title's games are on their way. A title's own lobby
// pieces replace these when its gameplay lands.
#include <cstdint>
#include <string>
#include <vector>

#include "core/app/Kavelin.h"
#include "core/util/ButtonPlayGame.h"
#include "engine/object/Component.h"

class TitleLobby : public engine::Behaviour {
public:
    struct Look {
        Kavelin::GameNames title;
        uint32_t bottom;         // the background gradient
        uint32_t top;
        uint32_t headingShadow;
        uint32_t playButton;
        const char* tagline;
        // The title brings its own play button; the look keeps the rest.
        bool ownPlayButton = false;
        // A full-screen holder around the play button, named as the main
        // quiz's lobby names its own (the titles that share its road).
        const char* playHolder = nullptr;
    };

    // The titles that get this lobby, with their looks.
    static const std::vector<Look>& Looks();
    // The look of `title`, or null when the title has its own lobby.
    static const Look* LookOf(Kavelin::GameNames title);

    // "game/<Title>/Prefabs/LobbyPieces/TitleLobby" and "game/<Title>/Widgets/PlayButton".
    static std::string PiecePath(Kavelin::GameNames title);
    static std::string PlayButtonPath(Kavelin::GameNames title);
    static void Register();

    Kavelin::GameNames title = Kavelin::GameNames::None;

protected:
    // Recolours the lobby's background and heading for the title.
    void Awake() override;
};

// Reads PLAY (or the level) as the shared button does; a tap tells the player
// the title's games open here soon.
class TitlePlayButton : public ButtonPlayGame {
public:
    static constexpr const char* kComingSoonTitle = "COMING SOON";

    void OnButtonClick() override;
};
