/*
 * Builds the offer's window in code and wires its close button. BuildTemplate lays out the card,
 * with one full heart and one empty heart under a line of text, and stores the parts in the
 * component. OnEnable runs the base window's own step first and then connects the button.
 */
#include "offers/doublelives/ZBLBonusExtraLivesPopup.h"

#include "core/app/Localization.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "offers/common/OfferCard.h"

using WidgetStyle::Hex;

void ZBLBonusExtraLivesPopup::Register() {
    engine::TypeRegistry::Register<ZBLBonusExtraLivesPopup>("ZBLBonusExtraLivesPopup");
    engine::Templates::Register(kTemplatePath, &ZBLBonusExtraLivesPopup::BuildTemplate);
}

void ZBLBonusExtraLivesPopup::OnEnable() {
    MXRWindow::OnEnable();
    engine::Ref<ZBLBonusExtraLivesPopup> self(this);
    if (closeButton) {
        // OnEnable can run more than once on the same window, and each run adds a listener.
        // Without clearing first, one tap would call CloseWindow several times.
        closeButton->onClick().RemoveAllListeners();
        // The listener holds a Ref and tests it at the tap, so it does nothing once the window is
        // gone.
        closeButton->onClick().AddListener([self] {
            if (self) self->CloseWindow();
        });
    }
}

void ZBLBonusExtraLivesPopup::BuildTemplate(engine::GameObject& root) {
    using namespace OfferCard;
    engine::GameObject& card = WidgetStyle::PopupCard(
        root, {860, 900}, {0, -20}, Localization::Localize("extra_lives_upper", "EXTRA LIVES"), Hex(kRed), 600);
    auto& popup = root.AddComponent<ZBLBonusExtraLivesPopup>();
    // These two paths include the art folder, while Picture takes the bare name and adds the
    // folder itself. Passing one of them to Picture would double the folder.
    popup.hasLifeImage = std::string(kArtFolder) + "heart_has_life";
    popup.noLifeImage = std::string(kArtFolder) + "heart_no_life";

    Caption(card, "Line", Localization::Localize("double_lives_line", "Twice the lives in every level"), 44, kInk,
            {0, -220}, {760, 70});
    // The life the player has and, beside it, the one the offer adds.
    popup.heartImage = &Picture(card, "Heart", "heart_has_life", {-150, -430}, {200, 180});
    popup.extraHeartImage = &Picture(card, "ExtraHeart", "heart_no_life", {150, -430}, {200, 180});
    // The hearts are 200 wide and centred 150 to either side, which leaves 100 between them, just
    // the width of this box.
    Caption(card, "Plus", "+", 110, kRed, {0, -425}, {100, 140});
    Caption(card, "HeartLabel", Localization::Localize("your_life_upper", "YOUR LIFE"), 34, 0x8A8398, {-150, -560},
            {260, 50});
    Caption(card, "ExtraLabel", Localization::Localize("extra_life_upper", "EXTRA LIFE"), 34, 0x8A8398, {150, -560},
            {260, 50});
    Caption(card, "Note", Localization::Localize("double_lives_note", "A wrong answer costs the extra life first."),
            36, kInk, {0, -680}, {740, 110});

    popup.closeButton = &WidgetStyle::PopupCloseButton(card);
}
