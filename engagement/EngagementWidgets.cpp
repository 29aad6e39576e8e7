/*
 * Builds the windows' text, input and coin pieces in code, without prefabs. Each function creates
 * a child object under the given parent, places it, adds and styles its components, and returns a
 * reference for the caller to fill or wire up. Apart from Group, which stretches with its card,
 * the pieces hang from the parent's top centre, so the positive `y` of the caller is negated on
 * the way in. Raycasts are switched off on everything but the input field's frame, so labels and
 * decoration don't take taps meant for something else.
 */
#include "engagement/EngagementWidgets.h"

#include "engine/ui/Text.h"
#include "engine/ui/controls/InputField.h"

namespace EngagementWidgets {

using WidgetStyle::Hex;

engine::GameObject& Group(engine::GameObject& card, const std::string& name) {
    engine::GameObject& go = WidgetStyle::Child(card, name);
    auto& rect = *go.GetComponent<engine::RectTransform>();
    // The anchors stretch the group to the card's corners and the offsets then pull it in: 50 at
    // each side, 40 at the bottom, 190 at the top. On a card of 1000 by 1200 the group is 900 by
    // 970.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({50, 40});
    rect.SetOffsetMax({-50, -190});
    return go;
}

engine::Text& Paragraph(engine::GameObject& parent, const std::string& name, const std::string& text, float y,
                        engine::Vector2 size, int fontSize, uint32_t colour, bool bold) {
    engine::GameObject& go = WidgetStyle::At(parent, name, {0.5f, 1}, {0, -y}, size);
    auto& label = go.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(Hex(colour));
    label.SetFontStyle(bold ? engine::FontStyle::Bold : engine::FontStyle::Normal);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    label.SetResizeTextForBestFit(true);
    // Integer arithmetic: a size of 40 gives 80 / 3, so 26. Long text may shrink from 40 to 26;
    // since the maximum equals the requested size, best fit never enlarges it.
    label.SetResizeTextMinSize(fontSize * 2 / 3);
    label.SetResizeTextMaxSize(fontSize);
    label.SetLineSpacing(1.1f);
    label.SetRaycastTarget(false);
    return label;
}

engine::InputField& Field(engine::GameObject& parent, const std::string& name, const std::string& hint, float y,
                          float width) {
    engine::GameObject& go = WidgetStyle::At(parent, name, {0.5f, 1}, {0, -y}, {width, 110});
    // A thin frame so the white field reads against the light card.
    WidgetStyle::ShapeImage(go, "shape/rounded_panel/24", Hex(0xB9B1DC)).SetRaycastTarget(true);
    // The input field sits on the frame object, the one part that takes raycasts, so a tap
    // anywhere in the box reaches it through the inner face and the two texts.
    auto& field = go.AddComponent<engine::InputField>();
    engine::GameObject& inner = WidgetStyle::Child(go, "Face");
    auto& innerRect = *inner.GetComponent<engine::RectTransform>();
    innerRect.SetAnchors({0, 0}, {1, 1});
    // The white face is 4 units smaller on each side, which leaves the frame's colour visible as a
    // rim.
    innerRect.SetOffsetMin({4, 4});
    innerRect.SetOffsetMax({-4, -4});
    WidgetStyle::ShapeImage(inner, "shape/rounded_panel/24", engine::Color::white()).SetRaycastTarget(false);

    // Makes the typed text and the hint alike, with the same rectangle, size and alignment, so the
    // hint stands exactly where typing will appear. It holds `go` by reference and is used only
    // within this call.
    auto line = [&go](const std::string& childName, const std::string& text, uint32_t colour) -> engine::Text& {
        engine::GameObject& child = WidgetStyle::Child(go, childName);
        auto& rect = *child.GetComponent<engine::RectTransform>();
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetOffsetMin({36, 0});
        rect.SetOffsetMax({-36, 0});
        auto& label = child.AddComponent<engine::Text>();
        label.SetText(text);
        label.SetFontSize(46);
        label.SetColor(Hex(colour));
        label.SetAlignment(engine::TextAnchor::MiddleLeft);
        // With rich text off, markup typed into the field shows as plain characters.
        label.SetSupportRichText(false);
        label.SetRaycastTarget(false);
        return label;
    };
    field.SetTextComponent(&line("Text", "", kInk));
    field.SetPlaceholder(&line("Placeholder", hint, 0xA49CC6));
    return field;
}

engine::Text& CoinAmount(engine::GameObject& parent, const std::string& name, const std::string& labelName, float y) {
    engine::GameObject& amount = WidgetStyle::At(parent, name, {0.5f, 1}, {0, -y}, {520, 150});
    WidgetStyle::PillImage(amount, WidgetStyle::Hex(0xE6DEFA), 150).SetRaycastTarget(false);
    // The parts are spaced within the 520 wide pill: the coin, centred 90 from the left edge,
    // covers 35 to 145, and the label, centred 50 right of the middle, covers 150 to 470. Widening
    // either one closes the gap of 5.
    engine::GameObject& coin = WidgetStyle::At(amount, "Coin", {0, 0.5f}, {90, 0}, {110, 110});
    WidgetStyle::ShapeImage(coin, "shape/coin", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& textGo = WidgetStyle::At(amount, labelName, {0.5f, 0.5f}, {50, 0}, {320, 120});
    auto& label = textGo.AddComponent<engine::Text>();
    // No text is set here; that is left to the caller. A long amount shrinks from 72 down to 36 to
    // fit.
    label.SetFontSize(72);
    label.SetFontStyle(engine::FontStyle::Bold);
    label.SetColor(WidgetStyle::Hex(kInk));
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    label.SetResizeTextForBestFit(true);
    label.SetResizeTextMinSize(36);
    label.SetResizeTextMaxSize(72);
    label.SetRaycastTarget(false);
    return label;
}

}  // namespace EngagementWidgets
