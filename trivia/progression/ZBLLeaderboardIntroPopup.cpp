/*
 * Presents the weekly leaderboard to a player and leads on to it. The template builder lays out a
 * card with a podium, a message and two buttons, and stores the buttons on the component. Each
 * time the window is enabled, OnEnable connects them: one opens the leaderboard and closes this
 * window, the other just closes it.
 */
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
    // The listeners hold a reference and test it before use, so a click that arrives after the
    // popup is gone does nothing.
    engine::Ref<ZBLLeaderboardIntroPopup> self(this);
    if (continueButton) {
        // A window can be enabled more than once; clearing first keeps a single listener, so one
        // click opens one leaderboard.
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
    // The leaderboard is requested before this window closes, so the request is made while the
    // popup is still open.
    MetaGameBehavior::Current().ShowUGUIMonolith<KVLeaderboardPopup>(true);
    CloseWindow();
}

void ZBLLeaderboardIntroPopup::BuildTemplate(engine::GameObject& root) {
    using WidgetStyle::Hex;
    engine::GameObject* panel =
        &WidgetStyle::PopupCard(root, {880, 1120}, {0, 0}, "LEADERBOARDS", Hex(0x1F8CBF), 720);
    auto& popup = root.AddComponent<ZBLLeaderboardIntroPopup>();

    // A podium of three steps with a star on the winner's.
    auto* podium = engine::GameObject::Create<engine::RectTransform>("Podium", panel);
    WidgetStyle::Place(*podium, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -400}, {600, 360});
    // Steps stand 200 apart and are 180 wide, leaving gaps of 20; all three span 580 of the
    // podium's 600. The winner is in the middle, as x = 0.
    const struct {
        const char* name;
        float x, height;
        uint32_t colour;
    } steps[] = {{"Second", -200, 170, 0xC9D1DC}, {"First", 0, 240, 0xFFC828}, {"Third", 200, 120, 0xD78C50}};
    for (const auto& s : steps) {
        auto* step = engine::GameObject::Create<engine::RectTransform>(s.name, podium);
        // Anchored and pivoted at the bottom edge, so the steps share one floor and a larger
        // height grows upwards only.
        WidgetStyle::Place(*step, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {s.x, 0}, {180, s.height});
        WidgetStyle::ShapeImage(*step, "shape/rounded_panel/24", Hex(s.colour)).SetRaycastTarget(false);
    }
    auto* star = engine::GameObject::Create<engine::RectTransform>("Star", podium);
    // The star's lower edge is at 250, ten units above the 240-high middle step; change both
    // together.
    WidgetStyle::Place(*star, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 250}, {110, 110});
    WidgetStyle::ShapeImage(*star, "shape/star", Hex(0xFF8A3D)).SetRaycastTarget(false);

    auto* messageGo = engine::GameObject::Create<engine::RectTransform>("Message", panel);
    WidgetStyle::Place(*messageGo, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -720}, {760, 200});
    engine::Text& message =
        WidgetStyle::Label(*messageGo, "MessageText",
                           "Every star you earn in a quiz counts. Climb the weekly leaderboard and win prizes!", 46,
                           Hex(0x2A1F5C));
    // Allows the label to shrink from 46 down to 28, which leaves room for longer wording in the
    // same box.
    message.SetResizeTextMinSize(28);

    popup.continueButton =
        &WidgetStyle::PopupButton(*panel, "ContinueButton", "ContinueText", "CONTINUE", 130, {480, 140}, 60);

    popup.closeButton = &WidgetStyle::PopupCloseButton(*panel);
}

void ZBLLeaderboardIntroPopup::Register() {
    engine::TypeRegistry::Register<ZBLLeaderboardIntroPopup>("ZBLLeaderboardIntroPopup");
    engine::Templates::Register(kTemplatePath, &ZBLLeaderboardIntroPopup::BuildTemplate);
}
