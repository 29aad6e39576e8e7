#pragma once
// The phrase title's live-event button: one current event at a time, its icon
// and its handler's caption, arrows through the current events and a last
// "VIEW ALL EVENTS" entry. The bar's paging and taps are the shared event
// bar's; this title lays out only the big quiz, the piggy bank and the growing
// sale its own way, and reads its heading with a colon.
#include <string>

#include "trivia/progression/ZBLEventButtonLobby.h"

class OMBEventLobbyButton : public ZBLEventButtonLobby {
public:
    static constexpr const char* kLobbyPieceName = "OMBEventLobbyButton";
    static constexpr const char* kIconFolder = "game/Ombrisa/UI/EventBar/";

    // Held; the icon comes from the handler or the table.
    engine::Ref<engine::Image> event_icon;

    // The button with its widgets and this title's icons on `root`.
    static OMBEventLobbyButton& Build(engine::GameObject& root, bool inCategorySelection);
    // The lobby piece: the button above the promo button.
    static void BuildLobbyPiece(engine::GameObject& root);
    static void Register();

protected:
    std::string CounterCaption() const override;
    void ShowOneEvent(KVEventHandler& handler) override;
};
