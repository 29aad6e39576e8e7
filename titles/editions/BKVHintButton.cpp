/*
 * Supplies the edition's hint powerup and its button, building the powerup on first use and
 * keeping it for later calls.
 */
#include "titles/editions/BKVHintButton.h"

#include <memory>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "store/purchases/PurchaseProxy.h"
#include "titles/editions/BKVEcon.h"
#include "trivia/quiz/ZBLMainController.h"

bool BKVPowerup::IsFreeCost() const {
    // An event entry is refused before forceFree is read, so forcing cannot make the hint free
    // there.
    if (ZBLMainController* controller = ZBLMainController::Instance(); controller && controller->eventEntryType())
        return false;
    return MetaGameBehavior::Current().PlayerLevel() == econ.ftuxLevel || forceFree;
}

void BKVHintButton::SetPowerupData() {
    // Keeps the existing powerup, so powerup() can call this on each access and still dereference
    // a filled pointer.
    if (powerup_) return;
    auto made = std::make_shared<BKVPowerup>();
    made->type = ZBLPowerupType::REMOVE_WRONG_ANSWERS;
    if (BKVEcon* econ = App::GetGameSpecificEcon<BKVEcon>()) {
        made->econ = econ->HintPowerupEcon;
        made->remainingTime = econ->quizDuration - 1;
    }
    powerup_ = std::move(made);
}

ZBLPowerup& BKVHintButton::powerup() {
    SetPowerupData();
    return *powerup_;
}

std::string BKVHintButton::GetFtuxText() const {
    return Localization::Localize("hvs_hint_ftux", "Remove 2 wrong answers.\nTry it now!");
}

void BKVHintButton::OnPowerupFailed() {
    ZBLHintButton::OnPowerupFailed();
    // Set after the base call, so this purchase point is the one left standing.
    PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::Gameplay_Hint_OOG;
}
