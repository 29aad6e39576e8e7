/*
 * Builds the notice for an exhausted category and ties its single button to OnOkClicked, which
 * requests the lobby scene and then closes the window.
 */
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

// Leaving the quiz depends on the LoadScene call here; Close on its own removes the popup and
// leaves the player in the present scene.
void ZBLOutOfQuestionsPopup::OnOkClicked() {
    MetaGameBehavior::Current().LoadScene(SceneType::Lobby, false);
    Close();
}

void ZBLOutOfQuestionsPopup::Close() { CloseWindow(); }

void ZBLOutOfQuestionsPopup::BuildTemplate(engine::GameObject& root) {
    using WidgetStyle::Hex;
    engine::GameObject* panel =
        &WidgetStyle::PopupCard(root, {860, 840}, {0, 0}, "ALL DONE!", Hex(0xE2553F), 720, 64);
    auto& popup = root.AddComponent<ZBLOutOfQuestionsPopup>();

    auto* iconGo = engine::GameObject::Create<engine::RectTransform>("Icon", panel);
    WidgetStyle::Place(*iconGo, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -290}, {170, 170});
    WidgetStyle::ShapeImage(*iconGo, "shape/check", Hex(0x3FB56B)).SetRaycastTarget(false);

    auto* messageGo = engine::GameObject::Create<engine::RectTransform>("Message", panel);
    // The message box is centred 470 below the panel's top and 170 high, so it covers 385 to 555.
    // A longer text has to fit there, with 30 as the smallest font size it may shrink to.
    WidgetStyle::Place(*messageGo, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -470}, {740, 170});
    engine::Text& message = WidgetStyle::Label(*messageGo, "MessageText",
                                               "You have answered every question in this category. "
                                               "Pick another one in the lobby!",
                                               48, Hex(0x2A1F5C));
    message.SetResizeTextMinSize(30);

    popup.okButton = &WidgetStyle::PopupButton(*panel, "OkButton", "OkText", "OK", 110, {420, 140}, 64);

    // The listener keeps a checked reference instead of a raw pointer, so a click that arrives
    // after the popup is destroyed is ignored.
    engine::Ref<ZBLOutOfQuestionsPopup> self(&popup);
    popup.okButton->onClick().AddPersistentListener([self] {
        if (self) self->OnOkClicked();
    });
}

void ZBLOutOfQuestionsPopup::Register() {
    engine::TypeRegistry::Register<ZBLOutOfQuestionsPopup>("ZBLOutOfQuestionsPopup");
    engine::Templates::Register(kTemplatePath, &ZBLOutOfQuestionsPopup::BuildTemplate);
}
