#pragma once
// The one layout shared by the windows whose features are not built yet: a
// full-screen panel, a title naming the feature, a message and a close button
// that closes the window the regular way. Features that need more (extra
// buttons, texts filled after opening) add to it through the held widgets.
#include <functional>
#include <string>

#include "engine/object/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class MXRWindow;

class PlaceholderWindow : public engine::Behaviour {
public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::Button> closeButton;
    // The row above the close button where extra buttons go.
    engine::Ref<engine::GameObject> buttonRow;

    void SetMessage(const std::string& text);
    // A captioned button in the row; the buttons share the row's width.
    engine::Button& AddButton(const std::string& name, const std::string& caption);

    // Builds the layout on `root`. `window` is the window component the root
    // carries (the feature's own class); a plain window is added when null.
    static PlaceholderWindow& Build(engine::GameObject& root, const std::string& featureTitle,
                                    const std::string& messageText, MXRWindow* window = nullptr);

    // Registers the window template "Prefabs/Windows/<type>": the layout with a
    // window component made by `makeWindow` (a plain window when empty), then
    // `extra` to wire feature widgets.
    using WindowMaker = std::function<MXRWindow&(engine::GameObject&)>;
    using Extra = std::function<void(engine::GameObject&, PlaceholderWindow&)>;
    static void RegisterTemplate(const std::string& type, const std::string& featureTitle,
                                 const std::string& messageText, WindowMaker makeWindow = {}, Extra extra = {});

    static constexpr const char* kWindowFolder = "Prefabs/Windows/";
};
