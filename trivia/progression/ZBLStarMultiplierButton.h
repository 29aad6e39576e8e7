#pragma once
// One entry-cost tier of the star multiplier picker: its "nX" label and the
// action a tap runs. The chosen tier's button is the one that cannot be tapped.
#include <functional>
#include <string>

#include "engine/object/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class ZBLStarMultiplierButton : public engine::Behaviour {
public:
    engine::Ref<engine::Button> myButton;
    engine::Ref<engine::Text> displayText;
    std::function<void()> doOnTap;

    void Setup(const std::string& text, std::function<void()> onTap);
    void SetSelectedUI(bool selected);
    void OnClick();

protected:
    void OnEnable() override;
};
