#pragma once
// The scene singleton of the trivia category model: the primary categories,
// the sub-categories of the current language (from the question folders), the
// unlock level of each (the locale's category econ file, else the built-in
// table), which are available to the player, the per-quiz values taken from
// the player level, and the trivia save it creates when it starts.
//
// Every resource path below is built from the title root "game/<gamePathName>/".
// Names that become path segments (sub-categories, primary categories,
// question ids, locales) are refused when they could leave their folder.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/object/Object.h"
#include "trivia/quiz/ChestType.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLSubCategoryData.h"
#include "trivia/quiz/ZBLSubCategoryDictionary.h"

class Notification;
class ZBLPlayerPersistenceManager;

// ---- category offer: a feature's hook ----
// Receives the rolled offer and returns the offer to use. Dropped once its
// owner is destroyed.
class FeatureCategorySelectFunction {
public:
    // Lower runs first.
    int priority = -1;
    std::function<std::vector<std::string>(const std::vector<std::string>&)> function;
    engine::Ref<engine::Component> behaviorComponent;
};
namespace engine {
class Random;
namespace render {
struct Sprite;
}
}  // namespace engine

class ZBLDataParser : public MonoSingleton<ZBLDataParser> {
public:
    using CategoryMap = ZBLSubCategoryDictionary::CategoryMap;

    // Columns of a question line.
    enum class ZBLDataIndexing {
        questionID = 0,
        subCategory = 1,
        difficulty = 2,
        question = 3,
        incorrect1 = 4,
        incorrect2 = 5,
        incorrect3 = 6,
        correct = 7,
        tidbit = 8
    };
    // The locales that have category econ files; a locale matches when, with
    // "-" written "_", it equals the name.
    enum class SupportedLocales { en_us, en_ca, en_gb, en_in, en_ph, en_au, es_419 };
    static const std::vector<std::string>& SupportedLocaleNames();

    ZBLDataParser();
    ~ZBLDataParser() override;

    // ---- virtual operations, in slot order ----
    void InitMonoSingleton() override;
    virtual int categoryChooseThreshold() const { return 3; }
    virtual const std::vector<std::string>& categoryNames() const { return _zblCategoryNames; }
    virtual const std::vector<std::string>& excludedCateogries() const { return _zblExcludedCateogries; }
    // Primary category to the unlocked, unfinished sub-categories that may be
    // offered. The cached map itself: the same object until the player level
    // changes or ForceUpdateSubCategories is set.
    virtual std::shared_ptr<CategoryMap> getAvailableSubCategories();
    // Once: the sub-category lists of the current locale and the message observers.
    virtual void Init();
    // Creates the trivia save.
    void Start() override;
    // The category locale ("en-us", "es-419", ...), also kept in desiredLocale.
    virtual std::string GetFormattedLangaugeAndLocale();
    // A packaged (or special-category) picture for the question, or null.
    virtual std::shared_ptr<const engine::render::Sprite> GetQuestionImageFromID(const std::string& subCategory,
                                                                                const std::string& questionID);

    // ---- messages ----
    void OnServerResponded(const Notification& notification);
    void OnLocalize(const Notification& notification);

    // ---- loaders ----
    // "game/" + the configuration's game path name + "/".
    static std::string PathToGameResources();
    // "<root>Levels/android/<language>/<primary>" (no check of the segments).
    static std::string PrimaryFolderPath(const std::string& language, const std::string& primary);
    // Primary category to the names found in its folder (stable, byte-sorted
    // order); a folder without files logs an error and has no entry.
    static CategoryMap LoadCategoryInfo(const std::string& language);
    // The same over the given primary category folders.
    static CategoryMap LoadCategoryInfo(const std::string& language, const std::vector<std::string>& primaries);
    // The bank of a sub-category, read anew on each call; primaryCategory ""
    // is looked up in the current lists. Null when the file is missing.
    std::shared_ptr<ZBLSubCategoryData> LoadSubCategoryData(const std::string& subcategory,
                                                            std::string primaryCategory);
    // The first question with that id (over difficulties, then file order); the
    // bank is kept for the next call of the same sub-category. `category` is unused.
    const QuestionData* GetQuestionFromID(const std::string& category, const std::string& subCategory,
                                          const std::string& questionID);
    std::optional<std::string> GetQuestionVideoURLFromID(const std::string& subCategory,
                                                         const std::string& questionID);
    // The daily quiz show text of the current language, or none.
    std::optional<std::string> LoadDailyQuizDataText();
    // The same for `language`, without a parser in the scene.
    static std::optional<std::string> LoadDailyQuizDataText(const std::string& language);
    // The category econ file of a locale; null when missing or empty. Lines
    // without a TAB or with a level that is no whole number are skipped with
    // a warning; a repeated name keeps its first row.
    static std::shared_ptr<ZBLEcon::ZBLCategoryEcon> LoadCategoryEcon(const std::string& locale);
    // The same rules over a file's text; `source` names it in the warnings.
    static std::shared_ptr<ZBLEcon::ZBLCategoryEcon> ParseCategoryEcon(std::string_view text,
                                                                      const std::string& locale,
                                                                      const std::string& source);
    // A name may become one resource path segment: not empty, no "/", "\",
    // "..", or control character.
    static bool IsSafePathSegment(const std::string& segment);

    // ---- category model ----
    const CategoryMap& getAllSubCategories();
    // Sub-category to unlock level: the loaded econ table, else the built-in one.
    const ZBLEcon::UnlockTable& CategoryUnlockLevels();
    bool IsValidSubCategory(const std::string& cat);
    void UnlockCategoryEarly(const std::string& euCat);
    void QAHACK_setCurrentCategoryEcon(const std::string& formattedLanguageAndLocale);
    std::string QAHACK_getCurrentCagetoryEconLocale() const;
    // The forced offer of test devices (General, Sports, Entertainment); made
    // on first use with three "" entries, kept for the run.
    static std::vector<std::string>& HackCategories();

    // ---- per-quiz values ----
    int GetQuizLength();
    ChestType GetChestType();
    // The same with the draw taken from `rng`.
    ChestType GetChestType(engine::Random& rng);
    const ZBLEcon::DifficultyOrders& getQuizDifficultyOrders();

    const std::shared_ptr<ZBLSubCategoryData>& CurrentSubCategoryData() const { return currentSubCategoryData; }
    void SetCurrentSubCategoryData(std::shared_ptr<ZBLSubCategoryData> data) {
        currentSubCategoryData = std::move(data);
    }

    // The running title's trivia economy; a built-in one while none is running.
    static ZBLEcon& Econ();
    // The running trivia save, or null before the parser exists.
    static ZBLPlayerPersistenceManager* CurrentSave();
    // The title behaviour's player level (1 without one).
    static int PlayerLevel();

    // ---- fields, in declared order ----
    static inline std::string hackedAdjustCampaign;
    std::vector<std::string> _zblCategoryNames = {"General", "Entertainment", "Sports", "QOTD", "SpecialCategories"};
    std::vector<std::string> _zblExcludedCateogries = {"QOTD", "SpecialCategories"};
    std::unique_ptr<ZBLSubCategoryDictionary> currentCategories;
    std::shared_ptr<CategoryMap> cachedSubCategories = std::make_shared<CategoryMap>();
    CategoryMap getFinishedSubCategories;
    int lastUpdatedSubCategoryLevel = -1;
    bool ForceUpdateSubCategories = false;
    // Class-wide, so the offer forced in the lobby reaches the game scene's parser.
    static inline std::optional<std::vector<std::string>> hackCategories;
    bool hasInit = false;
    std::unique_ptr<ZBLPlayerPersistenceManager> playerPersistance;
    std::shared_ptr<ZBLSubCategoryData> currentSubCategoryData;
    std::shared_ptr<ZBLEcon::ZBLCategoryEcon> currentCategoryEcon;
    static inline std::string desiredLocale;
    std::string QAHACK_currentHackedLocale;
    std::shared_ptr<ZBLSubCategoryData> lastRetrievedSubCatData;

    // ---- category offer (ZBLDataParser_Offers.cpp) ----
    // The registered hooks, sorted by priority (stable).
    static inline std::vector<std::shared_ptr<FeatureCategorySelectFunction>> featureCategorySelectFunctions;
    // Registers a hook; drops hooks whose owner is gone, then re-sorts.
    static void AddCategorySelectFunction(std::shared_ptr<FeatureCategorySelectFunction> newfunction);
    // A new offer of exactly categoryChooseThreshold() distinct names, stored
    // in the save; none (nothing stored) otherwise. `currentlySelectedCategories`
    // is the offer being rerolled, none for a fresh offer.
    std::optional<std::vector<std::string>> GetNewCategories(
        const std::optional<std::vector<std::string>>& currentlySelectedCategories);
    // Copies of the available lists, less the names rerolled away at this level.
    std::optional<CategoryMap> FilterForAvailableCats(
        const std::optional<std::vector<std::string>>& currentlySelectedCategories);
    // One name per slot; each pick leaves its list.
    virtual std::vector<std::string> RollSelectedCateogries(CategoryMap& availableCatData);
    // The install campaign's category once per install, else the first hook.
    void InsertFeatureCategories(std::vector<std::string>& selectedCategories);
    // hackedAdjustCampaign on a test device, else the install attribution.
    static std::string GetAdjustCampaign();
    static std::string GetAdjustAdGroup();
    std::string TranslateAdjustCampaignToCategory(const std::string& campaign);
    // The offer's draws; the shared source when null.
    engine::Random* offerRandom = nullptr;
    // ---- end of category offer ----

    // Type name and message handlers (RegisterTrivia).
    static void Register();
    static void ResetStatics();

protected:
    // The editions' availability: per primary that is not excluded, the
    // unfinished sub-categories whose unlock level is reached or that were
    // unlocked early; one without an unlock row counts as level 0. Cached by
    // player level like the base's.
    std::shared_ptr<CategoryMap> AvailableByUnlockLevel();
    // The picture "game/<title>/UI/GameplayImages/<folder>/<id>", or null with
    // the error "Could not find image: <title>/UI/GameplayImages/<folder>/<id>".
    static std::shared_ptr<const engine::render::Sprite> LoadPackagedQuestionPicture(const std::string& title,
                                                                                   const std::string& folder,
                                                                                   const std::string& questionID);

private:
    // The current lists' language, "en" before Init.
    std::string CurrentLanguage() const;
    // The main title's primary names, or the running parser's.
    static std::vector<std::string> PrimaryNamesForListing();
};
