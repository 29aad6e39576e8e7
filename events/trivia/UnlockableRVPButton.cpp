/*
 * Registers, builds and refreshes a lobby button whose state comes from the rewarded video primer
 * manager. The template wires the click button, gift icon and time label into the component, and
 * the inherited unlock logic then works through those references. Visibility, countdown and tap
 * each fetch the manager anew and cope with there being none, so no pointer to it is kept between
 * calls.
 */
#include "events/trivia/UnlockableRVPButton.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/trivia/ZBLRewardVideoPrimerPopup.h"
#include "events/trivia/ZBLRewardedVideoPrimerManager.h"

using WidgetStyle::Hex;

void UnlockableRVPButton::Register() {
    engine::TypeRegistry::Register<UnlockableRVPButton>("UnlockableRVPButton");
    engine::Templates::Register(kTemplatePath, &UnlockableRVPButton::BuildTemplate);
}

// A missing manager counts as hidden, the same test UpdateLogic makes before it reads the
// remaining time.
bool UnlockableRVPButton::FeatureHidden() {
    ZBLRewardedVideoPrimerManager* manager = ZBLRewardedVideoPrimerManager::Instance();
    return !manager || !manager->IsActive();
}

void UnlockableRVPButton::UpdateLogic() {
    KVUnlockableUIElement::UpdateLogic();
    ZBLRewardedVideoPrimerManager* manager = ZBLRewardedVideoPrimerManager::Instance();
    if (!manager || !manager->IsActive()) return;
    const engine::TimeSpan left = manager->GetRemainingTime();
    // Minutes are dropped: 2 days, 5 hours and 40 minutes left reads "2d5h".
    if (timerText) timerText->SetText(engine::Format("{0}d{1}h", left.Days(), left.Hours()));
}

void UnlockableRVPButton::OnClickUnlocked() {
    if (ZBLRewardedVideoPrimerManager* manager = ZBLRewardedVideoPrimerManager::Instance())
        manager->TryShowRewardedVidPrimerPopup();
}

// A round purple face with the gift, the time left on a dark pill under it;
// in the lobby's left column between the daily question and the feature row, beside the title.
void UnlockableRVPButton::BuildTemplate(engine::GameObject& root) {
    // The button's centre sits 130 right of and 560 below the parent's top left corner, so at a
    // size of 170 its left edge is at 45.
    WidgetStyle::Place(root, {0, 1}, {0, 1}, {0.5f, 0.5f}, {130, -560}, {kSize, kSize});
    engine::Image& face = WidgetStyle::ShapeImage(root, "shape/circle", Hex(0x23B5A6));
    engine::Button& button = WidgetStyle::TintButton(root, face);
    auto& element = root.AddComponent<UnlockableRVPButton>();
    element.buttonToLock = &button;
    element.topToolTip = false;

    engine::GameObject& iconGo = WidgetStyle::At(root, "Gift", {0.5f, 0.5f}, {0, 6}, {140, 140});
    engine::Image& icon = WidgetStyle::ShapeImage(
        iconGo, std::string(ZBLRewardVideoPrimerPopup::kArtFolder) + "primer_gift", engine::Color::white());
    // The gift lies over the face, so it must not take the taps meant for the button.
    icon.SetRaycastTarget(false);
    icon.SetPreserveAspect(true);

    engine::GameObject& timerGo = WidgetStyle::At(root, "Timer", {0.5f, 0}, {0, -16}, {150, 50});
    WidgetStyle::PillImage(timerGo, Hex(0x2A1F5C), 50).SetRaycastTarget(false);
    element.timerText = &WidgetStyle::Label(timerGo, "Text", "", 32);
    element.timerText->SetRaycastTarget(false);
    element.imageToDarken = {&icon};
}
