/*
 * Puts a reward amount into the item's text, doing nothing without a text and using the plain form
 * when title 20 has no economy object.
 */
#include "ui/currency/GiftRewardUI_Coins.h"

#include "core/app/App.h"
#include "core/app/Kavelin.h"
#include "engine/ui/Text.h"
#include "framework/economy/GameEcon.h"

void GiftRewardUI_Coins::Setup(const engine::Decimal& amount) {
    if (!rewardValue) return;
    GameEcon* econ = App::getGameEcon();
    if (static_cast<int>(App::Game()) == 20 && econ) {
        rewardValue->SetText(amount.ToString(econ->numberFormatInt));
        return;
    }
    rewardValue->SetText(amount.ToString());
}
