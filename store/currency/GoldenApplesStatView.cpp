/*
 * Supplies the number a star view counts to and opens the help on touch.
 */
#include "store/currency/GoldenApplesStatView.h"

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "framework/behaviour/MetaGameBehavior.h"

void GoldenApplesStatView::OnTouchAreaClicked() {
    MetaGameBehavior::Current().ShowUGUIMonolith("KVGoldenApplesInfoPopup", true);
}

engine::Decimal GoldenApplesStatView::GetCountUpBalance() const {
    // A positive artificial target takes precedence; otherwise the player's stars count, or 0
    // without a player.
    if (artificalTargetBalance > engine::Decimal()) return artificalTargetBalance;
    Player* player = App::Player();
    return engine::Decimal(player ? player->stars() : 0);
}
