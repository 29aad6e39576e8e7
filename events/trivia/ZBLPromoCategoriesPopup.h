#pragma once
// The window of one special category, opened by the category choice, the end
// of a promo quiz and the promo's event buttons. It keeps the promo and how it
// was opened; its buttons decide from these where the player goes next.
#include <memory>
#include <string>

#include "ui/windows/MXRWindow.h"

class ZBLPromoCategory;

class ZBLPromoCategoriesPopup : public MXRWindow {
public:
    std::shared_ptr<ZBLPromoCategory> currentPromo;
    // The entry cost is already paid (or never charged): no lobby play button.
    bool paidForEntryAlready = false;
    bool returnToCategorySelectOnClose = false;
    // Its continue button starts the promo quiz.
    bool initNextLevelOnContinue = false;
    // Kept for the titles that show a failed-level form.
    bool failedLevel = false;

    // Makes the promo the handler's shown one and keeps the flags.
    void SetupWithPromo(std::shared_ptr<ZBLPromoCategory> promo, bool hidePaidEntry,
                        bool returnToCategorySelectOnButtonClose, bool continueToNextLevel, bool faileLevel);

    // The window template: the shared placeholder layout until the promo view comes.
    static void RegisterTemplate();
};
