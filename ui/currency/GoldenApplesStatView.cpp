/*
 * Gives a positive artificial target precedence over the player's stars, and counts to zero
 * without a player.
 */
#include "ui/currency/GoldenApplesStatView.h"

#include "core/app/App.h"
#include "core/persistence/Player.h"

engine::Decimal GoldenApplesStatView::GetCountUpBalance() const {
    if (artificalTargetBalance > engine::Decimal()) return artificalTargetBalance;
    Player* player = App::Player();
    return engine::Decimal(player ? player->stars() : 0);
}
