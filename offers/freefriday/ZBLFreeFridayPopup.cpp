/*
 * Builds the announcement card once as a template and brings it to life each time it is enabled.
 * BuildTemplate fills the popup's button and text fields; OnEnable then connects both buttons to
 * Close and writes the texts. Close shuts the window and reports to the handler held in the event
 * handler's Instance, if there is one.
 */
#include "offers/freefriday/ZBLFreeFridayPopup.h"

#include "core/app/Localization.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "offers/common/OfferCard.h"
#include "offers/freefriday/ZBLFreeFridayEventHandler.h"

using WidgetStyle::Hex;

namespace {

// The card's banner: the event's own teal.
constexpr unsigned kBanner = 0x15A39A;

}  // namespace

void ZBLFreeFridayPopup::Register() {
    engine::TypeRegistry::Register<ZBLFreeFridayPopup>("ZBLFreeFridayPopup");
    engine::Templates::Register(kTemplatePath, &ZBLFreeFridayPopup::BuildTemplate);
}

std::string ZBLFreeFridayPopup::TopLine() {
    return Localization::Localize("free_friday_popup_ln1", "It's FREE FRIDAY!");
}

std::string ZBLFreeFridayPopup::DescriptionLines() {
    return Localization::Localize("free_friday_popup_ln2", "Levels can be played") + "\n" +
           Localization::Localize("free_friday_popup_ln3", "for free until the event ends!");
}

// Can run more than once for the same popup, so old listeners are removed before one is added;
// otherwise a single click would call Close several times. The texts are looked up again here, so
// they follow the language in use at opening rather than the one the template was built with.
void ZBLFreeFridayPopup::OnEnable() {
    MXRWindow::OnEnable();
    engine::Ref<ZBLFreeFridayPopup> self(this);
    for (const engine::Ref<engine::Button>& button : {closeButton, okayButton}) {
        if (!button) continue;
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener([self] {
            if (self) self->Close();
        });
    }
    if (topText) topText->SetText(TopLine());
    if (descText) descText->SetText(DescriptionLines());
}

void ZBLFreeFridayPopup::Close() {
    CloseWindow();
    // Instance is read at closing time because the handler may have gone while the popup was open.
    if (ZBLFreeFridayEventHandler* handler = ZBLFreeFridayEventHandler::Instance) handler->OnMyEventPopupClosed();
}

// ---- the template ----

void ZBLFreeFridayPopup::BuildTemplate(engine::GameObject& root) {
    using namespace OfferCard;
    engine::GameObject& card = WidgetStyle::PopupCard(
        root, {900, 1040}, {0, -20}, Localization::Localize("free_friday_upper", "FREE FRIDAY"), Hex(kBanner), 640);
    auto& popup = root.AddComponent<ZBLFreeFridayPopup>();

    popup.topText = &Caption(card, "TopText", TopLine(), 64, kInk, {0, -220}, {800, 90});
    Picture(card, "Ticket", "free_ticket", {0, -440}, {420, 260});
    popup.descText = &Caption(card, "DescText", DescriptionLines(), 46, 0x4A3F78, {0, -680}, {800, 140});

    // The buttons get no click action here; OnEnable adds it through these two fields.
    popup.okayButton = &WidgetStyle::PopupButton(card, "OkayButton", "Text",
                                                 Localization::Localize("ok_upper", "OK"), 150, {440, 140}, 60);
    popup.closeButton = &WidgetStyle::PopupCloseButton(card);
}
