#include "trivia/progression/ZBLLeaderboardIntroPopup.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "social/competition/KVLeaderboardPopup.h"

void ZBLLeaderboardIntroPopup::OnEnable() {
    KVWindow::OnEnable();
    engine::Ref<ZBLLeaderboardIntroPopup> self(this);
    if (continueButton) {
        continueButton->onClick().RemoveAllListeners();
        continueButton->onClick().AddListener([self] {
            if (self) self->OnContinue();
        });
    }
    if (closeButton) {
        closeButton->onClick().RemoveAllListeners();
        closeButton->onClick().AddListener([self] {
            if (self) self->CloseWindow();
        });
    }
}

void ZBLLeaderboardIntroPopup::OnContinue() {
    MetaGameBehavior::Current().ShowUGUIMonolith<KVLeaderboardPopup>(true);
    CloseWindow();
}

void ZBLLeaderboardIntroPopup::BuildTemplate(engine::GameObject& root) {
    using WidgetStyle::Hex;
    WidgetStyle::Stretch(root);
    WidgetStyle::ShapeImage(root, "shape/white", Hex(0x0A0620, 0.6f));
    auto& popup = root.AddComponent<ZBLLeaderboardIntroPopup>();

    auto* panel = engine::GameObject::Create<engine::RectTransform>("Panel", &root);
    WidgetStyle::Place(*panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {880, 1120});
    WidgetStyle::ShapeImage(*panel, "shape/rounded_panel/56", Hex(0xF6F1FF)).SetRaycastTarget(true);

    auto* banner = engine::GameObject::Create<engine::RectTransform>("Banner", panel);
    WidgetStyle::Place(*banner, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -100}, {720, 130});
    WidgetStyle::PillImage(*banner, Hex(0x1F8CBF), 130).SetRaycastTarget(false);
    WidgetStyle::Label(*banner, "Title", "LEADERBOARDS", 62);

    // A podium of three steps with a star on the winner's.
    auto* podium = engine::GameObject::Create<engine::RectTransform>("Podium", panel);
    WidgetStyle::Place(*podium, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -400}, {600, 360});
    const struct {
        const char* name;
        float x, height;
        uint32_t colour;
    } steps[] = {{"Second", -200, 170, 0xC9D1DC}, {"First", 0, 240, 0xFFC828}, {"Third", 200, 120, 0xD78C50}};
    for (const auto& s : steps) {
        auto* step = engine::GameObject::Create<engine::RectTransform>(s.name, podium);
        WidgetStyle::Place(*step, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {s.x, 0}, {180, s.height});
        WidgetStyle::ShapeImage(*step, "shape/rounded_panel/24", Hex(s.colour)).SetRaycastTarget(false);
    }
    auto* star = engine::GameObject::Create<engine::RectTransform>("Star", podium);
    WidgetStyle::Place(*star, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 250}, {110, 110});
    WidgetStyle::ShapeImage(*star, "shape/star", Hex(0xFF8A3D)).SetRaycastTarget(false);

    auto* messageGo = engine::GameObject::Create<engine::RectTransform>("Message", panel);
    WidgetStyle::Place(*messageGo, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -720}, {760, 200});
    engine::Text& message =
        WidgetStyle::Label(*messageGo, "MessageText",
                           "Every star you earn in a quiz counts. Climb the weekly leaderboard and win prizes!", 46,
                           Hex(0x2A1F5C));
    message.SetResizeTextMinSize(28);

    auto* continueGo = engine::GameObject::Create<engine::RectTransform>("ContinueButton", panel);
    WidgetStyle::Place(*continueGo, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 130}, {480, 140});
    auto& face = WidgetStyle::PillImage(*continueGo, Hex(0x3FB56B), 140);
    popup.continueButton = &WidgetStyle::TintButton(*continueGo, face);
    WidgetStyle::Label(*continueGo, "ContinueText", "CONTINUE", 60);

    auto* closeGo = engine::GameObject::Create<engine::RectTransform>("CloseButton", panel);
    WidgetStyle::Place(*closeGo, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-30, -30}, {110, 110});
    auto& closeFace = WidgetStyle::ShapeImage(*closeGo, "shape/circle", Hex(0xE2553F));
    popup.closeButton = &WidgetStyle::TintButton(*closeGo, closeFace);
    auto* cross = engine::GameObject::Create<engine::RectTransform>("Cross", closeGo);
    WidgetStyle::Place(*cross, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
    WidgetStyle::ShapeImage(*cross, "shape/cross", engine::Color::white()).SetRaycastTarget(false);
}

void ZBLLeaderboardIntroPopup::Register() {
    engine::TypeRegistry::Register<ZBLLeaderboardIntroPopup>("ZBLLeaderboardIntroPopup");
    engine::Templates::Register(kTemplatePath, &ZBLLeaderboardIntroPopup::BuildTemplate);
}
