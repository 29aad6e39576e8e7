/*
 * Plays payout sounds through the scene's KVAudioController and silently drops a request when the
 * controller or its sound player is missing.
 */
#include "ui/currency/CurrencySounds.h"

#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVSoundController.h"

bool CurrencySounds::Available() {
    KVAudioController* audio = KVAudioController::Instance();
    return audio && audio->sound;
}

void CurrencySounds::PlayGeneral(KVAudioDefinition::GeneralClip clip) {
    // The next line dereferences both pointers unchecked, so this test must stay first.
    if (!Available()) return;
    KVAudioController::Instance()->sound->PlayGeneralSound(clip, true, 1, 1);
}

void CurrencySounds::PlayGameSpecific(std::string_view id) {
    if (!Available()) return;
    KVAudioController::Instance()->sound->PlayGameSpecificSound(id, 0);
}
