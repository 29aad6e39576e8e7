#include "ui/audio/KVSoundController.h"

#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "ui/audio/KVAudioController.h"

void KVSoundController::Start() {
    std::vector<engine::AudioSource*> sources = GetComponents<engine::AudioSource>();
    if (!sources.empty()) oneShotSource = sources[0];
    if (sources.size() > 1) prioritySource = sources[1];
    if (KVAudioController* audio = KVAudioController::Instance()) definition = audio->GetDefinition();
}

void KVSoundController::PlayButtonSound(KVAudioDefinition::ButtonClip type, float pitch, float vol) {
    if (!definition) return;
    const auto index = static_cast<size_t>(type);
    if (index >= definition->buttonClips.size()) return;
    PlayOneShot(definition->buttonClips[index], pitch, vol);
}

void KVSoundController::PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip, float pitch, float vol) {
    if (!clip || !oneShotSource) return;
    oneShotSource->SetPitch(pitch);
    oneShotSource->SetVolume(vol);
    oneShotSource->PlayOneShot(clip);
}
