/*
 * Chooses the balance that the coin view counts to.
 */
#include "ui/currency/CoinCurrencyStatView.h"

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "engine/base/Log.h"

void CoinCurrencyStatView::OnTouchAreaClicked() {
    engine::Log::Warning("CoinCurrencyStatView: touch area clicked; coin views open nothing themselves");
}

engine::Decimal CoinCurrencyStatView::GetCountUpBalance() const {
    // Only a positive target wins: 500 is returned as is, while 0 falls back to the player's
    // credits.
    if (artificalTargetBalance > engine::Decimal()) return artificalTargetBalance;
    Player* player = App::Player();
    return player ? player->credits : engine::Decimal();
}
