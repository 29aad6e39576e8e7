#pragma once
// The phrase title's level files, a scene singleton: the phrases of the
// current language (loaded when the parser is created and again when the
// language changes), the choice of the next phrase, the phrase-of-the-day
// file, and the save of the level in progress.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/Singletons.h"
#include "titles/phrase/OMBLevelObject.h"

class Notification;
class OMBGameplayState;

class OMBDataParser : public MonoSingleton<OMBDataParser> {
public:
    enum class SupportedLocales { en_us = 0, es_419 = 1, de_de = 2, fr_fr = 3 };
    // The enumeration's names, in its order.
    static const std::vector<std::string>& SupportedLocaleNames();

    static constexpr const char* kStandardLevelsFile = "Levels/Standard/OMBLevels";
    static constexpr const char* kQotdLevelsFile = "Levels/Standard/OMBLevelsQOTD";
    static constexpr const char* kInitialLevelOffsetKey = "omb_initial_lvl_offset";
    static constexpr const char* kQuizLevelOffsetKey = "qlo";
    static constexpr const char* kSaveKeyPrefix = "OMBGPS";

    // A plain language ("en") or a language and region ("fr-fr"); it also
    // names the save's key.
    std::string currentLevelListLanguage;
    // The phrases of the loaded file in file order; empty when it is missing or empty.
    std::vector<OMBLevelObject> standardLevelList;
    // Forced from the debug pages; empty when none is forced.
    std::string QAHACK_currentHackedLocale;

    // "game/<path name>/".
    static std::string PathToGameResources();

    // ---- the level files ----
    std::optional<std::vector<OMBLevelObject>> LoadStandardLevelData() const;
    static std::optional<std::vector<OMBLevelObject>> LoadQOTDLevelData();
    // None for an empty text or one without lines; the first line is the
    // header and is always skipped, and so are empty lines and lines of
    // fewer than four TAB fields (those are logged).
    static std::optional<std::vector<OMBLevelObject>> ParseRawText(std::string_view levelData);
    static std::optional<std::string> LoadAssetFromFolder(std::string_view path);
    // Every text resource under the path, by name.
    static std::vector<std::string> LoadAssetsFromFolder(std::string_view path);

    // ---- language ----
    // The part before the first "-".
    static std::string ParseLanguageFromLocale(std::string_view locale);
    // The forced code, else the localisation's language with the device's
    // region, mapped onto a supported code (logged when it is not one).
    std::string GetFormattedLangaugeAndLocale() const;
    static bool IsSupportedLocale(std::string_view languageAndLocale);
    // "OnLocalize": reloads the phrases when the language changed.
    void OnLocalize(const Notification& notification);

    // ---- choosing ----
    // The phrase of the player's next standard level and its position; null
    // (logged) without phrases.
    const OMBLevelObject* GetLevelObject(int& index) const;
    // The phrase at a position of the list; null outside it.
    const OMBLevelObject* GetSpecificLevelObject(int index) const;
    // Added to the player level when a phrase is chosen (the plain store).
    static int InitialLevelOffset();
    static void SetInitialLevelOffset(int value);
    // Kept in the enciphered store; nothing reads it.
    static int QuizLevelOffest();
    static void SetQuizLevelOffest(int value);

    // ---- the saved level ----
    // "OMBGPS" + the list language ("en" without a parser).
    static std::string PERSISTANT_LEVEL_DATA_KEY();
    // Resumes the saved level into `state` when it reads and still matches
    // its phrase; else deletes the save and sets up a new level in a fresh state.
    static void SetupLevel(std::shared_ptr<OMBGameplayState>& state);
    // Stores the state (the save is flushed at once); deletes the save for none.
    static void UpdateSavedLevel(const OMBGameplayState* state);
    // A saved level that reads; its phrase is not checked.
    static bool CanResumeGame();

    // ---- debug ----
    std::string QAHACK_getCurrentCagetoryEconLocale() const;
    void QAHACK_setCurrentCategoryEcon(const std::string& formattedLanguageAndLocale);

    static void Register();

protected:
    void InitMonoSingleton() override;
    void OnDestroy() override;

private:
    static void SetupNewLevel(OMBGameplayState& state);
    void ReloadStandardLevels();
    bool observing_ = false;
};
