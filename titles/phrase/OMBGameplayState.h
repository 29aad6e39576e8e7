#pragma once
// One phrase level in progress: the phrase and its answer slots, the tokens
// left, the letters bought and removed, the powerups used and what the level
// pays. The standard mode saves it after every step (OMBDataParser), so a
// level the player leaves, or the app loses, resumes where it stopped.
// Characters are Unicode code points; texts are UTF-8.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"
#include "titles/phrase/OMBLevelObject.h"

enum class OMBLetterSlotState { Blank = 0, Confirmed = 1, Unconfirmed = 2 };

enum class OMBChestType { None = -1, Wooden = 0, Silver = 1, Golden = 2, Diamond = 3 };

class OMBGameplayState {
public:
    // What a slot shows while nothing is shown in it.
    static constexpr char32_t kBlank = U' ';

    OMBGameplayState() = default;
    OMBGameplayState(const OMBGameplayState&) = default;
    OMBGameplayState& operator=(const OMBGameplayState&) = default;
    // The modes' states derive from it; the screens tell them apart by type.
    virtual ~OMBGameplayState() = default;

    std::optional<OMBLevelObject> levelData;
    int levelIndex = 0;
    int removesUsed = 0;
    std::vector<char32_t> lettersPowerupRemoved;
    bool solveModeUsedToAnswer = false;
    int starsEarned = 0;
    int hintsUsed = 0;
    int tokensRemaining = 0;
    // Extra stars from live events; kept and read back only.
    int eventReward = 0;
    int retryAttempts = 0;
    // Kept and read back; nothing adds to them.
    std::vector<engine::Json> tokenTransactionsMade;
    std::vector<engine::Json> gemTransactionsMade;
    // In order of purchase; a hint adds its letter's diacritic-free form.
    std::vector<char32_t> lettersPurchased;
    char32_t currentTutorialLetter = kBlank;
    int trackingLevel = 0;
    engine::Json associatedEvents = engine::Json::object();
    int consonantsPurchased = 0;
    int vowelsPurchased = 0;
    // One entry per non-blank character of the phrase, in phrase order.
    std::vector<OMBLetterSlotState> phraseSlotState;
    std::vector<char32_t> phraseSlotDisplayValue;
    std::u32string phraseSlotCorrectValue;
    OMBChestType chestType = OMBChestType::Diamond;
    int rewardMultiplier = 1;
    bool hasCollectedChest = false;

    // The right characters without diacritics and with "ß" as "S"; worked
    // out once, never saved.
    const std::u32string& phraseSlotCorrectValueNormalized();

    // Canonical decomposition with every non-spacing mark dropped; not composed again.
    static std::u32string RemoveDiacritics(std::u32string_view s);
    static std::u32string ReplaceSpecialCharacters(std::u32string_view s);

    std::u32string GetCurrentDisplayString() const;
    // Every slot shows its right character, or that character's normalised
    // form (an E typed on the A-Z keyboard solves an É).
    bool IsCurrentDisplayCorrectAnswer();

    int GetTotalCoinReward() const { return tokensRemaining * rewardMultiplier; }
    int GetTotalStarReward() const { return eventReward + starsEarned * rewardMultiplier; }

    // The JSON object text of the save, its keys in a fixed order.
    std::string Serialize() const;
    // Reads a stored save (the object, or the object's text as a JSON string)
    // into `stateToLoad`; false when the value is no save. A failed read may
    // leave some fields set.
    static bool Deserialize(std::string_view dataString, OMBGameplayState& stateToLoad);

private:
    // The cache and the right characters it was worked out from, so a state
    // whose phrase is replaced (a resumed save) never answers a stale form.
    std::optional<std::u32string> _phraseSlotCorrectValueNormalizedNotSerialized;
    std::u32string _normalizedFrom;
};
