#pragma once
// The scene's access point to sound: the sound player and the title's sound
// definition. Without one in the scene, button clicks are silent.
#include <memory>

#include "core/app/Singletons.h"

class KVAudioDefinition;
class KVSoundController;

class KVAudioController : public MonoSingleton<KVAudioController> {
public:
    engine::Ref<KVSoundController> sound;
    std::shared_ptr<KVAudioDefinition> definition;

    // The held definition (none until one is set).
    std::shared_ptr<KVAudioDefinition> GetDefinition() const { return definition; }
};
