#pragma once
// One card of the level-complete popup's pick-a-card game: a face-down back
// that flies out of the chest, and on its reveal the face of its multiplier,
// ringed when it is the card picked and greyed when not.
#include <functional>
#include <string>

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class OMBPickerGameButton : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "game/Ombrisa/Prefabs/OMBPickerGameButton";
    static constexpr float kFlipSeconds = 0.3f;

    engine::Ref<engine::Image> myImage;
    std::function<void()> onClickAction;
    // Never run; kept for the layouts that set it.
    std::function<void()> onAnimationComplete;
    // Never set; the popup keeps the value in the card's name.
    int myMulti = 0;
    std::string defaultSprite;
    std::string specificSprite;
    engine::Ref<engine::GameObject> chosenOutline;

    engine::Button* myButton() const;

    void OnClick();
    void SetSpecificSprite(const std::string& sprite) { specificSprite = sprite; }
    // Back up, at the position of `pos`, invisible.
    void SetImageLocation(const engine::Transform& pos);
    // Fades in and flies back to its own place.
    void TweenImageHome(float duration);
    void RevealMe(bool selected);
    engine::Routine doReveal(bool selected);
    // The face is showing.
    bool Revealed() const { return revealed_; }

    static void BuildTemplate(engine::GameObject& root);

protected:
    void Start() override;

private:
    bool revealed_ = false;
};
