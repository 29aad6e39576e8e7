#pragma once
// A title's sound set: the clips the players look up by kind.
#include <memory>
#include <vector>

namespace engine {
class AudioClip;
}

class KVAudioDefinition {
public:
    enum class ButtonClip { Default = 0, Back = 1, Forward = 2 };

    // Indexed by ButtonClip; a missing entry plays nothing.
    std::vector<std::shared_ptr<engine::AudioClip>> buttonClips;
};
