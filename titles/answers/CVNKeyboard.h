#pragma once
// The guess-the-answers keyboard: three rows of keys built once from their
// templates, each key handing its character to the level controller, and the
// suggestion buttons that submit a whole word with one tap.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine
class CVNPhaseState;

class CVNKeyButton : public engine::Behaviour {
public:
    enum class KeyState { Inactive = 0, Active = 1, Purchased = 2, PowerupRemoved = 3 };

    engine::Ref<engine::Text> letterText;
    engine::Ref<engine::Image> buttonImage;
    engine::Ref<engine::Button> myButton;
    engine::Ref<engine::CanvasGroup> powerupRemovedGroup;
    engine::Color buttonCorrectColor = engine::Color::white();
    engine::Color buttonWrongColor = engine::Color::white();
    engine::Ref<engine::ParticleSystem> glowAnim;
    char KeyChar = 0;
    std::function<void()> onClickAction;
    KeyState myState = KeyState::Active;

    void Init(char key, KeyState state);
    void SetActive();
    void SetInactive();
    void SetPurchased(bool isCorrectLetter);
    void SetPowerupRemoved();
    void SetHighlight();
    void StopHighlight();
    void OnClick();

private:
    void StopGlow();
    void SetInteractable(bool on);
    void SetRemovedAlpha(float alpha);
};

class CVNKeyboard : public engine::Behaviour {
public:
    // Characters that select their own template; 7 stands in no row.
    static constexpr char kQuitKey = 7;
    static constexpr char kBackspaceKey = 8;
    static constexpr char kSpaceKey = 32;

    std::vector<engine::Ref<engine::Transform>> keyRows;
    // Builders of the four key kinds, each making one key under the row it is given.
    using KeyTemplate = std::function<CVNKeyButton&(engine::Transform& row)>;
    KeyTemplate letterTemplate, backspaceTemplate, spaceTemplate, quitTemplate;
    std::map<char, engine::Ref<CVNKeyButton>> keyboardKeys;
    bool setup = false;

    // The three rows, left to right; built once.
    static const std::vector<std::vector<char>>& LettersPerRow();

    void SetupNewKeyboard();
    void ResetKeyboard();
    void UpdateKeyboard(const CVNPhaseState& round);
    void UpdateTutorialKeyboard(const CVNPhaseState&) {}
    static void OnKeyClicked(char key);
    static bool IsLetter(char c);
};

class CVNSuggestedWordButton : public engine::Behaviour {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> displayText;
    std::string displayingWord;

    void Setup(const std::string& word);
    void OnClick();

protected:
    void Awake() override;
};
