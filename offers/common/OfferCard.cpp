/*
 * Builds the shared pieces of the offers' windows and rows out of WidgetStyle shapes. Box makes
 * the positioned object; the other builders put an image, a label or a button into one and return
 * the part the caller goes on to set. Pictures, captions and the strike bar have raycasts turned
 * off, so they do not take touches meant for a control beneath them.
 */
#include "offers/common/OfferCard.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/widgets/UGUINetworkedButton.h"

using WidgetStyle::Hex;

namespace OfferCard {

engine::GameObject& Box(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                        engine::Vector2 size) {
    auto* go = engine::GameObject::Create<engine::RectTransform>(name, &parent);
    // The anchor is the parent's top centre, so moving down takes a negative y: {0, -220} puts the
    // box's centre 220 units under the top edge.
    WidgetStyle::Place(*go, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, at, size);
    return *go;
}

engine::Image& Picture(engine::GameObject& parent, const std::string& name, const std::string& art,
                       engine::Vector2 at, engine::Vector2 size) {
    engine::Image& image =
        WidgetStyle::ShapeImage(Box(parent, name, at, size), std::string(kArtFolder) + art, engine::Color::white());
    image.SetRaycastTarget(false);
    image.SetPreserveAspect(true);
    return image;
}

engine::Text& Caption(engine::GameObject& parent, const std::string& name, const std::string& text, int fontSize,
                      unsigned colour, engine::Vector2 at, engine::Vector2 size) {
    engine::Text& label = WidgetStyle::Label(Box(parent, name, at, size), "Text", text, fontSize, Hex(colour));
    label.SetRaycastTarget(false);
    return label;
}

engine::Text& StruckValue(engine::GameObject& parent, const std::string& name, int fontSize, engine::Vector2 at,
                          engine::Vector2 size) {
    engine::GameObject& box = Box(parent, name, at, size);
    engine::Text& label = WidgetStyle::Label(box, "Text", "", fontSize, Hex(0x8A8398));
    label.SetRaycastTarget(false);
    // Made after the label so that it draws over the text. Its width follows the box and not the
    // text: a box 200 wide gets a bar of 160.
    engine::GameObject& bar = WidgetStyle::At(box, "Strike", {0.5f, 0.5f}, {0, 0}, {size.x * 0.8f, 6});
    WidgetStyle::ShapeImage(bar, "shape/white", Hex(kRed)).SetRaycastTarget(false);
    return label;
}

UGUINetworkedButton& BuyButton(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                               engine::Vector2 size, engine::Text*& price) {
    engine::GameObject& go = Box(parent, name, at, size);
    engine::Image& face = WidgetStyle::PillImage(go, Hex(0x2FB45A), size.y);
    auto& button = go.AddComponent<UGUINetworkedButton>();
    button.SetTargetGraphic(&face);
    // The caller's pointer is set here, so the "$0.00" stands until the caller writes the real
    // price. The font follows the pill's height: 124 gives 55, the fraction cut off.
    price = &WidgetStyle::Label(go, "Price", "$0.00", static_cast<int>(size.y * 0.45f));
    engine::GameObject& waiting = WidgetStyle::Child(go, "Waiting");
    WidgetStyle::Stretch(waiting);
    WidgetStyle::PillImage(waiting, Hex(0x1C6E37), size.y).SetRaycastTarget(false);
    WidgetStyle::Label(waiting, "Text", "...", static_cast<int>(size.y * 0.45f));
    // The cover hides the whole face while it is active, so it starts inactive; the button
    // receives it as its waitingDisplay.
    waiting.SetActive(false);
    button.waitingDisplay = &waiting;
    return button;
}

}  // namespace OfferCard
