#pragma once
// The pieces the restore and e-mail windows are built from, on the popups'
// light card: dark paragraphs, pill buttons of any button class, and text
// fields with their hint.
#include <cstdint>
#include <string>

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

namespace EngagementWidgets {

constexpr uint32_t kInk = 0x2B2545;
constexpr uint32_t kMuted = 0x77709A;
constexpr uint32_t kGreen = 0x3FB56B;
constexpr uint32_t kBlue = 0x3C7BE0;
constexpr uint32_t kRed = 0xE2553F;
constexpr uint32_t kDark = 0x2B2D42;

// A group filling the card below its banner.
engine::GameObject& Group(engine::GameObject& card, const std::string& name);

// Wrapped dark text of `size`, centred `y` below the top of `parent`.
engine::Text& Paragraph(engine::GameObject& parent, const std::string& name, const std::string& text, float y,
                        engine::Vector2 size, int fontSize, uint32_t colour = kInk, bool bold = false);

// A text field of `width` with its hint, centred `y` below the top of `parent`.
engine::InputField& Field(engine::GameObject& parent, const std::string& name, const std::string& hint, float y,
                          float width);

// A light pill with a coin and an amount label named `labelName`, centred `y`
// below the top of `parent`.
engine::Text& CoinAmount(engine::GameObject& parent, const std::string& name, const std::string& labelName, float y);

// A pill button of class T with a white caption, centred `y` below the top of `parent`.
template <class T>
T& Pill(engine::GameObject& parent, const std::string& name, const std::string& caption, float y,
        engine::Vector2 size, uint32_t colour, float x = 0) {
    engine::GameObject& go = WidgetStyle::At(parent, name, {0.5f, 1}, {x, -y}, size);
    engine::Image& face = WidgetStyle::PillImage(go, WidgetStyle::Hex(colour), size.y);
    face.SetRaycastTarget(true);
    T& button = go.AddComponent<T>();
    button.SetTargetGraphic(&face);
    WidgetStyle::Label(go, "Caption", caption, static_cast<int>(size.y * 0.42f));
    return button;
}

}  // namespace EngagementWidgets
