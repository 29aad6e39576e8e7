#pragma once
// The sound-effect player: one-shot sounds over each other on the first audio
// source of its object.
#include <memory>

#include "engine/object/Component.h"
#include "ui/audio/KVAudioDefinition.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class KVSoundController : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> oneShotSource;
    engine::Ref<engine::AudioSource> prioritySource;
    std::shared_ptr<KVAudioDefinition> definition;

    // The definition's button clip of that kind, once.
    void PlayButtonSound(KVAudioDefinition::ButtonClip type, float pitch, float vol);
    // A missing clip plays nothing.
    void PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip, float pitch, float vol);

protected:
    void Start() override;
};
