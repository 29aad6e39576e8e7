#include "social/competition/PortraitCollectionPorgressPopup.h"

#include "core/app/Localization.h"
#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

using WidgetStyle::Hex;

void PortraitCollectionPorgressPopup::Register() {
    engine::TypeRegistry::Register<PortraitCollectionPorgressPopup>("PortraitCollectionPorgressPopup");
    engine::Templates::Register(kTemplatePath, &PortraitCollectionPorgressPopup::BuildTemplate);
}

void PortraitCollectionPorgressPopup::Start() {
    if (!okButton) return;
    engine::Ref<PortraitCollectionPorgressPopup> self(this);
    okButton->onClick().AddListener([self] {
        if (self) self->CloseWindow();
    });
}

void PortraitCollectionPorgressPopup::InitPortraitUnlocked(const std::string& name, bool collection) {
    portraitName = name;
    isCollection = collection;
    if (titleText) titleText->SetText(Localization::Localize("new_portrait_upper", "NEW PORTRAIT!"));
    if (subtitleText)
        subtitleText->SetText(collection
                                  ? Localization::Localize("portrait_added_collection", "Added to your collection")
                                  : Localization::Localize("portrait_added_special", "Added to your Special Rewards"));
    auto it = portraitSprites.find(name);
    if (it == portraitSprites.end()) {
        engine::Log::Warning("PortraitCollectionPorgressPopup: no picture for portrait " + name);
        return;
    }
    if (portraitImage) portraitImage->SetSprite(it->second);
}

// A small card: the title, the portrait in the middle and OK under it.
void PortraitCollectionPorgressPopup::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& card = WidgetStyle::PopupCard(
        root, {780, 860}, {0, 0}, Localization::Localize("new_portrait_upper", "NEW PORTRAIT!"), Hex(0x2FA8D6), 600, 56);
    auto& popup = root.AddComponent<PortraitCollectionPorgressPopup>();
    if (engine::Transform* title = card.transform().Find("Banner/Title"))
        popup.titleText = title->gameObject().GetComponent<engine::Text>();

    engine::GameObject& glow = WidgetStyle::At(card, "Glow", {0.5f, 1}, {0, -390}, {380, 380});
    WidgetStyle::ShapeImage(glow, "shape/circle", Hex(0xFFE08A)).SetRaycastTarget(false);
    engine::GameObject& picture = WidgetStyle::At(card, "Portrait", {0.5f, 1}, {0, -390}, {320, 320});
    engine::Image& image = WidgetStyle::ShapeImage(picture, "shape/circle", engine::Color::white());
    image.SetRaycastTarget(false);
    image.SetPreserveAspect(true);
    popup.portraitImage = &image;

    engine::GameObject& subtitle = WidgetStyle::At(card, "Subtitle", {0.5f, 1}, {0, -620}, {680, 60});
    popup.subtitleText = &WidgetStyle::Label(subtitle, "Text", "", 38, Hex(0x2A1F5C));
    popup.subtitleText->SetRaycastTarget(false);

    popup.okButton = &WidgetStyle::PopupButton(card, "OkButton", "Text", Localization::Localize("ok_upper", "OK"), 110,
                                               {360, 130}, 56);
}
