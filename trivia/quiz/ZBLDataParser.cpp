/*
 * Works out which trivia categories a player may be offered and loads question banks, pictures and
 * unlock tables from the packaged resource folders. Init, which takes effect once, makes the
 * sub-category lists and subscribes to messages; Start creates the save, and until then nothing
 * counts as finished or unlocked early. The locale selects the lists and the unlock table, which
 * are filtered by player level and save into one cached map. That map is rebuilt when the level
 * differs, ForceUpdateSubCategories is set or the map is empty. The loaders here check names as
 * path segments before opening a file with them.
 */
#include "trivia/quiz/ZBLDataParser.h"

#include <algorithm>
#include <cctype>

#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "engine/base/Log.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteCache.h"
#include "engine/resources/Resources.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/DeviceProperties.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/progression/ZBLUtils.h"
#include "trivia/quiz/TextResource.h"
#include "ui/themes/KVResources.h"

namespace {

// Part of the paths to the question banks, the quiz show text and the category econ files, so the
// packaged folder must carry this exact name.
constexpr const char* kPlatformFolder = "android";
constexpr const char* kPictureForcePref = "pictureQuestionForce";

// Stands in for categoryNames() while no parser is running. It holds the same five names, in the
// same order, as the default of _zblCategoryNames; change both together.
const std::vector<std::string>& MainTitlePrimaryNames() {
    static const std::vector<std::string> names = {"General", "Entertainment", "Sports", "QOTD", "SpecialCategories"};
    return names;
}

// Searching backwards from position 0 can only match at the very start, so the rest of the string
// is not scanned.
bool StartsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes above 0x7f become where char is signed.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Logs and refuses a name that cannot be one path segment.
bool CheckSegment(const std::string& segment, std::string_view what) {
    if (ZBLDataParser::IsSafePathSegment(segment)) return true;
    engine::Log::Error("ZBLDataParser: refused the " + std::string(what) + " \"" + segment +
                       "\" as a resource path segment");
    return false;
}

// The English icon name of a sub-category: the picture folder's name.
std::string EnglishIconNameForCategory(const std::string& subCategory) {
    return ZBLUtils::EnglishIconNameFor(subCategory);
}

// Linear and case-sensitive; the lists it is used on are short name lists.
bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

// Written with underscores and in the order of the SupportedLocales enum.
// GetFormattedLangaugeAndLocale swaps "-" for "_" before it looks a locale up here.
const std::vector<std::string>& ZBLDataParser::SupportedLocaleNames() {
    static const std::vector<std::string> names = {"en_us", "en_ca", "en_gb", "en_in", "en_ph", "en_au", "es_419"};
    return names;
}

ZBLDataParser::ZBLDataParser() = default;
ZBLDataParser::~ZBLDataParser() = default;

// The two handler names must match the strings Init passes to AddObserver, since messages are tied
// to methods by name.
void ZBLDataParser::Register() {
    engine::TypeRegistry::Register<ZBLDataParser>("ZBLDataParser");
    NotificationCenter::RegisterHandler<ZBLDataParser>("OnLocalize", &ZBLDataParser::OnLocalize);
    NotificationCenter::RegisterHandler<ZBLDataParser>("OnServerResponded", &ZBLDataParser::OnServerResponded);
}

// These values belong to the class and outlive a single parser. After the reset, HackCategories()
// makes its three empty entries again on next use.
void ZBLDataParser::ResetStatics() {
    hackedAdjustCampaign.clear();
    hackCategories.reset();
    desiredLocale.clear();
    featureCategorySelectFunctions.clear();
}

// ---- lifecycle ----

void ZBLDataParser::InitMonoSingleton() { Init(); }

void ZBLDataParser::Init() {
    // Without this guard a second call would throw away the loaded lists and add the observers
    // twice.
    if (hasInit) return;
    currentCategories = std::make_unique<ZBLSubCategoryDictionary>(GetFormattedLangaugeAndLocale());
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
        center->AddObserver(this, "OnLocalize");
        center->AddObserver(this, "OnServerResponded");
    }
    hasInit = true;
}

// The save gets a pointer back to this parser. Code that can run before this point tests
// playerPersistance for null.
void ZBLDataParser::Start() { playerPersistance = std::make_unique<ZBLPlayerPersistenceManager>(this); }

void ZBLDataParser::OnServerResponded(const Notification& notification) {
    if (playerPersistance) playerPersistance->OnServerResponded(notification);
}

void ZBLDataParser::OnLocalize(const Notification& /*notification*/) {
    GameBehavior* behavior = App::getBehavior();
    const std::string language =
        behavior && behavior->metaGameBehavior ? behavior->metaGameBehavior->GetCurrentLanguage() : "en";
    // The player level does not change with the language, so without the flag the cached map would
    // still offer the names of the old language.
    if (currentCategories && currentCategories->GetLanguage() != language) ForceUpdateSubCategories = true;
    // Each language keeps its own save; progress already held stays.
    if (playerPersistance) playerPersistance->LoadProgress();
}

// ---- shared helpers ----

ZBLEcon& ZBLDataParser::Econ() { return *App::GetGameSpecificEcon<ZBLEcon>(); }

// Null in two cases: there is no parser, or the parser exists but Start has not yet created the
// save.
ZBLPlayerPersistenceManager* ZBLDataParser::CurrentSave() {
    ZBLDataParser* parser = Instance();
    return parser ? parser->playerPersistance.get() : nullptr;
}

int ZBLDataParser::PlayerLevel() {
    GameBehavior* behavior = App::getBehavior();
    return behavior && behavior->metaGameBehavior ? behavior->metaGameBehavior->PlayerLevel() : 1;
}

// Refuses ".." anywhere in the name, so "a..b" fails as well as "..", while a single dot inside a
// name passes. The loop reads unsigned bytes so that the bytes of UTF-8 letters, 0x80 and up, do
// not turn negative and fail the control character test.
bool ZBLDataParser::IsSafePathSegment(const std::string& segment) {
    if (segment.empty() || segment == "." || segment.find("..") != std::string::npos) return false;
    for (unsigned char c : segment)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    return true;
}

std::string ZBLDataParser::CurrentLanguage() const { return currentCategories ? currentCategories->GetLanguage() : "en"; }

// With a parser running, its virtual categoryNames() decides, so a derived parser's own primaries
// are listed.
std::vector<std::string> ZBLDataParser::PrimaryNamesForListing() {
    if (ZBLDataParser* parser = _Instance.get()) return parser->categoryNames();
    return MainTitlePrimaryNames();
}

// ---- loaders ----

std::string ZBLDataParser::PathToGameResources() { return KVResources::gameResourcesPath(); }

std::string ZBLDataParser::PrimaryFolderPath(const std::string& language, const std::string& primary) {
    return PathToGameResources() + "Levels/" + kPlatformFolder + "/" + language + "/" + primary;
}

ZBLDataParser::CategoryMap ZBLDataParser::LoadCategoryInfo(const std::string& language) {
    return LoadCategoryInfo(language, PrimaryNamesForListing());
}

ZBLDataParser::CategoryMap ZBLDataParser::LoadCategoryInfo(const std::string& language,
                                                         const std::vector<std::string>& primaries) {
    CategoryMap map;
    for (const std::string& primary : primaries) {
        const std::string folder = PrimaryFolderPath(language, primary);
        std::vector<std::string> names;
        // The folder is listed only when both segments pass. Otherwise names stays empty and the
        // primary is dropped below.
        if (IsSafePathSegment(language) && IsSafePathSegment(primary)) {
            for (const std::string& name : engine::Resources::List(folder)) {
                if (name.empty()) continue;
                // Listing a folder can return entries that are not question files, so a name
                // counts only if a file with a text extension exists for it.
                if (engine::Resources::FindFile(folder + "/" + name, engine::Resources::textExtensions()))
                    names.push_back(name);
            }
        } else {
            // Called only for the log entry; each call reports its own segment if that is the one
            // refused.
            CheckSegment(language, "language");
            CheckSegment(primary, "primary category");
        }
        if (names.empty()) {
            engine::Log::Error("Could Not Load Category Data at: " + folder);
            // The primary gets no entry at all rather than an empty one, so lookups with Find
            // return null for it.
            continue;
        }
        map.emplace_back(primary, std::move(names));
    }
    return map;
}

std::shared_ptr<ZBLSubCategoryData> ZBLDataParser::LoadSubCategoryData(const std::string& subcategory,
                                                                       std::string primaryCategory) {
    // Takes the first primary whose list holds the name. If none does, primaryCategory stays
    // empty, the checks below fail and the result is null.
    if (primaryCategory.empty()) {
        for (const auto& [primary, names] : getAllSubCategories()) {
            if (Contains(names, subcategory)) {
                primaryCategory = primary;
                break;
            }
        }
    }
    const std::string language = CurrentLanguage();
    const std::string relative =
        std::string("Levels/") + kPlatformFolder + "/" + language + "/" + primaryCategory + "/" + subcategory;
    std::optional<TextResource> file;
    // The checks stop at the first refusal, so at most one bad segment is logged before the
    // general "couldn't find data" error.
    const bool safe = CheckSegment(subcategory, "sub-category") && CheckSegment(language, "language") &&
                      !primaryCategory.empty() && CheckSegment(primaryCategory, "primary category");
    if (safe) file = TextResource::Load(PathToGameResources() + relative);
    if (!file) {
        engine::Log::Error("couldn't find data for " + primaryCategory + " " + subcategory + " in " + relative);
        return nullptr;
    }
    auto bank = std::make_shared<ZBLSubCategoryData>(*file, subcategory);

    // Picture test mode on test devices: only the picture questions stay.
    if (CompanyDevices::Instance()->CompanyDevice() && engine::PlayerPrefs::GetInt(kPictureForcePref, 0) != 0) {
        auto isPicture = [](const QuestionData& q) { return q.questionID.find("FTUXPIC") != std::string::npos; };
        bool any = false;
        // The first pass only looks for a picture question in the bank. A bank without one is left
        // whole, since filtering it would leave no questions to play.
        for (const auto& [d, list] : bank->questionData) any = any || std::any_of(list.begin(), list.end(), isPicture);
        if (any)
            for (auto& [d, list] : bank->questionData)
                list.erase(std::remove_if(list.begin(), list.end(), [&](const QuestionData& q) { return !isPicture(q); }),
                           list.end());
    }
    return bank;
}

// Keeps one bank, so repeated lookups in the same sub-category read the file once. The returned
// pointer points into that bank: do not hold it across a call for another sub-category, which
// replaces the bank. A failed load leaves null behind, and the next call tries again.
const QuestionData* ZBLDataParser::GetQuestionFromID(const std::string& /*category*/, const std::string& subCategory,
                                                     const std::string& questionID) {
    if (!lastRetrievedSubCatData || lastRetrievedSubCatData->subCategory != subCategory)
        lastRetrievedSubCatData = LoadSubCategoryData(subCategory, "");
    if (!lastRetrievedSubCatData) return nullptr;
    for (const auto& [difficulty, list] : lastRetrievedSubCatData->questionData)
        for (const QuestionData& q : list)
            if (q.questionID == questionID) return &q;
    return nullptr;
}

std::shared_ptr<const engine::render::Sprite> ZBLDataParser::GetQuestionImageFromID(const std::string& subCategory,
                                                                                   const std::string& questionID) {
    // The promo handler is asked first, so its picture wins over a packaged one. Only ids that
    // start with "FTUXPIC" go on to the packaged folder; for others null is a normal answer and
    // logs nothing.
    if (ZBLPromoCategoriesHandler* promo = ZBLPromoCategoriesHandler::Instance())
        if (auto picture = promo->GetQuestionImageFromID(subCategory, questionID)) return picture;
    if (!StartsWith(questionID, "FTUXPIC")) return nullptr;
    return LoadPackagedQuestionPicture("Zorbalee", EnglishIconNameForCategory(subCategory), questionID);
}

std::shared_ptr<const engine::render::Sprite> ZBLDataParser::LoadPackagedQuestionPicture(
    const std::string& title, const std::string& folder, const std::string& questionID) {
    const std::string relative = title + "/UI/GameplayImages/" + folder + "/" + questionID;
    if (CheckSegment(folder, "icon name") && CheckSegment(questionID, "question id")) {
        // The path without its extension is also the cache key, so a picture is found again
        // whichever of the three file types it was loaded from.
        const std::string path = "game/" + relative;
        auto& cache = engine::render::SpriteCache::Default();
        if (auto cached = cache.Find(path)) return cached;
        if (auto file = engine::Resources::FindFile(path, {".png", ".jpg", ".jpeg"}))
            if (auto sprite = cache.LoadFile(path, file->string())) return sprite;
    }
    engine::Log::Error("Could not find image: " + relative);
    return nullptr;
}

// Differs from getAvailableSubCategories in three ways: a name without an unlock row is offered,
// unlockAllCategories is not consulted, and a primary without a list is logged and left out
// instead of getting an empty entry.
std::shared_ptr<ZBLDataParser::CategoryMap> ZBLDataParser::AvailableByUnlockLevel() {
    const int level = PlayerLevel();
    if (level == lastUpdatedSubCategoryLevel && !ForceUpdateSubCategories && !cachedSubCategories->empty())
        return cachedSubCategories;
    const ZBLEcon::UnlockTable& unlocks = CategoryUnlockLevels();
    static const std::vector<std::string> noEarlyUnlocks;
    const std::vector<std::string>& early =
        playerPersistance ? playerPersistance->earlyUnlockedCategories() : noEarlyUnlocks;
    const CategoryMap& all = getAllSubCategories();
    // A fresh map is filled and swapped in at the end, so a caller still holding the previous
    // shared map keeps it unchanged.
    auto map = std::make_shared<CategoryMap>();
    for (const std::string& primary : categoryNames()) {
        if (Contains(excludedCateogries(), primary)) continue;
        const std::vector<std::string>* names = ZBLSubCategoryDictionary::Find(all, primary);
        if (!names) {
            engine::Log::Error("Could Not Find primaryCat: " + primary);
            continue;
        }
        std::vector<std::string> available;
        for (const std::string& name : *names) {
            // Finished sub-categories drop out before the unlock test, so an early unlock does not
            // bring one back.
            if (playerPersistance && playerPersistance->GetSubCatProgress(name).isFinished) continue;
            // A sub-category without an unlock row counts as level 0.
            const int* unlock = ZBLEcon::FindUnlockLevel(unlocks, name);
            if (!unlock || *unlock <= level || Contains(early, name)) available.push_back(name);
        }
        map->emplace_back(primary, std::move(available));
    }
    cachedSubCategories = std::move(map);
    lastUpdatedSubCategoryLevel = level;
    ForceUpdateSubCategories = false;
    return cachedSubCategories;
}

std::optional<std::string> ZBLDataParser::GetQuestionVideoURLFromID(const std::string& subCategory,
                                                                    const std::string& questionID) {
    const int title = static_cast<int>(App::Game());
    // For these two titles the answer is none before the promo handler is even asked.
    if (title == 25 || title == 26) return std::nullopt;
    if (ZBLPromoCategoriesHandler* promo = ZBLPromoCategoriesHandler::Instance())
        if (auto address = promo->GetQuestionVideoURLFromID(subCategory, questionID)) return address;
    if (StartsWith(questionID, "URLVID"))
        engine::Log::Error("Could not find image: Zorbalee/UI/GameplayImages/" +
                           EnglishIconNameForCategory(subCategory) + "/" + questionID);
    return std::nullopt;
}

std::optional<std::string> ZBLDataParser::LoadDailyQuizDataText() { return LoadDailyQuizDataText(CurrentLanguage()); }

// Static and given its language, so it works without a parser. A refused language and an absent
// file end the same way: an error and no text.
std::optional<std::string> ZBLDataParser::LoadDailyQuizDataText(const std::string& language) {
    const std::string path =
        PathToGameResources() + "Levels/" + kPlatformFolder + "/" + language + "/DailyQuizShow/DailyQuizShow";
    std::optional<TextResource> file;
    if (CheckSegment(language, "language")) file = TextResource::Load(path);
    if (!file) {
        engine::Log::Error("couldn't find quiz show data at " + path);
        return std::nullopt;
    }
    return std::move(file->text);
}

// An absent file gives null without an error here, and CategoryUnlockLevels then has the built-in
// table to fall back on.
std::shared_ptr<ZBLEcon::ZBLCategoryEcon> ZBLDataParser::LoadCategoryEcon(const std::string& locale) {
    if (!CheckSegment(locale, "locale")) return nullptr;
    const std::string path = PathToGameResources() + "Levels/" + kPlatformFolder + "/CategoryEcons/" + locale;
    std::optional<TextResource> file = TextResource::Load(path);
    if (!file) return nullptr;
    return ParseCategoryEcon(file->text, locale, path);
}

// ---- locale ----

std::string ZBLDataParser::GetFormattedLangaugeAndLocale() {
    // A locale forced for testing is returned as it stands, without the supported-locale check
    // below.
    if (!QAHACK_currentHackedLocale.empty()) return QAHACK_currentHackedLocale;
    Localization* loc = Localization::instance();
    const std::string language = loc && !loc->currentLanguage().empty() ? loc->currentLanguage() : "en";
    const std::string device = DeviceProperties::LocaleFromDevice();
    const size_t dash = device.find('-');
    // The app's language is joined with the device's country: "en" on an "en-GB" device gives
    // "en-gb". A device locale without a dash counts as "US".
    const std::string country = dash == std::string::npos ? "US" : device.substr(dash + 1);
    std::string result = Lower(language + "-" + country);
    std::string key = result;
    std::replace(key.begin(), key.end(), '-', '_');
    if (!Contains(SupportedLocaleNames(), key)) {
        engine::Log::Error(result + " Not A Supported Language/Locale!");
        // Unsupported pairs fall back by language: "es-mx" becomes "es-419", and "fr-fr" becomes
        // "en-us".
        result = StartsWith(result, "es") ? "es-419" : "en-us";
    }
    desiredLocale = result;
    return result;
}

// ---- category model ----

const ZBLDataParser::CategoryMap& ZBLDataParser::getAllSubCategories() {
    // Allows a call before Init. The locale is passed on each request, so the dictionary can start
    // without one.
    if (!currentCategories) currentCategories = std::make_unique<ZBLSubCategoryDictionary>();
    return currentCategories->GetSubCategories(GetFormattedLangaugeAndLocale());
}

const ZBLEcon::UnlockTable& ZBLDataParser::CategoryUnlockLevels() {
    const std::string locale = GetFormattedLangaugeAndLocale();
    // The table is read again when none is held, when it is empty or when its locale is not the
    // current one. The returned reference may point into currentCategoryEcon, so do not keep it
    // past a call that can reload the econ.
    if (!currentCategoryEcon || currentCategoryEcon->categoryUnlockLevels.empty() ||
        currentCategoryEcon->locale != locale) {
        if (auto loaded = LoadCategoryEcon(locale)) currentCategoryEcon = std::move(loaded);
    }
    if (currentCategoryEcon && !currentCategoryEcon->categoryUnlockLevels.empty())
        return currentCategoryEcon->categoryUnlockLevels;
    Econ();  // the shared table is set up with the economy class
    return ZBLEcon::DefaultCategoryUnlockLevels;
}

void ZBLDataParser::QAHACK_setCurrentCategoryEcon(const std::string& formattedLanguageAndLocale) {
    currentCategoryEcon.reset();
    // Set before loading so that GetFormattedLangaugeAndLocale reports the forced locale from now
    // on. Otherwise the next CategoryUnlockLevels call would see a different locale and load that
    // one instead.
    QAHACK_currentHackedLocale = formattedLanguageAndLocale;
    engine::Log::Info("Attempting to Parse Category Econ For: " + formattedLanguageAndLocale);
    currentCategoryEcon = LoadCategoryEcon(formattedLanguageAndLocale);
}

std::string ZBLDataParser::QAHACK_getCurrentCagetoryEconLocale() const {
    return currentCategoryEcon ? currentCategoryEcon->locale : "not set";
}

std::shared_ptr<ZBLDataParser::CategoryMap> ZBLDataParser::getAvailableSubCategories() {
    const int level = PlayerLevel();
    // An empty map never counts as cached, so the first call builds one. Changes to the save at
    // the same level show up only once ForceUpdateSubCategories is set.
    if (level == lastUpdatedSubCategoryLevel && !ForceUpdateSubCategories && !cachedSubCategories->empty())
        return cachedSubCategories;
    const ZBLEcon& econ = Econ();
    const ZBLEcon::UnlockTable& unlocks = CategoryUnlockLevels();
    static const std::vector<std::string> noEarlyUnlocks;
    const std::vector<std::string>& early =
        playerPersistance ? playerPersistance->earlyUnlockedCategories() : noEarlyUnlocks;
    auto map = std::make_shared<CategoryMap>();
    const CategoryMap& all = getAllSubCategories();
    for (const std::string& primary : categoryNames()) {
        if (Contains(excludedCateogries(), primary)) continue;
        std::vector<std::string> available;
        if (const std::vector<std::string>* names = ZBLSubCategoryDictionary::Find(all, primary)) {
            for (const std::string& name : *names) {
                if (playerPersistance && playerPersistance->GetSubCatProgress(name).isFinished) continue;
                const int* unlock = ZBLEcon::FindUnlockLevel(unlocks, name);
                // With unlockAllCategories on, level and early unlocks are ignored, but the name
                // still needs an unlock row. Otherwise either a reached level or an early unlock
                // is enough: at level 4, a row of 4 is kept and a row of 5 is not, unless the name
                // was unlocked early.
                const bool keep = econ.unlockAllCategories ? unlock != nullptr
                                                           : (unlock && *unlock <= level) || Contains(early, name);
                if (keep) available.push_back(name);
            }
        }
        map->emplace_back(primary, std::move(available));
    }
    // The cache, its level and the flag are updated before the icons are refreshed, so a call back
    // into this method from there would return the new map instead of building again.
    cachedSubCategories = std::move(map);
    lastUpdatedSubCategoryLevel = level;
    ForceUpdateSubCategories = false;
    // Sub-categories that just became available get their icons.
    if (ZBLUtils* icons = ZBLUtils::Instance()) icons->Init(true);
    return cachedSubCategories;
}

// A name must pass two tests: an unlock row in the current table, and a place in the list of a
// primary other than "QOTD". The player's level plays no part, so a locked sub-category is still
// valid.
bool ZBLDataParser::IsValidSubCategory(const std::string& cat) {
    if (!ZBLEcon::FindUnlockLevel(CategoryUnlockLevels(), cat)) {
        engine::Log::Error("InValid SubCategory: Unlock Econ Not Contain " + cat);
        return false;
    }
    const CategoryMap& all = getAllSubCategories();
    for (const std::string& primary : categoryNames()) {
        if (primary == "QOTD") continue;
        const std::vector<std::string>* names = ZBLSubCategoryDictionary::Find(all, primary);
        if (!names) {
            engine::Log::Error("getAllSubCategories does not contain: " + primary);
            continue;
        }
        if (Contains(*names, cat)) return true;
    }
    engine::Log::Error("InValid SubCategory: getAllSubCategories Not Contain " + cat);
    return false;
}

void ZBLDataParser::UnlockCategoryEarly(const std::string& euCat) {
    // An early unlock leaves the player level as it was, so the cached map has to be marked stale
    // explicitly.
    ForceUpdateSubCategories = true;
    if (playerPersistance) playerPersistance->UnlockCategoryEarly(euCat);
}

// Returns the stored list itself, so callers can change its entries in place.
std::vector<std::string>& ZBLDataParser::HackCategories() {
    if (!hackCategories) hackCategories = std::vector<std::string>{"", "", ""};
    return *hackCategories;
}

// ---- per-quiz values ----

int ZBLDataParser::GetQuizLength() {
    const int level = PlayerLevel();
    int length = 0;
    // The last row whose threshold is reached wins, which relies on ascending thresholds. For
    // example, rows 1 to 5 and 10 to 7 give 5 at level 9 and 7 at level 10. If no row is reached
    // the length is 0.
    for (const auto& [threshold, value] : Econ().quizLength())
        if (threshold <= level) length = value;
    return length;
}

ChestType ZBLDataParser::GetChestType() { return GetChestType(engine::Random::Shared()); }

ChestType ZBLDataParser::GetChestType(engine::Random& rng) {
    // The first three levels have fixed chests and use no random draw; other levels go on to the
    // weights.
    switch (PlayerLevel()) {
        case 1: return ChestType::Wooden;
        case 2: return ChestType::Silver;
        case 3: return ChestType::Golden;
        default: break;
    }
    const std::map<ChestType, int>& weights = Econ().chestWeights;
    const ChestType order[] = {ChestType::Wooden, ChestType::Silver, ChestType::Golden};
    long long total = 0;
    for (ChestType c : order) {
        auto it = weights.find(c);
        // Absent, zero and negative weights add nothing here and are skipped again in the draw
        // loop. Both loops must agree, or the remainder would not line up with the total.
        if (it != weights.end() && it->second > 0) total += it->second;
    }
    if (total <= 0) return ChestType::Wooden;
    // Picks by walking the weights in fixed order. With weights 5, 3 and 2 the total is 10; a draw
    // of 17 leaves 7, Wooden lowers it to 2, Silver lowers it to -1, so Silver is returned.
    long long remainder = rng.Next() % total;
    for (ChestType c : order) {
        auto it = weights.find(c);
        if (it == weights.end() || it->second <= 0) continue;
        remainder -= it->second;
        if (remainder < 0) return c;
    }
    return ChestType::Wooden;
}

const ZBLEcon::DifficultyOrders& ZBLDataParser::getQuizDifficultyOrders() {
    ZBLEcon& econ = Econ();
    // The limit itself still belongs to the early orders: with a limit of 5, level 5 uses
    // FTUX2quizDifficultyOrders and level 6 the regular ones. The reference points into the
    // economy object, so nothing is copied.
    return PlayerLevel() > econ.ftux2LevelLimit ? econ.quizDifficultyOrders : econ.FTUX2quizDifficultyOrders;
}
