#pragma once
// The look the offers' windows and store rows share: the card, pictures of
// the offers' art, captions, the crossed-out value and the networked buy pill.
#include <string>

#include "engine/base/Math.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class UGUINetworkedButton;

namespace OfferCard {

constexpr const char* kArtFolder = "UI/Offers/";
// The card's ink and the offers' red.
constexpr unsigned kInk = 0x2A1F5C;
constexpr unsigned kRed = 0xE8443A;

// An object of `size`, centred at `at` from the top centre of `parent`.
engine::GameObject& Box(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                        engine::Vector2 size);
// One of the offers' pictures ("chest", "gem_pile", ...), shown at `size`.
engine::Image& Picture(engine::GameObject& parent, const std::string& name, const std::string& art,
                       engine::Vector2 at, engine::Vector2 size);
// A label of its own box.
engine::Text& Caption(engine::GameObject& parent, const std::string& name, const std::string& text, int fontSize,
                      unsigned colour, engine::Vector2 at, engine::Vector2 size);
// A value with a red bar across it.
engine::Text& StruckValue(engine::GameObject& parent, const std::string& name, int fontSize, engine::Vector2 at,
                          engine::Vector2 size);
// The green buy pill that checks the connection first; `price` gets its label.
UGUINetworkedButton& BuyButton(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                               engine::Vector2 size, engine::Text*& price);

}  // namespace OfferCard
