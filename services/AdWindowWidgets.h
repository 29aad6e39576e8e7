#pragma once
// Parts shared by the ad windows' templates, on the popups' card: a panel that
// fills the card, its own banner, dark body text and green buttons that check
// the connection before they report a click.
#include <string>

#include "engine/base/Math.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class UGUINetworkedButton;

namespace AdWindowWidgets {

constexpr unsigned kInk = 0x2A1F5C;
constexpr unsigned kButtonGreen = 0x3FB56B;

// A child named `name` over the whole of `parent`.
engine::GameObject& Group(engine::GameObject& parent, const std::string& name);
// A pill of `width` at the top of `group` holding a "Title" label; returns the label.
engine::Text& Banner(engine::GameObject& group, const std::string& text, engine::Color colour, float width);
// A "Text" label of dark ink filling `box`; shrinks to fit.
engine::Text& Body(engine::GameObject& box, const std::string& text, int fontSize);
// A green pill networked button centred `y` above the bottom of `parent`, with its caption in "Text".
UGUINetworkedButton& NetworkedButton(engine::GameObject& parent, const std::string& name, const std::string& caption,
                                     float y, engine::Vector2 size, int fontSize);

}  // namespace AdWindowWidgets
