/*
 * Assembles UI in code from small steps: Child makes an object, Place and Stretch set its rect,
 * and ShapeImage and PillImage give it a picture. The larger builders combine these into labels,
 * popups, scroll columns and text fields. Nothing is kept between calls; the returned references
 * point into the object tree, so a caller can adjust the parts or hook up callbacks. A popup's
 * card has to be built first, because its buttons are parented to the panel it returns.
 */
#include "core/util/WidgetStyle.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"

namespace WidgetStyle {

engine::Color Hex(uint32_t rgb, float alpha) {
    // Splits 0xRRGGBB into bytes: 0x3FB56B gives 63, 181 and 107. Bits above the lowest 24 are
    // masked away, so opacity comes only from `alpha`.
    return engine::Color::FromBytes((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255).WithAlpha(alpha);
}

engine::RectTransform& Place(engine::GameObject& go, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                             engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size) {
    // Works both on a plain object and on one that already has a rect, whose values are then
    // replaced.
    auto& rect = go.GetOrAddComponent<engine::RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    // The size delta is added to the span between the anchors. With equal anchors it is the size
    // itself; with stretched ones it is a difference, so -40 in a parent 400 wide leaves 360.
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

engine::RectTransform& Stretch(engine::GameObject& go) {
    return Place(go, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
    return *engine::GameObject::Create<engine::RectTransform>(name, &parent);
}

engine::GameObject& At(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                       engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject& go = Child(parent, name);
    // Both anchors are the same point, so the size doesn't change with the parent's.
    Place(go, anchor, anchor, {0.5f, 0.5f}, position, size);
    return go;
}

engine::Image& ShapeImage(engine::GameObject& go, const std::string& sprite, engine::Color color) {
    auto& image = go.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    // Finding the prefix at position 0 is a starts-with test, so each corner radius, such as /24
    // or /56, is sliced. Other shapes, like the circle, keep the image's default type.
    if (sprite.rfind("shape/rounded_panel", 0) == 0 || sprite == "shape/pill") image.SetType(engine::Image::Type::Sliced);
    image.SetColor(color);
    return image;
}

// `height` must be above zero, since it is a divisor, and must match the rect's height. For 130
// the multiplier is about 0.49, which draws the 32-pixel ends with a radius of 65, half the
// height.
engine::Image& PillImage(engine::GameObject& go, engine::Color color, float height) {
    engine::Image& image = ShapeImage(go, "shape/pill", color);
    // The sprite's ends have a radius of 32 pixels; borders are drawn at
    // sprite pixels divided by the multiplier.
    image.SetPixelsPerUnitMultiplier(64.0f / height);
    return image;
}

engine::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& text, int fontSize,
                    engine::Color color) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(name, &parent);
    Stretch(*go);
    auto& label = go->AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetFontStyle(engine::FontStyle::Bold);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    // Long text shrinks to fit, but not below half the asked size: a 62 label can go down to 31.
    label.SetResizeTextForBestFit(true);
    label.SetResizeTextMinSize(fontSize / 2);
    label.SetResizeTextMaxSize(fontSize);
    label.SetColor(color);
    // Lets a tap on the text reach the graphic beneath it, such as a button's face.
    label.SetRaycastTarget(false);
    auto& shadow = go->AddComponent<engine::Shadow>();
    shadow.SetEffectColor(Hex(0x000000, 0.35f));
    shadow.SetEffectDistance({0, -4});
    return label;
}

// The target image has to exist first, so callers draw the face and then add the button.
engine::Button& TintButton(engine::GameObject& go, engine::Image& target) {
    auto& button = go.AddComponent<engine::Button>();
    button.SetTargetGraphic(&target);
    return button;
}

engine::GameObject& PopupCard(engine::GameObject& root, engine::Vector2 size, engine::Vector2 offset,
                              const std::string& bannerText, engine::Color bannerColour, float bannerWidth,
                              int titleSize) {
    Stretch(root);
    // The veil is drawn by the root itself, so it lies behind the panel and everything else added
    // as a child.
    ShapeImage(root, "shape/white", Hex(0x0A0620, 0.6f));

    auto* panel = engine::GameObject::Create<engine::RectTransform>("Panel", &root);
    Place(*panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, offset, size);
    // The panel takes the taps that miss its buttons, so they don't reach the veil.
    ShapeImage(*panel, "shape/rounded_panel/56", Hex(0xF6F1FF)).SetRaycastTarget(true);

    auto* banner = engine::GameObject::Create<engine::RectTransform>("Banner", panel);
    // Anchored to the middle of the panel's top edge with its centre 100 below it, so the pill,
    // 130 high, covers the stretch from 35 to 165 below the edge.
    Place(*banner, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -100}, {bannerWidth, 130});
    // This 130 repeats the height in the rect above; change both together or the ends stop being
    // half circles. Taps on the banner fall through to the panel.
    PillImage(*banner, bannerColour, 130).SetRaycastTarget(false);
    Label(*banner, "Title", bannerText, titleSize);
    return *panel;
}

engine::Button& PopupButton(engine::GameObject& panel, const std::string& name, const std::string& labelName,
                            const std::string& caption, float y, engine::Vector2 size, int fontSize) {
    auto* go = engine::GameObject::Create<engine::RectTransform>(name, &panel);
    // `y` is measured to the button's centre: with y = 90 and a height of 120 it spans 30 to 150
    // above the bottom edge.
    Place(*go, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, y}, size);
    // The height also shapes the pill's ends, so `size.y` must be above zero.
    auto& face = PillImage(*go, Hex(0x3FB56B), size.y);
    engine::Button& button = TintButton(*go, face);
    Label(*go, labelName, caption, fontSize);
    return button;
}

engine::Button& PopupCloseButton(engine::GameObject& panel) {
    auto* closeGo = engine::GameObject::Create<engine::RectTransform>("CloseButton", &panel);
    // The centre sits 30 inside the corner and half the size is 55, so the circle sticks out 25
    // past the top and right edges.
    Place(*closeGo, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-30, -30}, {110, 110});
    auto& closeFace = ShapeImage(*closeGo, "shape/circle", Hex(0xE2553F));
    engine::Button& button = TintButton(*closeGo, closeFace);
    auto* cross = engine::GameObject::Create<engine::RectTransform>("Cross", closeGo);
    Place(*cross, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
    // A tap on the cross has to land on the circle, which is the button's graphic.
    ShapeImage(*cross, "shape/cross", engine::Color::white()).SetRaycastTarget(false);
    return button;
}

engine::ScrollRect& ScrollColumn(engine::GameObject& view, float spacing, engine::RectTransform*& content,
                                 engine::RectOffset padding, bool stretchRows) {
    // Nearly clear, so that a drag between rows still scrolls.
    ShapeImage(view, "shape/white", Hex(0xFFFFFF, 0.01f)).SetRaycastTarget(true);
    // Clips rows to the view's rectangle without needing a visible mask image.
    view.AddComponent<engine::RectMask2D>();
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.SetHorizontal(false);
    // The content stops dead at its ends instead of springing back.
    scroll.SetMovementType(engine::ScrollRect::MovementType::Clamped);
    engine::GameObject& rows = Child(view, "Content");
    // Anchors and pivot lie on the view's top edge, so the content grows downwards and the first
    // row stays at the top. The width follows the view; the height starts at 0 and is left to the
    // fitter.
    content = &Place(rows, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto& column = rows.AddComponent<engine::VerticalLayoutGroup>();
    column.SetSpacing(spacing);
    column.SetPadding(padding);
    column.SetChildAlignment(engine::TextAnchor::UpperCenter);
    column.SetChildControlWidth(stretchRows);
    // Each row keeps the height of its own rect, so callers must give rows one. The fitter below
    // adds them up: three rows of 100 with a spacing of 10 and no padding make the content 320
    // high.
    column.SetChildControlHeight(false);
    column.SetChildForceExpandWidth(stretchRows);
    column.SetChildForceExpandHeight(false);
    rows.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll.SetContent(content);
    // The view is its own viewport, so it must already have a rect when passed in.
    scroll.SetViewport(view.GetComponent<engine::RectTransform>());
    return scroll;
}

engine::InputField& TextInput(engine::GameObject& field, int fontSize, engine::Color panel,
                              std::optional<std::string> placeholder) {
    ShapeImage(field, "shape/rounded_panel/24", panel);
    auto& input = field.AddComponent<engine::InputField>();
    // Both texts come from the same helper, so the hint lies exactly where typed text will appear.
    // The -40 leaves a margin of 20 on the left and on the right.
    auto line = [&](const std::string& name, engine::Color colour) -> engine::Text& {
        engine::GameObject& go = Child(field, name);
        Place(go, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, 0});
        auto& text = go.AddComponent<engine::Text>();
        text.SetFontSize(fontSize);
        text.SetColor(colour);
        text.SetAlignment(engine::TextAnchor::MiddleLeft);
        text.SetSupportRichText(false);
        text.SetRaycastTarget(false);
        return text;
    };
    input.SetTextComponent(&line("Text", Hex(0x1B1440)));
    // Without a value no "Placeholder" object is made and the field has no hint.
    if (placeholder) {
        engine::Text& hint = line("Placeholder", Hex(0x8A84B8));
        hint.SetText(*placeholder);
        input.SetPlaceholder(&hint);
    }
    return input;
}

}  // namespace WidgetStyle
