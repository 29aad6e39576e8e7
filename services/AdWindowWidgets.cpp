/*
 * Builds the pieces of an ad window from the WidgetStyle helpers. Each function creates or fills
 * an object under the one it is given and returns the part a caller goes on to use: the panel, the
 * label or the button.
 */
#include "services/AdWindowWidgets.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/widgets/UGUINetworkedButton.h"

namespace AdWindowWidgets {

engine::GameObject& Group(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& go = WidgetStyle::Child(parent, name);
    WidgetStyle::Stretch(go);
    return go;
}

engine::Text& Banner(engine::GameObject& group, const std::string& text, engine::Color colour, float width) {
    // Anchored to the middle of the group's top edge, with the offset of -100 moving it down into
    // the panel.
    engine::GameObject& banner = WidgetStyle::At(group, "Banner", {0.5f, 1}, {0, -100}, {width, 130});
    // The pill is decoration, so it must not catch touches meant for controls beneath it.
    WidgetStyle::PillImage(banner, colour, 130).SetRaycastTarget(false);
    return WidgetStyle::Label(banner, "Title", text, 58);
}

engine::Text& Body(engine::GameObject& box, const std::string& text, int fontSize) {
    engine::Text& label = WidgetStyle::Label(box, "Text", text, fontSize, WidgetStyle::Hex(kInk));
    return label;
}

UGUINetworkedButton& NetworkedButton(engine::GameObject& parent, const std::string& name, const std::string& caption,
                                     float y, engine::Vector2 size, int fontSize) {
    engine::GameObject& go = WidgetStyle::Child(parent, name);
    WidgetStyle::Place(go, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, y}, size);
    engine::Image& face = WidgetStyle::PillImage(go, WidgetStyle::Hex(kButtonGreen), size.y);
    auto& button = go.AddComponent<UGUINetworkedButton>();
    // The button needs the pill as its target graphic for its state changes to show on the visible
    // face.
    button.SetTargetGraphic(&face);
    WidgetStyle::Label(go, "Text", caption, fontSize);
    return button;
}

}  // namespace AdWindowWidgets
