/*
 * Hooks the object's UI button at start so that a click on it reaches the most derived
 * OnButtonClick; the base version plays the default sound through the audio controller.
 */
#include "core/util/MyButton.h"

#include "engine/object/GameObject.h"
#include "engine/ui/controls/Button.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVSoundController.h"

void MyButton::Start() {
    button = GetComponent<engine::Button>();
    if (!button) return;
    engine::Ref<MyButton> self(this);
    // The listener tests its own reference before calling, so a click does nothing once that
    // reference reads empty.
    button->onClick().AddListener([self] {
        if (self) self->OnButtonClick();
    });
}

void MyButton::OnButtonClick() {
    if (useCustomSound) return;
    KVAudioController* audio = KVAudioController::Instance();
    if (!audio || !audio->sound) return;
    audio->sound->PlayButtonSound(KVAudioDefinition::ButtonClip::Default, 1, 1);
}
