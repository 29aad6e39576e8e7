/*
 * Fills one side menu row from its configuration and passes a press on to the stored action. Setup
 * decides lock, badges and interactivity from the same enabled flag, so a closed feature shows its
 * lock and ignores presses.
 */
#include "events/framework/FeatureMenuItem.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void FeatureMenuItem::Setup(const KVFeatureMenu::FeatureMenuItemConfig& config) {
    if (featureIcon && !config.itemSprite.empty()) featureIcon->SetSprite(config.itemSprite);
    itemInteractable = config.enabled;
    myClickAction = config.onClickAction;
    // By this point the icon, the interactivity and the action are already set; returning here
    // leaves badges, lock, name and level as they were.
    if (actionableIcons.size() < config.customActionableIcons.size()) {
        engine::Log::Error("Actionable icons setup needed in the Feature Menu Item.");
        return;
    }
    const bool badge = config.enabled && config.featureActionable;
    // Without custom icons the first badge keeps its own sprite. With them, the spare badges
    // beyond the list are hidden.
    if (config.customActionableIcons.empty()) {
        if (!actionableIcons.empty() && actionableIcons[0]) actionableIcons[0]->gameObject().SetActive(badge);
    } else {
        for (size_t i = 0; i < actionableIcons.size(); ++i) {
            if (!actionableIcons[i]) continue;
            if (i < config.customActionableIcons.size()) {
                actionableIcons[i]->SetSprite(config.customActionableIcons[i]);
                actionableIcons[i]->gameObject().SetActive(badge);
            } else {
                actionableIcons[i]->gameObject().SetActive(false);
            }
        }
    }
    if (lockImage) lockImage->SetActive(!config.enabled);
    if (featureNameText) featureNameText->SetText(engine::ToUpper(config.featureNameText));
    if (!config.enabled && featureUnlockLevel)
        featureUnlockLevel->SetText("LVL " + std::to_string(config.featureUnlockLevel));
    // A negative level hides the holder, even when the feature is closed.
    if (featureUnlockLevelHolder) featureUnlockLevelHolder->SetActive(config.featureUnlockLevel >= 0);
}

void FeatureMenuItem::OnPressed() {
    if (itemInteractable && myClickAction) myClickAction();
}
