/*
 * Builds the tooltip from code and runs its short life. BuildTemplate creates the parts and wires
 * them to the fields, and Register files it under the template path. ShowToolTip creates the
 * canvas group that Dismiss later fades, and Dismiss ends in DestroyMe, which runs the destroy
 * action before the object goes.
 */
#include "trivia/quiz/ZBLHintReminderPopup.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void ZBLHintReminderPopup::Awake() {
    MXRWindow::Awake();
    gameObject().SetLayer(kUiLayer);
}

void ZBLHintReminderPopup::SetUpContent(const std::string& text) {
    if (toolTipText) toolTipText->SetText(text);
}

void ZBLHintReminderPopup::ShowToolTip(const std::vector<engine::Transform*>& /*objects*/) {
    cGroup = &gameObject().GetOrAddComponent<engine::CanvasGroup>();
    // Zero first, so the fade starts from invisible even if the group already existed with full
    // alpha.
    cGroup->SetAlpha(0);
    engine::tween::Fade(*cGroup, 1, kFadeInDuration);
    gameObject().SetActive(true);
    auto& canvas = gameObject().GetOrAddComponent<engine::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingLayerName(kSortingLayer);
}

void ZBLHintReminderPopup::Dismiss() {
    // No group means ShowToolTip never ran, so there is nothing to fade.
    if (!cGroup) {
        DestroyMe();
        return;
    }
    // A fade-in may still be running and would pull the alpha up against the fade-out.
    engine::Tweens::Kill(cGroup.get());
    engine::Ref<ZBLHintReminderPopup> self(this);
    engine::tween::Fade(*cGroup, 0, kFadeOutDuration).OnComplete([self] {
        if (self) self->DestroyMe();
    });
}

void ZBLHintReminderPopup::DestroyMe() {
    if (onDestroyAction) {
        // Moved out and cleared before the call, so an action that leads back into DestroyMe
        // doesn't run a second time.
        std::function<void()> action = std::move(onDestroyAction);
        onDestroyAction = nullptr;
        action();
    }
    engine::Destroy(&gameObject());
}

namespace {
using WidgetStyle::Hex;
const engine::Color kBubble = Hex(0xFFF8E6);
const engine::Color kInk = Hex(0x2A1F5C);
}  // namespace

void ZBLHintReminderPopup::BuildTemplate(engine::GameObject& root) {
    // The window's origin is put on the powerup row; the bubble stands above
    // the buttons with its pointer hanging down to them.
    auto& rootRect = root.GetOrAddComponent<engine::RectTransform>();
    rootRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The root has no size of its own; it only marks the point the children are offset from.
    rootRect.SetSizeDelta({0, 0});
    auto& popup = root.AddComponent<ZBLHintReminderPopup>();

    engine::GameObject& parent = WidgetStyle::At(root, "ToolTipParent", {0.5f, 0.5f}, {0, 265}, {0, 0});
    popup.toolTipParent = &parent;

    // The box is 170 high and ends 85 below the centre. This 56 square, turned by 45 degrees and
    // centred at -92, reaches about 40 further to -132, so a tip of about 47 shows below the box.
    engine::GameObject& pick = WidgetStyle::At(parent, "Pick", {0.5f, 0.5f}, {0, -92}, {56, 56});
    pick.GetComponent<engine::RectTransform>()->SetLocalEulerAngles({0, 0, 45});
    WidgetStyle::ShapeImage(pick, "shape/rounded_panel/6", kBubble).SetRaycastTarget(false);
    popup.toolTipPick.push_back(pick.GetComponent<engine::RectTransform>());

    engine::GameObject& box = WidgetStyle::At(parent, "ToolTipBox", {0.5f, 0.5f}, {0, 0}, {820, 170});
    WidgetStyle::ShapeImage(box, "shape/rounded_panel/40", kBubble).SetRaycastTarget(false);
    popup.toolTipBox = box.GetComponent<engine::RectTransform>();

    engine::GameObject& textBox = WidgetStyle::At(box, "ToolTipTextBox", {0.5f, 0.5f}, {0, 0}, {740, 130});
    engine::Text& text = WidgetStyle::Label(textBox, "ToolTipText", "", 48, kInk);
    // Longer translations shrink from 48 down to 28 to fit the 740 by 130 text box.
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextMinSize(28);
    text.SetResizeTextMaxSize(48);
    text.SetRaycastTarget(false);
    popup.toolTipText = &text;
}

void ZBLHintReminderPopup::Register() {
    engine::TypeRegistry::Register<ZBLHintReminderPopup>("ZBLHintReminderPopup");
    engine::Templates::Register(kTemplatePath, &ZBLHintReminderPopup::BuildTemplate);
}
