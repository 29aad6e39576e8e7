#include "trivia/progression/ZBLOutOfQuestionsPopup.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/SceneType.h"

void ZBLOutOfQuestionsPopup::OnOkClicked() {
    MetaGameBehavior::Current().LoadScene(SceneType::Lobby, false);
    Close();
}

void ZBLOutOfQuestionsPopup::Close() { CloseWindow(); }

void ZBLOutOfQuestionsPopup::BuildTemplate(engine::GameObject& root) {
    using WidgetStyle::Hex;
    WidgetStyle::Stretch(root);
    WidgetStyle::ShapeImage(root, "shape/white", Hex(0x0A0620, 0.6f));
    auto& popup = root.AddComponent<ZBLOutOfQuestionsPopup>();

    auto* panel = engine::GameObject::Create<engine::RectTransform>("Panel", &root);
    WidgetStyle::Place(*panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {860, 840});
    WidgetStyle::ShapeImage(*panel, "shape/rounded_panel/56", Hex(0xF6F1FF)).SetRaycastTarget(true);

    auto* banner = engine::GameObject::Create<engine::RectTransform>("Banner", panel);
    WidgetStyle::Place(*banner, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -100}, {720, 130});
    WidgetStyle::PillImage(*banner, Hex(0xE2553F), 130).SetRaycastTarget(false);
    WidgetStyle::Label(*banner, "Title", "ALL DONE!", 64);

    auto* iconGo = engine::GameObject::Create<engine::RectTransform>("Icon", panel);
    WidgetStyle::Place(*iconGo, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -290}, {170, 170});
    WidgetStyle::ShapeImage(*iconGo, "shape/check", Hex(0x3FB56B)).SetRaycastTarget(false);

    auto* messageGo = engine::GameObject::Create<engine::RectTransform>("Message", panel);
    WidgetStyle::Place(*messageGo, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -470}, {740, 170});
    engine::Text& message = WidgetStyle::Label(*messageGo, "MessageText",
                                               "You have answered every question in this category. "
                                               "Pick another one in the lobby!",
                                               48, Hex(0x2A1F5C));
    message.SetResizeTextMinSize(30);

    auto* okGo = engine::GameObject::Create<engine::RectTransform>("OkButton", panel);
    WidgetStyle::Place(*okGo, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 110}, {420, 140});
    auto& face = WidgetStyle::PillImage(*okGo, Hex(0x3FB56B), 140);
    popup.okButton = &WidgetStyle::TintButton(*okGo, face);
    WidgetStyle::Label(*okGo, "OkText", "OK", 64);

    engine::Ref<ZBLOutOfQuestionsPopup> self(&popup);
    popup.okButton->onClick().AddPersistentListener([self] {
        if (self) self->OnOkClicked();
    });
}

void ZBLOutOfQuestionsPopup::Register() {
    engine::TypeRegistry::Register<ZBLOutOfQuestionsPopup>("ZBLOutOfQuestionsPopup");
    engine::Templates::Register(kTemplatePath, &ZBLOutOfQuestionsPopup::BuildTemplate);
}
