#pragma once
// The phrase level's on-screen keyboard: its key codes, its layout and the
// character tests that level set-up and both titles' keyboards share, and the
// keys themselves, built once from their templates and coloured from the
// level state after every change. Characters are Unicode code points.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class ParticleSystem;
class Text;
class Transform;
}  // namespace engine
class OMBGameplayState;

// One key: a letter, or the quit or backspace key.
class OMBKeyButton : public engine::Behaviour {
public:
    enum class KeyState { Inactive = 0, Active = 1, Purchased = 2, PowerupRemoved = 3 };

    KeyState myState = KeyState::Active;
    char32_t KeyChar = 0;
    std::function<void()> onClickAction;

    engine::Ref<engine::Text> letterText;
    engine::Ref<engine::Image> buttonImage;
    engine::Ref<engine::Button> myButton;
    // The highlight of the letter the first level asks for.
    engine::Ref<engine::ParticleSystem> glowAnim;
    // The overlay over a letter the remove powerup took away.
    engine::Ref<engine::CanvasGroup> powerupRemovedGroup;
    engine::Color buttonCorrectColor = engine::Color::white();
    engine::Color buttonWrongColor = engine::Color::white();

    void Init(char32_t myCharacter, KeyState state);
    void SetActive();
    void SetInactive();
    // Letter keys only; the tint stays through later state changes.
    void SetPurchased(bool isCorrectLetter);
    void SetPowerupRemoved();
    void SetHighlight();
    void StopHighlight();
    void OnClick();

    bool IsLetterKey() const;

private:
    void SetInteractable(bool on);
    void SetRemovedAlpha(float alpha);
};

class OMBKeyboard : public engine::Behaviour {
public:
    // Key codes that travel the letters' tap path.
    static constexpr char32_t KEY_QUIT = 7;
    static constexpr char32_t KEY_BACKSPACE = 8;

    // Three rows, left to right; the bottom row starts with quit and ends with backspace.
    static const std::vector<std::vector<char32_t>>& LettersPerRow();

    // A Unicode letter (accented letters and letters of any script count).
    static bool IsLetter(char32_t value);
    // A, E, I, O or U in either case; accented vowels are not.
    static bool IsVowel(char32_t value);

    // One row container per layout row, top down.
    std::vector<engine::Ref<engine::Transform>> keyRows;
    // Builders of the three key kinds, each making one key under the row it is given.
    using KeyTemplate = std::function<OMBKeyButton&(engine::Transform& row)>;
    KeyTemplate letterTemplate, quitTemplate, backspaceTemplate;
    std::map<char32_t, engine::Ref<OMBKeyButton>> keyboardKeys;
    bool setup = false;

    // Builds the keys once.
    void SetupNewKeyboard();
    // Every key Active; builds the keys when there are none yet.
    void ResetKeyboard();
    void UpdateKeyboard(const std::shared_ptr<OMBGameplayState>& state);
    // The first level's marks: only the phrase's letters take taps, the one to tap glows.
    void UpdateTutorialKeyboard(const std::shared_ptr<OMBGameplayState>& state);
    static void OnKeyClicked(char32_t key);

    OMBKeyButton* Key(char32_t c) const;
};
