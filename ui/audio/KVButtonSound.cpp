/*
 * Hooks the click event of the button on the same object to the scene's sound player, and switches
 * itself off when there is no button.
 */
#include "ui/audio/KVButtonSound.h"

#include "engine/object/GameObject.h"
#include "engine/ui/controls/Button.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVSoundController.h"

void KVButtonSound::Start() {
    button = GetComponent<engine::Button>();
    if (!button) {
        SetEnabled(false);
        return;
    }
    // The listener is held by the button, so it checks a Ref rather than using a bare this
    // pointer.
    button->onClick().AddListener([self = engine::Ref<KVButtonSound>(this)] {
        if (self) self->PlaySound();
    });
}

void KVButtonSound::PlaySound() {
    KVAudioController* audio = KVAudioController::Instance();
    if (audio && audio->sound) audio->sound->PlayButtonSound(KVAudioDefinition::ButtonClip::Default, 1, 1);
}
