#pragma once
// The payout animations' sounds through the scene's audio controller.
#include <string_view>

#include "ui/audio/KVAudioDefinition.h"

class CurrencySounds {
public:
    // Whether an audio controller with a sound player is in the scene.
    static bool Available();
    // One-shot at pitch 1 and volume 1; nothing without a controller.
    static void PlayGeneral(KVAudioDefinition::GeneralClip clip);
    // The title's named sound, its first clip.
    static void PlayGameSpecific(std::string_view id);
};
