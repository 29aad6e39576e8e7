#include "trivia/quiz/ZBLExtraLifePopup.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "trivia/quiz/ZBLMainController.h"

namespace {
using WidgetStyle::Hex;
}

void ZBLExtraLifePopup::OnContinueClicked() {
    if (ZBLMainController* controller = ZBLMainController::Instance()) controller->ConcludeQuestionComplete();
    CloseWindow();
}

engine::GameObject& ZBLExtraLifePopup::BuildLayout(engine::GameObject& root, const std::string& title,
                                                   const std::string& message, bool heartFull) {
    engine::GameObject* panel = &WidgetStyle::PopupCard(root, {860, 900}, {0, 0}, title, Hex(0xE2553F), 720, 64);

    auto* heart = engine::GameObject::Create<engine::RectTransform>("Heart", panel);
    WidgetStyle::Place(*heart, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -290}, {180, 180});
    WidgetStyle::ShapeImage(*heart, "shape/heart", heartFull ? Hex(0xE2553F) : Hex(0xB9B3CC)).SetRaycastTarget(false);

    auto* messageGo = engine::GameObject::Create<engine::RectTransform>("Message", panel);
    WidgetStyle::Place(*messageGo, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -470}, {740, 150});
    WidgetStyle::Label(*messageGo, "MessageText", message, 46, Hex(0x2A1F5C)).SetResizeTextMinSize(30);
    return *panel;
}

engine::Button& ZBLExtraLifePopup::AddButton(engine::GameObject& panel, const std::string& name,
                                             const std::string& caption, float y, bool primary) {
    auto* go = engine::GameObject::Create<engine::RectTransform>(name, &panel);
    WidgetStyle::Place(*go, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, y}, {640, 130});
    auto& face = WidgetStyle::PillImage(*go, primary ? Hex(0x3FB56B) : Hex(0x8C84A8), 130);
    engine::Button& button = WidgetStyle::TintButton(*go, face);
    WidgetStyle::Label(*go, "Caption", caption, 54);
    return button;
}

void ZBLExtraLifePopup::BuildTemplate(engine::GameObject& root) {
    auto& popup = root.AddComponent<ZBLExtraLifePopup>();
    engine::GameObject& panel =
        BuildLayout(root, "EXTRA LIFE!", "Your free extra life gives you another question.", true);
    popup.continueButton = &AddButton(panel, "ContinueButton", "CONTINUE", 110, true);
    engine::Ref<ZBLExtraLifePopup> self(&popup);
    popup.continueButton->onClick().AddPersistentListener([self] {
        if (self) self->OnContinueClicked();
    });
}

void ZBLExtraLifePopup::Register() {
    engine::TypeRegistry::Register<ZBLExtraLifePopup>("ZBLExtraLifePopup");
    engine::Templates::Register(kTemplatePath, &ZBLExtraLifePopup::BuildTemplate);
}
