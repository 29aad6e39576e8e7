/*
 * Loads the phrase list for the current language, picks the phrase that belongs to the player's
 * level, and saves or resumes the level in progress. The field currentLevelListLanguage ties these
 * together: it selects the level file and forms the save's key, so it has to be set before
 * ReloadStandardLevels runs. A language change or a forced locale replaces the whole list.
 * SetupLevel is the way into play: it checks a save against the loaded list and falls back to
 * SetupNewLevel, which asks GetLevelObject for the phrase.
 */
#include "titles/phrase/OMBDataParser.h"

#include <algorithm>
#include <cctype>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/text/Unicode.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/DeviceProperties.h"
#include "titles/phrase/OMBEcon.h"
#include "titles/phrase/OMBGameplayState.h"
#include "titles/phrase/ui/OMBKeyboard.h"
#include "ui/themes/KVResources.h"

namespace {

// Used for registering the handler, adding the observer and removing it; the three must name the
// same message.
constexpr const char* kOnLocalize = "OnLocalize";

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes of non-ASCII text can be where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Split at every LF and at every CR, so a CR LF end leaves an empty line
// between, which is skipped like any other.
std::vector<std::string_view> SplitLines(std::string_view text) {
    // The views point into the given text, so that text must outlive them.
    std::vector<std::string_view> lines;
    size_t start = 0;
    // Runs one step past the end so that a last line without a line break is stored too: "a\nb"
    // gives "a" and "b".
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    return lines;
}

// Counts separators plus one, so three TABs make four fields, even when some of them are empty.
size_t FieldCount(std::string_view line) { return static_cast<size_t>(std::count(line.begin(), line.end(), '\t')) + 1; }

int PlayerLevel() {
    Player* player = App::Player();
    // Without a player the first level is assumed, so choosing a phrase still works.
    return player ? player->level() : 1;
}

// Every slot list has one entry per right character, so the board can show the level.
bool SlotsFit(const OMBGameplayState& state) {
    return state.phraseSlotState.size() == state.phraseSlotCorrectValue.size() &&
           state.phraseSlotDisplayValue.size() == state.phraseSlotCorrectValue.size();
}

}  // namespace

// Ties the message to the method for the class; InitMonoSingleton then adds the instance as an
// observer under the same name.
void OMBDataParser::Register() {
    engine::TypeRegistry::Register<OMBDataParser>("OMBDataParser");
    NotificationCenter::RegisterHandler<OMBDataParser>(kOnLocalize, &OMBDataParser::OnLocalize);
}

std::string OMBDataParser::PathToGameResources() { return KVResources::gameResourcesPath(); }

// ---- life cycle ----

void OMBDataParser::InitMonoSingleton() {
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        bus->AddObserver(this, kOnLocalize);
        // Remembers that the observer was really added, so OnDestroy does not remove one that
        // never was.
        observing_ = true;
    }
    Localization* localization = Localization::instance();
    // The language is taken as the localisation gives it, without a region; OnLocalize and the
    // debug setter store a full code such as "fr-fr" instead.
    currentLevelListLanguage = localization ? localization->currentLanguage() : "en";
    ReloadStandardLevels();
}

void OMBDataParser::OnDestroy() {
    if (observing_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->RemoveObserver(this, kOnLocalize);
    observing_ = false;
}

// A missing or empty file leaves an empty list, not the previous language's phrases. Assigning the
// list invalidates pointers obtained earlier from GetLevelObject and GetSpecificLevelObject, so
// don't keep them across a reload.
void OMBDataParser::ReloadStandardLevels() { standardLevelList = LoadStandardLevelData().value_or(std::vector<OMBLevelObject>{}); }

// ---- the level files ----

std::optional<std::vector<OMBLevelObject>> OMBDataParser::LoadStandardLevelData() const {
    const std::string language = currentLevelListLanguage.empty() ? std::string("en-us") : currentLevelListLanguage;
    // The region is cut off for the file name: "fr-fr" loads the file ending in "OMBLevels_fr".
    // Regions of one language therefore share a list, although the save's key keeps the full code.
    const std::string path = PathToGameResources() + kStandardLevelsFile + "_" + ParseLanguageFromLocale(language);
    engine::Log::Error("will load OMB Level Data from: " + path);
    const std::optional<std::string> text = LoadAssetFromFolder(path);
    if (!text) return std::nullopt;
    return ParseRawText(*text);
}

std::optional<std::vector<OMBLevelObject>> OMBDataParser::LoadQOTDLevelData() {
    const std::optional<std::string> text = LoadAssetFromFolder(PathToGameResources() + kQotdLevelsFile);
    if (!text) return std::nullopt;
    return ParseRawText(*text);
}

// A text with nothing but a header gives an empty list, while an empty text gives none.
std::optional<std::vector<OMBLevelObject>> OMBDataParser::ParseRawText(std::string_view levelData) {
    if (levelData.empty()) return std::nullopt;
    const std::vector<std::string_view> lines = SplitLines(levelData);
    if (lines.empty()) return std::nullopt;
    std::vector<OMBLevelObject> levels;
    // Starts at 1 to pass over the header. Skipped lines take no position in the result: if the
    // second of three phrase lines is malformed, the third gets index 1. Saved levels store such
    // an index, so editing the file can shift what it points to.
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.empty()) continue;
        if (FieldCount(line) < 4) {
            engine::Log::Warning("OMB level line skipped, fewer than four TAB fields: " + std::string(line));
            continue;
        }
        levels.emplace_back(line);
    }
    return levels;
}

std::optional<std::string> OMBDataParser::LoadAssetFromFolder(std::string_view path) {
    return engine::Resources::LoadText(path);
}

std::vector<std::string> OMBDataParser::LoadAssetsFromFolder(std::string_view path) {
    std::vector<std::string> texts;
    // Bound by reference so that each text can be moved out instead of copied; the names are
    // dropped.
    for (auto& [name, text] : engine::Resources::LoadAllText(path)) texts.push_back(std::move(text));
    return texts;
}

// ---- language ----

std::string OMBDataParser::ParseLanguageFromLocale(std::string_view locale) {
    // Without a "-" find returns npos and the whole text is kept, so "en" stays "en" and "es-419"
    // becomes "es".
    return std::string(locale.substr(0, locale.find('-')));
}

const std::vector<std::string>& OMBDataParser::SupportedLocaleNames() {
    static const std::vector<std::string> names = {"en_us", "es_419", "de_de", "fr_fr"};
    return names;
}

bool OMBDataParser::IsSupportedLocale(std::string_view code) {
    return code == "en-us" || code == "es-419" || code == "de-de" || code == "fr-fr";
}

std::string OMBDataParser::GetFormattedLangaugeAndLocale() const {
    // A forced code is returned as it stands, without being checked against the supported ones.
    if (!QAHACK_currentHackedLocale.empty()) return QAHACK_currentHackedLocale;
    Localization* localization = Localization::instance();
    const std::string language = localization ? localization->currentLanguage() : "en";
    const std::string device = DeviceProperties::LocaleFromDevice();
    std::string region = "US";
    if (const size_t dash = device.find('-'); dash != std::string::npos) {
        // Only the part between the first and second "-" counts as the region, so "de-AT-x" gives
        // "AT". A device locale without a "-" keeps "US".
        const size_t end = device.find('-', dash + 1);
        region = device.substr(dash + 1, end == std::string::npos ? std::string::npos : end - dash - 1);
    }
    // Language and region come from different sources, so the pair may be an unusual one. It is
    // lowered because IsSupportedLocale compares exactly.
    const std::string code = Lower(language + "-" + region);
    if (IsSupportedLocale(code)) return code;
    engine::Log::Error(code + " Not A Supported Language/Locale!");
    // An unsupported region falls back to the one supported for its language: "fr" with region
    // "CA" makes "fr-ca" and ends as "fr-fr". Other languages end as "en-us".
    if (StartsWith(code, "de")) return "de-de";
    if (StartsWith(code, "fr")) return "fr-fr";
    if (StartsWith(code, "es")) return "es-419";
    return "en-us";
}

void OMBDataParser::OnLocalize(const Notification&) {
    // A prefix test, because the stored value may carry a region: "en-us" still counts as "en",
    // and the list is not loaded again.
    if (StartsWith(currentLevelListLanguage, MetaGameBehavior::Current().GetCurrentLanguage())) return;
    currentLevelListLanguage = GetFormattedLangaugeAndLocale();
    ReloadStandardLevels();
}

// ---- choosing ----

const OMBLevelObject* OMBDataParser::GetLevelObject(int& index) const {
    const int count = static_cast<int>(standardLevelList.size());
    if (count == 0) {
        index = 0;
        engine::Log::Error("OMBDataParser: no phrase to play, the level list of \"" + currentLevelListLanguage +
                           "\" is empty");
        return nullptr;
    }
    // Level 1 with offset 0 gives position 0. The sum is made in long long so that a large offset
    // cannot overflow int.
    const long long position = static_cast<long long>(PlayerLevel()) + InitialLevelOffset() - 1;
    // Wraps round the list in both directions. With 100 phrases, level 101 returns to index 0;
    // level 1 with offset -5 gives position -5, whose remainder is -5 in C++, and adding the count
    // makes it 95.
    index = static_cast<int>(((position % count) + count) % count);
    return &standardLevelList[static_cast<size_t>(index)];
}

const OMBLevelObject* OMBDataParser::GetSpecificLevelObject(int index) const {
    // The bounds matter for saved indexes, which may come from a longer list than the one now
    // loaded.
    if (index < 0 || index >= static_cast<int>(standardLevelList.size())) return nullptr;
    return &standardLevelList[static_cast<size_t>(index)];
}

int OMBDataParser::InitialLevelOffset() { return engine::PlayerPrefs::GetInt(kInitialLevelOffsetKey, 0); }
void OMBDataParser::SetInitialLevelOffset(int value) { engine::PlayerPrefs::SetInt(kInitialLevelOffsetKey, value); }
int OMBDataParser::QuizLevelOffest() { return CPlayerPrefs::GetInt(kQuizLevelOffsetKey, 0); }
void OMBDataParser::SetQuizLevelOffest(int value) { CPlayerPrefs::SetInt(kQuizLevelOffsetKey, value); }

// ---- the saved level ----

std::string OMBDataParser::PERSISTANT_LEVEL_DATA_KEY() {
    const OMBDataParser* parser = Instance();
    return std::string(kSaveKeyPrefix) + (parser ? parser->currentLevelListLanguage : std::string("en"));
}

// Takes the pointer by reference because a rejected save replaces the state object; callers should
// use the pointer after the call, as other copies would still hold the old state.
void OMBDataParser::SetupLevel(std::shared_ptr<OMBGameplayState>& state) {
    if (!state) state = std::make_shared<OMBGameplayState>();
    const std::string key = PERSISTANT_LEVEL_DATA_KEY();
    if (CPlayerPrefs::HasKey(key)) {
        const std::string saved = CPlayerPrefs::GetString(key);
        if (!saved.empty()) {
            if (OMBGameplayState::Deserialize(saved, *state)) {
                const OMBDataParser* parser = Instance();
                const OMBLevelObject* level = parser ? parser->GetSpecificLevelObject(state->levelIndex) : nullptr;
                if (level) {
                    // The phrase's data is taken from the current list, not from the save, and is
                    // then compared with the saved characters.
                    state->levelData = *level;
                    const std::u32string expected = engine::Utf8ToUtf32(level->PhraseWithoutBlanks());
                    // A valid index alone proves little, since it may now point to another phrase;
                    // the characters must match too. If they match but the slot lists differ in
                    // length, the save is also rejected, without this log entry.
                    if (state->phraseSlotCorrectValue == expected) {
                        if (SlotsFit(*state)) return;
                    } else {
                        engine::Log::Error("Mismach Loading Saved Level: " +
                                           engine::Utf32ToUtf8(state->phraseSlotCorrectValue) +
                                           " didn't match level data: " + engine::Utf32ToUtf8(expected));
                    }
                }
            }
            // Deserialize may already have filled part of the old state, so a new object is used.
            // The save is deleted and flushed so that the next start does not meet it again.
            state = std::make_shared<OMBGameplayState>();
            CPlayerPrefs::DeleteKey(key);
            engine::PlayerPrefs::Save();
        }
    }
    SetupNewLevel(*state);
}

void OMBDataParser::SetupNewLevel(OMBGameplayState& state) {
    state.trackingLevel = PlayerLevel();
    const OMBDataParser* parser = Instance();
    int index = 0;
    const OMBLevelObject* level = parser ? parser->GetLevelObject(index) : nullptr;
    // Only the missing parser is logged here, as GetLevelObject logs an empty list itself. Either
    // way the state keeps its slots unchanged.
    if (!parser) engine::Log::Error("OMBDataParser: no phrase to play, there is no level list");
    if (!level) return;
    state.levelData = *level;
    state.levelIndex = index;
    OMBEcon* econ = App::GetGameSpecificEcon<OMBEcon>();
    state.tokensRemaining = econ->defaultTokens;
    // The three lists are parallel, one entry per character, so they are cleared and filled
    // together; SlotsFit checks this on resuming.
    state.phraseSlotState.clear();
    state.phraseSlotDisplayValue.clear();
    state.phraseSlotCorrectValue.clear();
    // Works on whole characters instead of UTF-8 bytes, so an accented letter takes one slot.
    // Spaces get none: "Go on" makes four slots. Characters that are not letters start confirmed
    // and visible. The right characters must equal PhraseWithoutBlanks, or SetupLevel would reject
    // the save later.
    for (char32_t c : engine::Utf8ToUtf32(level->phrase)) {
        if (c == U' ') continue;
        const bool letter = OMBKeyboard::IsLetter(c);
        state.phraseSlotState.push_back(letter ? OMBLetterSlotState::Blank : OMBLetterSlotState::Confirmed);
        state.phraseSlotDisplayValue.push_back(letter ? OMBGameplayState::kBlank : c);
        state.phraseSlotCorrectValue.push_back(c);
    }
    state.chestType = econ->GetChestType();
}

void OMBDataParser::UpdateSavedLevel(const OMBGameplayState* state) {
    const std::string key = PERSISTANT_LEVEL_DATA_KEY();
    if (!state) {
        CPlayerPrefs::DeleteKey(key);
    } else {
        // Stored as a JSON string holding the object's text.
        CPlayerPrefs::SetString(key, engine::Dump(engine::Json(state->Serialize())));
    }
    engine::PlayerPrefs::Save();
}

bool OMBDataParser::CanResumeGame() {
    const std::string key = PERSISTANT_LEVEL_DATA_KEY();
    if (!CPlayerPrefs::HasKey(key)) return false;
    const std::string saved = CPlayerPrefs::GetString(key);
    if (saved.empty()) return false;
    // Reads into a throwaway state, so the level in play is untouched. A true result is no
    // promise: SetupLevel may still reject the save and start a new level.
    OMBGameplayState probe;
    return OMBGameplayState::Deserialize(saved, probe);
}

// ---- debug ----

std::string OMBDataParser::QAHACK_getCurrentCagetoryEconLocale() const {
    return currentLevelListLanguage.empty() ? std::string("not set") : currentLevelListLanguage;
}

void OMBDataParser::QAHACK_setCurrentCategoryEcon(const std::string& formattedLanguageAndLocale) {
    standardLevelList.clear();
    // Must be set before GetFormattedLangaugeAndLocale is called, which returns it at once. An
    // empty argument lifts the forcing and brings back the normal choice. The save's key changes
    // along with the language.
    QAHACK_currentHackedLocale = formattedLanguageAndLocale;
    engine::Log::Error("Attempting to Parse Category Econ For: " + formattedLanguageAndLocale);
    currentLevelListLanguage = GetFormattedLangaugeAndLocale();
    ReloadStandardLevels();
}
