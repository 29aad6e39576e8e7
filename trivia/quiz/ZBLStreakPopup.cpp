/*
 * Builds and runs the small streak window. Register ties the type and BuildTemplate to the
 * template path; BuildTemplate lays out the card and wires the button and number into the
 * component, and OnEnable then fills in the streak and hooks up closing each time the window is
 * enabled.
 */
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
        // OnEnable can run more than once on the same window; clearing first keeps one click from
        // calling Close several times.
        closeButton->onClick().RemoveAllListeners();
        // The listener holds a Ref and tests it, so a click that arrives after the popup is gone
        // does nothing.
        engine::Ref<ZBLStreakPopup> self(this);
        closeButton->onClick().AddListener([self] {
            if (self) self->Close();
        });
    }
    // Read on enable only, so a change while the window is open is not shown until it is enabled
    // again.
    if (streakText) streakText->SetText(std::to_string(ZBLStreakStatView::ShownStreak()));
}

void ZBLStreakPopup::BuildTemplate(engine::GameObject& root) {
    using WidgetStyle::Hex;
    engine::GameObject* panel =
        &WidgetStyle::PopupCard(root, {820, 860}, {0, 0}, "ANSWER STREAK", Hex(0xFF6A2B), 640, 60);
    // The component sits on the root while its widgets sit under the panel, so both references
    // have to be assigned below.
    auto& popup = root.AddComponent<ZBLStreakPopup>();

    // The streak in a big flame-coloured disc.
    auto* disc = engine::GameObject::Create<engine::RectTransform>("StreakDisc", panel);
    WidgetStyle::Place(*disc, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -380}, {300, 300});
    WidgetStyle::ShapeImage(*disc, "shape/circle", Hex(0xFFB238)).SetRaycastTarget(false);
    auto* ring = engine::GameObject::Create<engine::RectTransform>("Ring", disc);
    WidgetStyle::Stretch(*ring);
    WidgetStyle::ShapeImage(*ring, "shape/ring", Hex(0xFF6A2B)).SetRaycastTarget(false);
    auto* number = engine::GameObject::Create<engine::RectTransform>("StreakTextBox", disc);
    WidgetStyle::Place(*number, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {240, 200});
    // The "0" is a placeholder that OnEnable replaces.
    popup.streakText = &WidgetStyle::Label(*number, "StreakText", "0", 140);

    auto* messageGo = engine::GameObject::Create<engine::RectTransform>("Message", panel);
    WidgetStyle::Place(*messageGo, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 190}, {700, 180});
    engine::Text& message = WidgetStyle::Label(
        *messageGo, "MessageText", "Answer questions right in a row to build up your streak!", 46, Hex(0x2A1F5C));
    // Best fit lets a longer text shrink from 46 down to 28 to stay inside the 700 by 180 box.
    message.SetResizeTextForBestFit(true);
    message.SetResizeTextMinSize(28);
    message.SetResizeTextMaxSize(46);

    popup.closeButton = &WidgetStyle::PopupCloseButton(*panel);
}

void ZBLStreakPopup::Register() {
    engine::TypeRegistry::Register<ZBLStreakPopup>("ZBLStreakPopup");
    engine::Templates::Register(kTemplatePath, &ZBLStreakPopup::BuildTemplate);
}
