/*
 * Each tap runs the base click first, then has the placement manager create a tooltip and points
 * it at the owner, or at this button if there is none.
 */
#include "ui/widgets/DynamicToolTipButton.h"

#include "core/app/Localization.h"
#include "core/util/UGUIDynamicPlacementManager.h"
#include "ui/widgets/DynamicToolTip.h"

void DynamicToolTipButton::OnButtonClick() {
    MyButton::OnButtonClick();
    // While the last tooltip is still there, a tap adds no second one.
    if (currentToolTip) return;
    UGUIDynamicPlacementManager* manager = UGUIDynamicPlacementManager::Instance();
    if (!manager) return;
    DynamicToolTip* tip = manager->PlaceGameObject<DynamicToolTip>(DynamicPlacementLocation::none);
    if (!tip) return;
    currentToolTip = tip;
    engine::GameObject& target = toolTipOwner ? *toolTipOwner : gameObject();
    tip->ShowToolTip(target, Localization::Localize(tooltipLocKey, toolTipText), topToolTip);
}
