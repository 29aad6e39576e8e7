/*
 * Supplies the number a gem view counts to, and only logs a touch.
 */
#include "store/currency/GemsStatView.h"

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "engine/base/Log.h"

void GemsStatView::OnTouchAreaClicked() {
    engine::Log::Warning("GemsStatView: touch area clicked; gem views open nothing themselves");
}

engine::Decimal GemsStatView::GetCountUpBalance() const {
    // A positive artificial target wins over the real balance; zero means none is set.
    if (artificalTargetBalance > engine::Decimal()) return artificalTargetBalance;
    Player* player = App::Player();
    return player ? engine::Decimal(player->gems) : engine::Decimal();
}
