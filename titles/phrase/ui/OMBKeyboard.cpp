/*
 * Builds the on-screen keys once and repaints them from the level state, while taps travel the
 * other way to the gameplay controller. UpdateKeyboard is the entry for a state change: it builds
 * the keys if needed, marks bought and removed letters, then applies the first level's
 * restrictions. A key knows just its look and whether it takes taps. Marking touches the letters
 * listed in the state and leaves other keys as they were, while ResetKeyboard makes every key
 * active again.
 */
#include "titles/phrase/ui/OMBKeyboard.h"

#include <algorithm>

#include "core/app/Localization.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/text/Format.h"
#include "engine/text/Unicode.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "titles/phrase/OMBGameplayController.h"
#include "titles/phrase/OMBGameplayState.h"
#include "titles/phrase/ui/OMBGameplayUIController.h"

// A row's index here picks its container in keyRows. The rows hold 10, 9 and 9 keys: 26 letters
// plus quit and backspace.
const std::vector<std::vector<char32_t>>& OMBKeyboard::LettersPerRow() {
    static const std::vector<std::vector<char32_t>> rows{
        {U'Q', U'W', U'E', U'R', U'T', U'Y', U'U', U'I', U'O', U'P'},
        {U'A', U'S', U'D', U'F', U'G', U'H', U'J', U'K', U'L'},
        {KEY_QUIT, U'Z', U'X', U'C', U'V', U'B', U'N', U'M', KEY_BACKSPACE},
    };
    return rows;
}

bool OMBKeyboard::IsLetter(char32_t value) { return engine::IsLetter(value); }

bool OMBKeyboard::IsVowel(char32_t value) {
    switch (value) {
        case U'A': case U'E': case U'I': case U'O': case U'U':
        case U'a': case U'e': case U'i': case U'o': case U'u':
            return true;
        default:
            return false;
    }
}

// ---- one key ----

bool OMBKeyButton::IsLetterKey() const { return OMBKeyboard::IsLetter(KeyChar); }

// KeyChar is set before the state is applied because SetPurchased and SetPowerupRemoved ignore
// keys that are not letters. Old listeners go first, so a second Init does not make one tap count
// twice.
void OMBKeyButton::Init(char32_t myCharacter, KeyState state) {
    if (myButton) {
        myButton->onClick().RemoveAllListeners();
        myButton->onClick().AddListener([this] { OnClick(); });
    }
    KeyChar = myCharacter;
    // Quit and backspace are control codes 7 and 8, not letters, so they keep the face their
    // template gave them.
    if (IsLetterKey() && letterText) letterText->SetText(engine::Utf32ToUtf8(std::u32string(1, myCharacter)));
    switch (state) {
        case KeyState::Inactive: SetInactive(); break;
        case KeyState::Active: SetActive(); break;
        case KeyState::Purchased: SetPurchased(true); break;
        case KeyState::PowerupRemoved: SetPowerupRemoved(); break;
    }
}

void OMBKeyButton::SetInteractable(bool on) {
    if (myButton) myButton->SetInteractable(on);
}

void OMBKeyButton::SetRemovedAlpha(float alpha) {
    if (powerupRemovedGroup) powerupRemovedGroup->SetAlpha(alpha);
}

void OMBKeyButton::SetActive() {
    StopHighlight();
    SetInteractable(true);
    myState = KeyState::Active;
    SetRemovedAlpha(0);
}

void OMBKeyButton::SetInactive() {
    StopHighlight();
    SetInteractable(false);
    myState = KeyState::Inactive;
    SetRemovedAlpha(0);
}

void OMBKeyButton::SetPurchased(bool isCorrectLetter) {
    if (!IsLetterKey()) return;
    StopHighlight();
    if (buttonImage) buttonImage->SetColor(isCorrectLetter ? buttonCorrectColor : buttonWrongColor);
    SetInteractable(false);
    myState = KeyState::Purchased;
}

void OMBKeyButton::SetPowerupRemoved() {
    if (!IsLetterKey()) return;
    SetInteractable(false);
    myState = KeyState::PowerupRemoved;
    SetRemovedAlpha(1);
}

void OMBKeyButton::SetHighlight() {
    // Restarting is avoided because one tutorial update can ask for the same key's highlight
    // twice.
    if (glowAnim && !glowAnim->isPlaying()) glowAnim->Play();
}

void OMBKeyButton::StopHighlight() {
    // Clearing as well as stopping removes particles already in the air, so the glow ends at once.
    if (glowAnim) glowAnim->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
}

void OMBKeyButton::OnClick() {
    if (onClickAction) onClickAction();
}

// ---- the keyboard ----

OMBKeyButton* OMBKeyboard::Key(char32_t c) const {
    const auto it = keyboardKeys.find(c);
    return it == keyboardKeys.end() ? nullptr : it->second.get();
}

// Containers and templates must be in place before the first call, since setup then blocks any
// rebuild. A missing row or template is skipped, and Key returns null for its characters.
void OMBKeyboard::SetupNewKeyboard() {
    if (setup) return;
    keyboardKeys.clear();
    const auto& rows = LettersPerRow();
    for (size_t i = 0; i < rows.size() && i < keyRows.size(); ++i) {
        engine::Transform* row = keyRows[i].get();
        if (!row) continue;
        for (char32_t c : rows[i]) {
            const KeyTemplate& make = c == KEY_QUIT ? quitTemplate : c == KEY_BACKSPACE ? backspaceTemplate : letterTemplate;
            if (!make) continue;
            OMBKeyButton& key = make(*row);
            key.Init(c, OMBKeyButton::KeyState::Active);
            // Captures just the character, so the tap does not depend on the key or keyboard
            // object.
            key.onClickAction = [c] { OnKeyClicked(c); };
            keyboardKeys[c] = &key;
        }
    }
    setup = true;
}

void OMBKeyboard::OnKeyClicked(char32_t key) {
    if (OMBGameplayController* game = OMBGameplayController::Instance()) game->OnLetterPressed(key);
}

void OMBKeyboard::ResetKeyboard() {
    if (!setup) {
        SetupNewKeyboard();
        return;
    }
    for (auto& [c, key] : keyboardKeys)
        if (key) key->SetActive();
}

void OMBKeyboard::UpdateKeyboard(const std::shared_ptr<OMBGameplayState>& state) {
    if (!setup) SetupNewKeyboard();
    if (!state) return;
    const std::u32string& phrase = state->phraseSlotCorrectValue;
    const std::u32string& normalized = state->phraseSlotCorrectValueNormalized();
    for (char32_t letter : state->lettersPurchased)
        if (OMBKeyButton* key = Key(letter)) {
            // Either spelling counts as a hit: if the phrase holds É and its normalized form E, a
            // bought E is coloured as correct.
            const bool correct =
                phrase.find(letter) != std::u32string::npos || normalized.find(letter) != std::u32string::npos;
            key->SetPurchased(correct);
        }
    // Runs after the bought letters, so a letter in both lists ends as removed.
    for (char32_t letter : state->lettersPowerupRemoved)
        if (OMBKeyButton* key = Key(letter)) key->SetPowerupRemoved();
    UpdateTutorialKeyboard(state);
}

void OMBKeyboard::UpdateTutorialKeyboard(const std::shared_ptr<OMBGameplayState>& state) {
    OMBGameplayController* game = OMBGameplayController::Instance();
    if (!state || !game || !game->IsTutorialLevel() || !game->IsKeyboardTutorial()) return;
    const char32_t tutorialLetter = state->currentTutorialLetter;
    if (OMBKeyButton* key = Key(tutorialLetter)) key->SetHighlight();
    const std::u32string& phrase = state->phraseSlotCorrectValue;
    const std::u32string& normalized = state->phraseSlotCorrectValueNormalized();
    for (auto& [c, key] : keyboardKeys) {
        if (!key) continue;
        const bool inPhrase = phrase.find(c) != std::u32string::npos || normalized.find(c) != std::u32string::npos;
        // With the phrase CAT and A as the letter to tap, A glows, C and T lose any glow but keep
        // their state, and the other keys, quit and backspace among them, go inactive.
        if (!inPhrase)
            key->SetInactive();
        else if (c == tutorialLetter)
            key->SetHighlight();
        else
            key->StopHighlight();
    }
    if (OMBGameplayUIController* screen = OMBGameplayUIController::Instance()) {
        const std::string first = Localization::Localize("OMB_FTUX1_ln1", "Tap letters to guess the phrase.");
        const std::string second = engine::Format(Localization::Localize("OMB_FTUX1_ln2", "Tap {0} now!"),
                                                  engine::Utf32ToUtf8(std::u32string(1, tutorialLetter)));
        screen->UpdateTutorialText(engine::Format("{0}\n{1}", first, second));
    }
}
