/*
 * Places and labels one tick of a reward slider, and builds the template for such ticks.
 * BuildTemplate fills the component's references; Init later uses them for one value and passes
 * over those that are unset. Register ties the template path to BuildTemplate.
 */
#include "trivia/quiz/ZBLDynamicSliderTick.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void ZBLDynamicSliderTick::Init(float myValue, float maxValue, int myDisplayAmount, float lastTickOffset,
                                bool isComplete) {
    gameObject().SetActive(true);
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        const engine::RectTransform* parent = rect->parentRectTransform();
        // Without a parent the width is 0, so x stays 0 apart from the last tick's offset.
        const float width = parent ? parent->rect().width : 0;
        // A zero maximum would place the tick nowhere sensible: it stays at the start.
        float x = maxValue != 0 ? myValue / maxValue * width : 0;
        // The last tick is the one whose value exactly equals the maximum. With width 400, maximum
        // 20 and offset -10, a value of 5 lands at 100 and 20 at 390.
        if (myValue == maxValue) x += lastTickOffset;
        rect->SetAnchoredPosition({x, 0});
    }
    // A virtual call, so a derived tick can change the label without replacing Init.
    if (myText) myText->SetText(FormatMyText(myDisplayAmount));
    if (completeImage) {
        completeImage->SetActive(isComplete);
        if (isComplete && completeImageReplacesText && myText) myText->gameObject().SetActive(false);
    }
}

std::string ZBLDynamicSliderTick::FormatMyText(int myDisplayAmount) { return "x" + std::to_string(myDisplayAmount); }

void ZBLDynamicSliderTick::BuildTemplate(engine::GameObject& root) {
    using WidgetStyle::Hex;
    // Anchored at the parent's left edge, so the anchored x is the distance along it.
    WidgetStyle::Place(root, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {90, 120});
    // Added before the children, so its references can be filled as they are created.
    auto& tick = root.AddComponent<ZBLDynamicSliderTick>();

    auto* mark = engine::GameObject::Create<engine::RectTransform>("Mark", &root);
    WidgetStyle::Place(*mark, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {12, 70});
    WidgetStyle::ShapeImage(*mark, "shape/white", Hex(0xFFD23F)).SetRaycastTarget(false);

    auto* bubble = engine::GameObject::Create<engine::RectTransform>("AmountBubble", &root);
    WidgetStyle::Place(*bubble, {0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {0, 6}, {110, 56});
    WidgetStyle::PillImage(*bubble, Hex(0x1B1440, 0.9f), 56).SetRaycastTarget(false);
    tick.myText = &WidgetStyle::Label(*bubble, "MyText", "x1", 38, Hex(0xFFE27A));

    // A reached tick shows a check in the bubble instead of its amount.
    auto* complete = engine::GameObject::Create<engine::RectTransform>("CompleteImage", bubble);
    // The check hangs on the bubble and not on the label, because Init switches the label's object
    // off when the check replaces it.
    WidgetStyle::Place(*complete, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {44, 44});
    WidgetStyle::ShapeImage(*complete, "shape/check", Hex(0x4FD18B)).SetRaycastTarget(false);
    complete->SetActive(false);
    tick.completeImage = complete;
    tick.completeImageReplacesText = true;
}

void ZBLDynamicSliderTick::Register() {
    engine::TypeRegistry::Register<ZBLDynamicSliderTick>("ZBLDynamicSliderTick");
    engine::Templates::Register(kTemplatePath, &ZBLDynamicSliderTick::BuildTemplate);
}
