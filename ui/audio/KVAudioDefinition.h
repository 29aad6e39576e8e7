#pragma once
// A title's sound set: general and button clips by kind, the menu and gameplay
// music lists, and the title's named clip groups. Read from a packaged JSON record.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
}

enum class MusicType { Menu = 0, Gameplay = 1, None = 2 };

std::string_view MusicTypeName(MusicType type);

// One named group of clips.
class ClipObjects {
public:
    std::string id;
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
};

class KVAudioDefinition {
public:
    enum class GeneralClip {
        LevelComplete = 0,
        ChapterComplete = 1,
        CoinDeposit = 2,
        CoinCollect = 3,
        WordFound = 4,
        WordIncorrect = 5,
        WordExist = 6,
        ExtraWordFound = 7,
        ExtraWordExist = 8,
        UseHint = 9,
        ShuffleWords = 10,
        SelectLevel = 11,
        ShowChapters = 12
    };
    enum class ButtonClip { Default = 0, Back = 1, Forward = 2 };

    static constexpr int kGeneralClipCount = 13;
    static constexpr int kButtonClipCount = 3;
    static std::string_view GeneralClipName(GeneralClip clip);
    static std::string_view ButtonClipName(ButtonClip clip);

    // Indexed by GeneralClip / ButtonClip; a missing entry plays nothing.
    std::vector<std::shared_ptr<engine::AudioClip>> generalClips;
    std::vector<std::shared_ptr<engine::AudioClip>> buttonClips;
    std::string newItemId;
    std::shared_ptr<engine::AudioClip> newItemClips;
    bool fadeBetweenTracks = true;
    float defaultMusicVolume = 1;
    std::vector<std::shared_ptr<engine::AudioClip>> menuMusic;
    std::vector<std::shared_ptr<engine::AudioClip>> gameplayMusic;
    std::vector<ClipObjects> gameSpecificClips;

    // The packaged record at `path` (without extension), or null when there is
    // none or it is not a definition (logged). A clip is either a sound file
    // path ("sounds/click") or {"name": text, "length": seconds}, a silent
    // stand-in of that length.
    static std::shared_ptr<KVAudioDefinition> Load(std::string_view path);
};
