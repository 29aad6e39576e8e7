#pragma once
// One card of the level-complete card game: dealt face down, flown from the
// chest to its place, turned to show the face of the multiplier it carries.
#include <functional>
#include <string>

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class ZBLPickerGameButton : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Prefabs/LevelComplete/ZBLPickerGameButton";
    static constexpr const char* kValueHackKey = "DisplayCardValue";

    // ---- fields, in declared order ----
    engine::Ref<engine::Image> myImage;
    std::function<void()> onClickAction;
    std::function<void()> onAnimationComplete;
    std::string defaultSprite;
    std::string specificSprite;
    engine::Ref<engine::Image> chosenOutline;
    engine::Ref<engine::Text> multiplierTxt;
    std::string multiplier;

    const std::string& SetSpecificSprite() const { return specificSprite; }
    void SetSpecificSprite(const std::string& sprite) { specificSprite = sprite; }
    engine::Button* myButton() const;

    void OnClick();
    void RevealMe(bool selected);
    void SetImageLocation(engine::Transform& pos);
    void TweenImageHome(float duration);
    // A test device's label of the card's value ("multiHack").
    void AddValueHack(int value);
    // The face is showing.
    bool revealed() const { return revealed_; }

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;

private:
    engine::Routine Reveal(bool selected);
    bool revealed_ = false;
};
