/*
 * Bends the base hint button to promo-category quizzes and to the edition's economy. The entry
 * type is read afresh on each check, so the free-cost test and the first-use help follow the quiz
 * being played, while the power-up itself is made once, on the first powerup() call.
 */
#include "titles/editions/HVSHintButton.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "store/purchases/PurchaseProxy.h"
#include "titles/editions/HVSEcon.h"
#include "titles/editions/HVSMainController.h"
#include "trivia/quiz/ZBLMainController.h"

namespace {

bool PromoEntry() { return ZBLMainController::entryType == ZBLMainControllerEntry::promoCategory; }

}  // namespace

bool HVSPowerup::IsFreeCost() const { return !PromoEntry() && ZBLPowerup::IsFreeCost(); }

ZBLPowerup& HVSHintButton::powerup() {
    if (!powerup_) {
        auto made = std::make_shared<HVSPowerup>();
        made->type = ZBLPowerupType::REMOVE_WRONG_ANSWERS;
        if (HVSEcon* econ = App::GetGameSpecificEcon<HVSEcon>()) {
            made->econ = econ->HintPowerupEcon;
            // One second under the quiz length: a quizDuration of 30 gives 29, the same value the
            // branch without an economy uses. It is worked out once, so later changes to the
            // economy don't reach it.
            made->remainingTime = econ->quizDuration - 1;
        } else {
            made->remainingTime = 29;
        }
        powerup_ = std::move(made);
    }
    return *powerup_;
}

void HVSHintButton::CheckFTUX() {
    // A promo-category quiz teaches nothing: its hint is paid.
    if (PromoEntry()) return;
    ZBLHintButton::CheckFTUX();
}

void HVSHintButton::OnPowerupFailed() {
    // The store the base opens records where the gems ran short.
    PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::Gameplay_Hint_OOG;
    ZBLHintButton::OnPowerupFailed();
}

std::string HVSHintButton::GetFtuxText() const { return Localization::Localize(kFtuxKey, kFtuxText); }

bool HVSHintButton::IsEligibleToShow() {
    if (HVSMainController::PlayingSpecialCategories()) return true;
    return ZBLHintButton::IsEligibleToShow();
}
