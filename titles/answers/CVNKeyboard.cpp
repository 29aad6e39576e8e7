/*
 * Builds the key rows from templates and routes taps to the level controller. A tap goes from the
 * engine button to CVNKeyButton::OnClick, on to the key's onClickAction, and from there through
 * the static OnKeyClicked to OnLetterPressed. The setup flag makes the build happen once; later
 * resets reuse the same keys and only change their state. Suggestion buttons skip the keys and
 * submit their word directly.
 */
#include "titles/answers/CVNKeyboard.h"

#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/text/Unicode.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "titles/answers/CVNAnswerBoard.h"
#include "titles/answers/CVNGameplayController.h"

// ---- one key ----

void CVNKeyButton::Init(char key, KeyState state) {
    // Adds a listener without removing earlier ones, so Init belongs to a key's creation and runs
    // once; a second call would make each tap count twice.
    if (myButton) myButton->onClick().AddListener([this] { OnClick(); });
    // Set before the switch, because SetPurchased and SetPowerupRemoved read it and do nothing for
    // a key that is not a letter.
    KeyChar = key;
    if (letterText && CVNKeyboard::IsLetter(key)) letterText->SetText(std::string(1, key));
    switch (state) {
        case KeyState::Inactive: SetInactive(); break;
        case KeyState::Active: SetActive(); break;
        case KeyState::Purchased: SetPurchased(true); break;
        case KeyState::PowerupRemoved: SetPowerupRemoved(); break;
    }
}

void CVNKeyButton::StopGlow() {
    if (glowAnim) glowAnim->Stop();
}
void CVNKeyButton::SetInteractable(bool on) {
    if (myButton) myButton->SetInteractable(on);
}
void CVNKeyButton::SetRemovedAlpha(float alpha) {
    if (powerupRemovedGroup) powerupRemovedGroup->SetAlpha(alpha);
}

void CVNKeyButton::SetActive() {
    StopGlow();
    SetInteractable(true);
    myState = KeyState::Active;
    SetRemovedAlpha(0);
}

void CVNKeyButton::SetInactive() {
    StopGlow();
    SetInteractable(false);
    myState = KeyState::Inactive;
    SetRemovedAlpha(0);
}

// Space and backspace are turned away, so they stay usable whatever letters have been bought.
void CVNKeyButton::SetPurchased(bool isCorrectLetter) {
    if (!CVNKeyboard::IsLetter(KeyChar)) return;
    StopGlow();
    if (buttonImage) buttonImage->SetColor(isCorrectLetter ? buttonCorrectColor : buttonWrongColor);
    SetInteractable(false);
    myState = KeyState::Purchased;
}

void CVNKeyButton::SetPowerupRemoved() {
    if (!CVNKeyboard::IsLetter(KeyChar)) return;
    SetInteractable(false);
    myState = KeyState::PowerupRemoved;
    SetRemovedAlpha(1);
}

void CVNKeyButton::SetHighlight() {
    if (glowAnim) glowAnim->Play();
}
void CVNKeyButton::StopHighlight() { StopGlow(); }

void CVNKeyButton::OnClick() {
    if (onClickAction) onClickAction();
}

// ---- keyboard ----

const std::vector<std::vector<char>>& CVNKeyboard::LettersPerRow() {
    static const std::vector<std::vector<char>> rows = {
        {'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P'},
        {'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L'},
        {kSpaceKey, 'Z', 'X', 'C', 'V', 'B', 'N', 'M', kBackspaceKey},
    };
    return rows;
}

// The step through unsigned char matters where char is signed: a char of -23 becomes 233, while a
// direct cast would give a huge code point.
bool CVNKeyboard::IsLetter(char c) { return engine::IsLetter(static_cast<char32_t>(static_cast<unsigned char>(c))); }

void CVNKeyboard::SetupNewKeyboard() {
    if (setup) return;
    const auto& rows = LettersPerRow();
    // Stops at the shorter of the two lists. A missing row or template leaves its keys out without
    // an error, and setup still becomes true, so rows and templates must be in place before the
    // first call.
    for (size_t r = 0; r < rows.size() && r < keyRows.size(); ++r) {
        engine::Transform* row = keyRows[r].get();
        if (!row) continue;
        for (char c : rows[r]) {
            const KeyTemplate& make = c == kQuitKey        ? quitTemplate
                                      : c == kBackspaceKey ? backspaceTemplate
                                      : c == kSpaceKey     ? spaceTemplate
                                                           : letterTemplate;
            if (!make) continue;
            CVNKeyButton& key = make(*row);
            key.Init(c, CVNKeyButton::KeyState::Active);
            // Captures the character alone, as OnKeyClicked is static, so the handler does not
            // depend on the keyboard object.
            key.onClickAction = [c] { OnKeyClicked(c); };
            keyboardKeys[c] = &key;
        }
    }
    setup = true;
}

void CVNKeyboard::ResetKeyboard() {
    if (!setup) {
        // New keys start out Active, so a first build needs no reset after it.
        SetupNewKeyboard();
        return;
    }
    for (auto& [c, key] : keyboardKeys)
        if (key) key->SetActive();
}

void CVNKeyboard::UpdateKeyboard(const CVNPhaseState&) {
    // The round is not read; the call only makes sure that the keys exist.
    if (!setup) SetupNewKeyboard();
}

void CVNKeyboard::OnKeyClicked(char key) {
    if (CVNGameplayController* game = CVNGameplayController::Instance()) game->OnLetterPressed(key);
}

// ---- suggestion button ----

void CVNSuggestedWordButton::Awake() {
    if (!button) return;
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener([this] { OnClick(); });
}

void CVNSuggestedWordButton::Setup(const std::string& word) {
    // Upper-cased once and stored, so the word submitted by OnClick is the same as the one on the
    // button.
    displayingWord = engine::ToUpperInvariant(word);
    if (displayText) displayText->SetText(displayingWord);
    if (button) button->SetInteractable(true);
    gameObject().SetActive(true);
}

void CVNSuggestedWordButton::OnClick() {
    if (CVNGameplayController* game = CVNGameplayController::Instance()) game->SubmitWords(displayingWord);
}
