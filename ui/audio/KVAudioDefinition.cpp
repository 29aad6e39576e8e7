/*
 * Turns a packaged JSON text into a sound definition that the players read by index. Load parses
 * the text, then fills fixed slots for general and button clips through ReadSlots and open-ended
 * lists through ReadList; both hand single entries to ReadClip. Wrong or missing parts leave
 * defaults or null clips instead of failing the whole load.
 */
#include "ui/audio/KVAudioDefinition.h"

#include <array>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/media/AudioClip.h"
#include "engine/resources/Resources.h"

namespace {

// The order must follow GeneralClip, because a name's position is its enumeration value: "UseHint"
// is at index 9, as is GeneralClip::UseHint. These strings are also the JSON keys, so changing one
// makes existing records lose that clip. Too few names would still compile and leave empty ones at
// the end.
constexpr std::array<std::string_view, KVAudioDefinition::kGeneralClipCount> kGeneralNames{
    "LevelComplete", "ChapterComplete", "CoinDeposit",    "CoinCollect", "WordFound",
    "WordIncorrect", "WordExist",       "ExtraWordFound", "ExtraWordExist", "UseHint",
    "ShuffleWords",  "SelectLevel",     "ShowChapters"};
constexpr std::array<std::string_view, KVAudioDefinition::kButtonClipCount> kButtonNames{"Default", "Back",
                                                                                          "Forward"};

// A clip entry; null for anything else (the slot then plays nothing).
std::shared_ptr<engine::AudioClip> ReadClip(const nlohmann::json& entry) {
    if (entry.is_string()) return engine::AudioClip::Load(entry.get<std::string>());
    // A silent clip needs a text name and a length above 0 and at most 600 seconds. A length of 0
    // or 601 falls through to null.
    if (entry.is_object()) {
        auto name = entry.find("name");
        auto length = entry.find("length");
        if (name != entry.end() && name->is_string() && length != entry.end() && length->is_number() &&
            length->get<double>() > 0 && length->get<double>() <= 600)
            return engine::AudioClip::Silent(name->get<std::string>(), length->get<float>());
    }
    return nullptr;
}

std::vector<std::shared_ptr<engine::AudioClip>> ReadList(const nlohmann::json& json, const char* key) {
    std::vector<std::shared_ptr<engine::AudioClip>> out;
    auto it = json.find(key);
    if (it == json.end() || !it->is_array()) return out;
    // Unreadable entries are kept as null so that later ones keep their index: with three entries
    // and a bad second one, the third is still track 2.
    for (const auto& entry : *it) out.push_back(ReadClip(entry));
    return out;
}

// Slots by kind name ({"LevelComplete": clip, ...}), one per enumeration value.
template <size_t N>
std::vector<std::shared_ptr<engine::AudioClip>> ReadSlots(const nlohmann::json& json, const char* key,
                                                          const std::array<std::string_view, N>& names) {
    // Starts with N null slots, so the result has full size even when the key is missing and can
    // be indexed by any enumeration value.
    std::vector<std::shared_ptr<engine::AudioClip>> out(N);
    auto it = json.find(key);
    if (it == json.end() || !it->is_object()) return out;
    for (size_t i = 0; i < N; ++i)
        if (auto slot = it->find(std::string(names[i])); slot != it->end()) out[i] = ReadClip(*slot);
    return out;
}

}  // namespace

std::string_view MusicTypeName(MusicType type) {
    switch (type) {
        case MusicType::Menu: return "Menu";
        case MusicType::Gameplay: return "Gameplay";
        case MusicType::None: return "None";
    }
    // Reached only for a value outside the enumeration, such as a cast number.
    return "None";
}

std::string_view KVAudioDefinition::GeneralClipName(GeneralClip clip) {
    const auto i = static_cast<size_t>(clip);
    // A negative value becomes a huge size_t in the cast, so this one comparison covers both ends
    // of the range.
    return i < kGeneralNames.size() ? kGeneralNames[i] : std::string_view();
}

std::string_view KVAudioDefinition::ButtonClipName(ButtonClip clip) {
    const auto i = static_cast<size_t>(clip);
    return i < kButtonNames.size() ? kButtonNames[i] : std::string_view();
}

std::shared_ptr<KVAudioDefinition> KVAudioDefinition::Load(std::string_view path) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return nullptr;
    // With exceptions turned off, malformed text yields a discarded value. That is not an object,
    // so the next check catches it together with valid JSON of another kind.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        engine::Log::Error("KVAudioDefinition: " + std::string(path) + " is not a sound definition");
        return nullptr;
    }
    auto definition = std::make_shared<KVAudioDefinition>();
    definition->generalClips = ReadSlots(json, "generalClips", kGeneralNames);
    definition->buttonClips = ReadSlots(json, "buttonClips", kButtonNames);
    // From here on, a missing or wrongly typed value leaves the member's default, for example a
    // volume of 1 and fading switched on.
    if (auto it = json.find("newItemId"); it != json.end() && it->is_string()) definition->newItemId = *it;
    // No type check is needed here because ReadClip returns null for anything it cannot use.
    if (auto it = json.find("newItemClips"); it != json.end()) definition->newItemClips = ReadClip(*it);
    if (auto it = json.find("fadeBetweenTracks"); it != json.end() && it->is_boolean())
        definition->fadeBetweenTracks = *it;
    if (auto it = json.find("defaultMusicVolume"); it != json.end() && it->is_number())
        definition->defaultMusicVolume = it->get<float>();
    definition->menuMusic = ReadList(json, "menuMusic");
    definition->gameplayMusic = ReadList(json, "gameplayMusic");
    if (auto it = json.find("gameSpecificClips"); it != json.end() && it->is_array()) {
        for (const auto& group : *it) {
            if (!group.is_object()) continue;
            auto id = group.find("id");
            // A group without a text id is dropped, while one with an id but no clips stays with
            // an empty list. Repeated ids are not merged.
            if (id == group.end() || !id->is_string()) continue;
            ClipObjects clips;
            clips.id = id->get<std::string>();
            clips.clips = ReadList(group, "clips");
            definition->gameSpecificClips.push_back(std::move(clips));
        }
    }
    return definition;
}
