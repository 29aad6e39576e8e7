/*
 * Gives one chest of the strip its look and passes taps on it up to the strip. SetState sets the
 * tint, the lost mark, the wrong-letter section and the outline on each call, so looks can follow
 * each other in any order. Start wires the button, with the chest picture as its target graphic.
 */
#include "titles/phrase/results/OMBMultiplierChestChestUI.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "titles/phrase/results/OMBMultiplerChestGameplayUI.h"

namespace {

const engine::Color kLostTint{0.5f, 0.5f, 0.5f, 1};
const engine::Color kFutureTint{0.7f, 0.7f, 0.7f, 1};

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

}  // namespace

void OMBMultiplierChestChestUI::Start() {
    auto& button = gameObject().GetOrAddComponent<engine::Button>();
    if (chestQualityImage) button.SetTargetGraphic(chestQualityImage.get());
    engine::Ref<OMBMultiplierChestChestUI> self(this);
    // The strip is looked up at the tap, not here, and the Ref skips a chest that is gone by then.
    button.onClick().AddListener([self] {
        if (OMBMultiplierChestChestUI* chest = self.get())
            if (auto* strip = chest->GetComponentInParent<OMBMultiplerChestGameplayUI>(true))
                strip->OnChestsUIButtonClicked();
    });
}

void OMBMultiplierChestChestUI::SetState(bool isLost, bool isFuture, int incorrects) {
    engine::Color tint = engine::Color::white();
    if (isLost) {
        Show(lostImage, true);
        Show(incorrectSection, false);
        tint = kLostTint;
    } else if (isFuture) {
        Show(lostImage, false);
        Show(incorrectSection, false);
        tint = kFutureTint;
    } else {
        Show(lostImage, false);
        Show(incorrectSection, true);
        // The thresholds add up: 0 shows neither mark, 1 the first, 2 or more both.
        Show(incorrectEx1, incorrects > 0);
        Show(incorrectEx2, incorrects > 1);
    }
    if (engine::Image* image = chestQualityImage.get()) image->SetColor(tint);
    if (engine::Outline* outline = outlineComponent.get()) outline->SetEnabled(!isLost && !isFuture);
}
