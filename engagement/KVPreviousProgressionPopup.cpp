/*
 * Turns a progression into one localized block of text, and taps on three buttons into a single
 * event that says which one was pressed. It decides nothing itself: the owner listens to
 * OnClickButton and acts on the result.
 */
#include "engagement/KVPreviousProgressionPopup.h"

#include "core/app/Localization.h"
#include "engine/text/Culture.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

void KVPreviousProgressionPopup::Wire() {
    // A second run would add the listeners again and raise the event twice for one tap.
    if (wired_) return;
    wired_ = true;
    engine::Ref<KVPreviousProgressionPopup> self(this);
    const std::pair<engine::Ref<engine::Button>, Result> buttons[] = {
        {okButton, Result::OkButton}, {noButton, Result::NoButton}, {cancelButton, Result::CancelButton}};
    for (const auto& [button, result] : buttons)
        if (button)
            button->onClick().AddListener([self, result = result] {
                if (self) self->OnClickButton.Invoke(result);
            });
}

void KVPreviousProgressionPopup::LoadProgression(const RestoreProgressManager::Progression& p) {
    if (!progressionText) return;
    const engine::Culture& culture = engine::Culture::Current();
    const std::string format = Localization::Localize(
        "previous_progression", "Last Played: {0}\nLevel: {1}\nCoins: {2}\nGolden Apples: {3}");
    // The arguments match the placeholders by number, so a translation may reorder the lines but
    // must keep each number's meaning.
    progressionText->SetText(engine::Format(culture, format, p.lastPlayed.ToString("MM/dd/yyyy", culture), p.level,
                                            p.coins, p.goldenCurrency));
}
