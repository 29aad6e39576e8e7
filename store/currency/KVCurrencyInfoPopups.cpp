/*
 * Builds two information windows from one shared layout. BuildInfo is instantiated with the window
 * class, so each root gets its own component type, while the card, star, text and "OK" button are
 * the same and just the title and body differ. RegisterCurrencyInfoPopups makes both available by
 * type name and template path.
 */
#include "store/currency/KVCurrencyInfoPopups.h"

#include <string>

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"

using WidgetStyle::Hex;

namespace {

// W must be a component that AddComponent can create and must offer CloseWindow, which the "OK"
// button calls.
template <class W>
void BuildInfo(engine::GameObject& root, const std::string& title, const std::string& body) {
    engine::GameObject& panel = WidgetStyle::PopupCard(root, {860, 1080}, {0, 0}, title, Hex(0xF2A31B), 620, 62);
    auto& window = root.AddComponent<W>();
    auto* star = engine::GameObject::Create<engine::RectTransform>("Star", &panel);
    WidgetStyle::Place(*star, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -380}, {320, 320});
    WidgetStyle::ShapeImage(*star, "shape/star", Hex(0xFFC933)).SetRaycastTarget(false);
    auto* text = engine::GameObject::Create<engine::RectTransform>("Body", &panel);
    WidgetStyle::Place(*text, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -700}, {740, 260});
    // The body starts at size 50 and may shrink to 28, which leaves room for longer texts in the
    // fixed 740 by 260 box.
    WidgetStyle::Label(*text, "Text", body, 50, Hex(0x2A1F5C)).SetResizeTextMinSize(28);
    engine::Button& ok = WidgetStyle::PopupButton(panel, "OkButton", "Label", "OK", 150, {380, 130}, 60);
    // The listener keeps a Ref and tests it at each press, instead of relying on a plain reference
    // to the window.
    engine::Ref<W> self(&window);
    ok.onClick().AddListener([self] {
        if (self) self->CloseWindow();
    });
}

}  // namespace

void KVGoldenApplesInfoPopup::BuildTemplate(engine::GameObject& root) {
    // Read when the template is built, and used both as the title and for {0} in the body. A name
    // of "GEMS" would give "Earn GEMS by answering quickly."
    const std::string name = MetaGameBehavior::Current().GetGoldenAppleNameForGameUpper();
    BuildInfo<KVGoldenApplesInfoPopup>(root, name, engine::Format(kBodyFormat, name));
}

void KVStarsInfoPopup::BuildTemplate(engine::GameObject& root) { BuildInfo<KVStarsInfoPopup>(root, kTitle, kBody); }

void RegisterCurrencyInfoPopups() {
    engine::TypeRegistry::Register<KVGoldenApplesInfoPopup>("KVGoldenApplesInfoPopup");
    engine::TypeRegistry::Register<KVStarsInfoPopup>("KVStarsInfoPopup");
    engine::Templates::Register(KVGoldenApplesInfoPopup::kTemplatePath, &KVGoldenApplesInfoPopup::BuildTemplate);
    engine::Templates::Register(KVStarsInfoPopup::kTemplatePath, &KVStarsInfoPopup::BuildTemplate);
}
