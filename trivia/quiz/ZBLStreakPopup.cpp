#include "trivia/quiz/ZBLStreakPopup.h"

#include <string>

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "trivia/quiz/ZBLStreakStatView.h"

void ZBLStreakPopup::OnEnable() {
    MXRWindow::OnEnable();
    if (closeButton) {
        closeButton->onClick().RemoveAllListeners();
        engine::Ref<ZBLStreakPopup> self(this);
        closeButton->onClick().AddListener([self] {
            if (self) self->Close();
        });
    }
    if (streakText) streakText->SetText(std::to_string(ZBLStreakStatView::ShownStreak()));
}

void ZBLStreakPopup::BuildTemplate(engine::GameObject& root) {
    using WidgetStyle::Hex;
    WidgetStyle::Stretch(root);
    WidgetStyle::ShapeImage(root, "shape/white", Hex(0x0A0620, 0.6f));
    auto& popup = root.AddComponent<ZBLStreakPopup>();

    auto* panel = engine::GameObject::Create<engine::RectTransform>("Panel", &root);
    WidgetStyle::Place(*panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {820, 860});
    WidgetStyle::ShapeImage(*panel, "shape/rounded_panel/56", Hex(0xF6F1FF)).SetRaycastTarget(true);

    auto* banner = engine::GameObject::Create<engine::RectTransform>("Banner", panel);
    WidgetStyle::Place(*banner, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -100}, {640, 130});
    WidgetStyle::PillImage(*banner, Hex(0xFF6A2B), 130).SetRaycastTarget(false);
    WidgetStyle::Label(*banner, "Title", "ANSWER STREAK", 60);

    // The streak in a big flame-coloured disc.
    auto* disc = engine::GameObject::Create<engine::RectTransform>("StreakDisc", panel);
    WidgetStyle::Place(*disc, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -380}, {300, 300});
    WidgetStyle::ShapeImage(*disc, "shape/circle", Hex(0xFFB238)).SetRaycastTarget(false);
    auto* ring = engine::GameObject::Create<engine::RectTransform>("Ring", disc);
    WidgetStyle::Stretch(*ring);
    WidgetStyle::ShapeImage(*ring, "shape/ring", Hex(0xFF6A2B)).SetRaycastTarget(false);
    auto* number = engine::GameObject::Create<engine::RectTransform>("StreakTextBox", disc);
    WidgetStyle::Place(*number, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {240, 200});
    popup.streakText = &WidgetStyle::Label(*number, "StreakText", "0", 140);

    auto* messageGo = engine::GameObject::Create<engine::RectTransform>("Message", panel);
    WidgetStyle::Place(*messageGo, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 190}, {700, 180});
    engine::Text& message = WidgetStyle::Label(
        *messageGo, "MessageText", "Answer questions right in a row to build up your streak!", 46, Hex(0x2A1F5C));
    message.SetResizeTextForBestFit(true);
    message.SetResizeTextMinSize(28);
    message.SetResizeTextMaxSize(46);

    auto* closeGo = engine::GameObject::Create<engine::RectTransform>("CloseButton", panel);
    WidgetStyle::Place(*closeGo, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-30, -30}, {110, 110});
    auto& closeFace = WidgetStyle::ShapeImage(*closeGo, "shape/circle", Hex(0xE2553F));
    popup.closeButton = &WidgetStyle::TintButton(*closeGo, closeFace);
    auto* cross = engine::GameObject::Create<engine::RectTransform>("Cross", closeGo);
    WidgetStyle::Place(*cross, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
    WidgetStyle::ShapeImage(*cross, "shape/cross", engine::Color::white()).SetRaycastTarget(false);
}

void ZBLStreakPopup::Register() {
    engine::TypeRegistry::Register<ZBLStreakPopup>("ZBLStreakPopup");
    engine::Templates::Register(kTemplatePath, &ZBLStreakPopup::BuildTemplate);
}
