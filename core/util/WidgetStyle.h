#pragma once
// The look shared by the small widget templates of this folder: flat colours,
// the renderer's shape sprites and readable white labels.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Math.h"
#include "engine/ui/Layout.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Button;
class InputField;
class ScrollRect;
}  // namespace engine

namespace WidgetStyle {

engine::Color Hex(uint32_t rgb, float alpha = 1);

// Anchors, pivot, size and position of the object's rect.
engine::RectTransform& Place(engine::GameObject& go, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                             engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size);
// Fills the parent's rect.
engine::RectTransform& Stretch(engine::GameObject& go);

// A new UI object under `parent`.
engine::GameObject& Child(engine::GameObject& parent, const std::string& name);
// A new UI object of `size`, centred at `position` from `anchor` of its parent.
engine::GameObject& At(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                       engine::Vector2 position, engine::Vector2 size);

// An image of a shape sprite ("shape/pill", "shape/rounded_panel/24", ...), sliced
// for the panels so corners keep their radius.
engine::Image& ShapeImage(engine::GameObject& go, const std::string& sprite, engine::Color color);

// A pill of the given height: its ends are half circles at any size.
engine::Image& PillImage(engine::GameObject& go, engine::Color color, float height);

// A centred bold label filling its parent, with a soft drop shadow.
engine::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& text, int fontSize,
                    engine::Color color = engine::Color::white());

// A button tinting `target` on press.
engine::Button& TintButton(engine::GameObject& go, engine::Image& target);

// The popups' dimmed card: `root` is stretched over a dark veil and gets a
// centred light "Panel" of `size`, moved by `offset`, with a "Banner" pill of
// `bannerWidth` at its top holding a "Title" label. Returns the panel.
engine::GameObject& PopupCard(engine::GameObject& root, engine::Vector2 size, engine::Vector2 offset,
                              const std::string& bannerText, engine::Color bannerColour, float bannerWidth,
                              int titleSize = 62);

// A green pill button named `name`, centred `y` above the card's bottom edge,
// with its caption in a label named `labelName`.
engine::Button& PopupButton(engine::GameObject& panel, const std::string& name, const std::string& labelName,
                            const std::string& caption, float y, engine::Vector2 size, int fontSize);

// The red round "CloseButton" with a white cross in the card's top right corner.
engine::Button& PopupCloseButton(engine::GameObject& panel);

// Makes `view` a clipped vertical scroll view over a new "Content" child that
// stacks its rows top down and grows with them; returns the scroll view and sets
// `content` to the rows' parent. `stretchRows` widens every row to the column.
engine::ScrollRect& ScrollColumn(engine::GameObject& view, float spacing, engine::RectTransform*& content,
                                 engine::RectOffset padding = {}, bool stretchRows = true);

// Makes `field` a one-line text entry on a rounded panel of `panel` colour: the
// typed "Text" and, when `placeholder` is given, a greyed "Placeholder" shown
// while it is empty. Player text is shown as typed, never as markup.
engine::InputField& TextInput(engine::GameObject& field, int fontSize, engine::Color panel,
                              std::optional<std::string> placeholder = std::nullopt);

}  // namespace WidgetStyle
