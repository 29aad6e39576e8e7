/*
 * Loads the questions and word lists of the guess-the-answers title and answers lookups on them.
 * InitMonoSingleton reads the question file at once, then a routine sorts spellings and dictionary
 * words by length over several frames, sets dataLoaded and runs onDataLoaded. SetupLevel turns the
 * player's progress into a question and copies it into the round's state. FindValidAnswer and
 * IsValidWord search the lists by length, so they find little or nothing until the routine is
 * done. Words are kept in capitals, and comparisons are exact.
 */
#include "titles/answers/CVNDataParser.h"

#include <algorithm>
#include <cctype>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Unicode.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/DeviceProperties.h"
#include "titles/answers/CVNEcon.h"
#include "titles/answers/CVNGameplayState.h"
#include "ui/themes/KVResources.h"

namespace {

constexpr const char* kOnLocalize = "OnLocalize";

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Returns a view into the same characters, so the result lives no longer than the text it came
// from.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

// An empty prefix matches every text.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool Has(const std::vector<std::string>& list, const std::string& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

void AddOnce(std::vector<std::string>& list, const std::string& word) {
    if (!Has(list, word)) list.push_back(word);
}

// Split at every LF, CR and CR LF; empty lines are left out.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    // Runs one step past the end, so a last line without a line break is still taken.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n' && text[i] != '\r') continue;
        if (i > start) lines.push_back(text.substr(start, i - start));
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    return lines;
}

// Keeps empty parts, unlike Lines, because a field's position gives its meaning: two tabs in a row
// still count as an empty column. The result has at least one part, even for empty text.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != separator) continue;
        parts.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    return parts;
}

std::string Lower(std::string s) {
    // The cast matters: tolower is undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

const CVNEcon* Econ() { return App::GetGameSpecificEcon<CVNEcon>(); }

}  // namespace

void CVNDataParser::Register() {
    engine::TypeRegistry::Register<CVNDataParser>("CVNDataParser");
    NotificationCenter::RegisterHandler<CVNDataParser>(kOnLocalize, &CVNDataParser::OnLocalize);
}

void CVNDataParser::ResetStatics() {
    desiredLocale.clear();
    dataLoaded = false;
    onDataLoaded = nullptr;
}

std::string CVNDataParser::PathToGameResources() { return KVResources::gameResourcesPath(); }

std::string CVNDataParser::QuestionFilePath(const std::string& levelListLanguage) {
    // Only the part before the hyphen picks the file, so "en-us" and "en" both end in "_en".
    // Without a hyphen, substr takes the whole string.
    const std::string language = levelListLanguage.substr(0, levelListLanguage.find('-'));
    return PathToGameResources() + kQuestionsFile + "_" + language;
}

// ---- life cycle ----

void CVNDataParser::InitMonoSingleton() {
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        bus->AddObserver(this, kOnLocalize);
        // Remembers that the observer was really added, so OnDestroy removes only what was
        // registered.
        observing_ = true;
    }
    Localization* localization = Localization::instance();
    currentLevelListLanguage = localization ? localization->currentLanguage() : "en";
    // The questions come at once, so a controller starting in this scene finds them.
    LoadQuestions();
    StartRoutine(LoadRoutine());
    desiredLocale = "en-us";
}

void CVNDataParser::OnDestroy() {
    if (observing_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->RemoveObserver(this, kOnLocalize);
    observing_ = false;
}

engine::Routine CVNDataParser::LoadRoutine() {
    co_await engine::NextFrame{};
    co_await IndexRoutine();
    dataLoaded = true;
    // The callback is moved out and the field cleared before the call, so it runs once and may
    // itself set a new onDataLoaded without losing it.
    auto callback = std::move(onDataLoaded);
    onDataLoaded = nullptr;
    if (callback) callback();
}

engine::Routine CVNDataParser::IndexRoutine() {
    levelAnswersByLength.clear();
    // Spreads the work over about ten pauses: 250 questions give a step of 25. Below 10 questions
    // the step is 0, and the test further down then skips both the pause and a division by zero.
    const size_t step = standardLevelList.size() / 10;
    size_t counted = 0;
    // A copy: a language change may reload the list while this waits.
    const std::vector<CVNLevelObject> questions = standardLevelList;
    for (const CVNLevelObject& question : questions) {
        for (const CVNAnswer& answer : question.answers)
            for (const std::string& spelling : answer.acceptableAnswers)
                AddOnce(levelAnswersByLength[static_cast<int>(spelling.size())], engine::ToUpperInvariant(spelling));
        ++counted;
        if (step > 0 && counted % step == 0) co_await engine::NextFrame{};
    }
    co_await LoadWordList("CommonWords", commonWordsByLength);
    co_await LoadWordList("UncommonWords", unCommonWordsByLength);
    co_await LoadWordList("RareWords", rareWordsByLength);
}

engine::Routine CVNDataParser::LoadWordList(const char* folder, WordsByLength& into) {
    into.clear();
    const auto resources = engine::Resources::LoadAllText(PathToGameResources() + kWordListsFolder + folder);
    for (const auto& [name, text] : resources) {
        int length = 0;
        // A list's resource name is its word length, so "5" holds the five-letter words. Names
        // that aren't numbers are passed over, and the first readable list for a length wins.
        if (engine::TryParse(name, length, engine::NumberStyles::Integer, engine::Culture::Invariant()) &&
            !into.count(length))
            if (auto words = ParseWordList(text)) into.emplace(length, std::move(*words));
        co_await engine::NextFrame{};
    }
}

// Gives no value for broken JSON or a top level that isn't an array, which differs from an empty
// list. Elements that aren't strings are skipped.
std::optional<std::vector<std::string>> CVNDataParser::ParseWordList(std::string_view text) {
    bool ok = false;
    const engine::Json json = engine::ParseJson(std::string(text), &ok);
    if (!ok || !json.is_array()) return std::nullopt;
    std::vector<std::string> words;
    for (const engine::Json& element : json)
        if (element.is_string()) words.push_back(engine::ToUpperInvariant(element.get<std::string>()));
    return words;
}

// ---- the question file ----

void CVNDataParser::LoadQuestions() {
    const std::string language = currentLevelListLanguage.empty() ? std::string("en-us") : currentLevelListLanguage;
    const std::string path = QuestionFilePath(language);
    std::optional<std::string> text;
    if (engine::Resources::Exists(path)) text = engine::Resources::LoadText(path);
    // A missing file leaves an empty list. The old list is replaced either way, so pointers from
    // GetLevelObject are no longer valid after this.
    standardLevelList = text ? ParseQuestions(*text) : std::vector<CVNLevelObject>{};
}

std::string CVNDataParser::ScrubAnswer(std::string_view cell) {
    // The invariant rules: a culture that capitalises "i" otherwise would
    // make answers the A-Z keyboard cannot type.
    const std::string upper = engine::ToUpperInvariant(Trim(cell));
    std::string scrubbed;
    for (char c : upper)
        if (c == ' ' || (c >= 'A' && c <= 'Z')) scrubbed.push_back(c);
    return scrubbed;
}

// One cell may hold several spellings of the same answer: "TV, Television" gives TV and TELEVISION
// with shared points. A cell with no letters left gives no answer.
std::optional<CVNAnswer> CVNDataParser::BuildAnswer(std::string_view cell, std::string_view points) {
    CVNAnswer answer;
    if (cell.find(',') != std::string_view::npos) {
        for (std::string_view piece : Split(cell, ',')) {
            std::string scrubbed = ScrubAnswer(piece);
            // Spaces survive the scrub, so a piece is tested trimmed to drop one made of nothing
            // else.
            if (!Trim(scrubbed).empty()) answer.acceptableAnswers.push_back(std::move(scrubbed));
        }
    } else {
        std::string scrubbed = ScrubAnswer(cell);
        if (!Trim(scrubbed).empty()) answer.acceptableAnswers.push_back(std::move(scrubbed));
    }
    // Unreadable points are logged and count as 0, but the answer itself is kept.
    if (!engine::TryParse(points, answer.myPointValue, engine::NumberStyles::Integer, engine::Culture::Invariant())) {
        engine::Log::Error(std::string(kBadPointsError) + std::string(cell));
        answer.myPointValue = 0;
    }
    if (answer.acceptableAnswers.empty()) return std::nullopt;
    return answer;
}

// A line holds an id, the question, then pairs of answer cell and points, split by tabs. With "7",
// "Name a pet", "Dog", "40", "Cat, Kitty", "25" the question gets DOG for 40 and CAT or KITTY for
// 25.
std::vector<CVNLevelObject> CVNDataParser::ParseQuestions(std::string_view text) {
    std::vector<CVNLevelObject> questions;
    for (std::string_view line : Lines(text)) {
        const std::vector<std::string_view> fields = Split(line, '\t');
        if (fields.size() < 3) continue;
        CVNLevelObject question;
        question.id = std::string(fields[0]);
        question.question = std::string(fields[1]);
        // Answer cells at fields 3, 5 ... 17, each followed by its points.
        constexpr size_t kLastCell = 2 + 2 * (kMaxAnswers - 1);
        for (size_t i = 2; i <= kLastCell && i < fields.size(); i += 2) {
            // An empty cell is stepped over together with its points, and later pairs are still
            // read.
            if (Trim(fields[i]).empty()) continue;
            const std::string_view cell = Trim(fields[i]);
            // A last cell without points ends the line, but the answers built before it stay.
            if (i + 1 >= fields.size()) {
                engine::Log::Error(kNoPointsError);
                engine::Log::Error(kQuestionPrefix + question.question);
                break;
            }
            if (auto answer = BuildAnswer(cell, fields[i + 1])) question.answers.push_back(std::move(*answer));
        }
        // A question without a usable answer is left out, so progress can't land on it.
        if (!question.answers.empty()) questions.push_back(std::move(question));
    }
    return questions;
}

// ---- progress ----

int CVNDataParser::levelDataProgress() {
    Player* player = App::Player();
    return player ? player->level_progress() : 0;
}

void CVNDataParser::SetLevelDataProgress(int value) {
    if (Player* player = App::Player()) player->SetLevelProgress(value);
}

int CVNDataParser::GetLevelIndex() const {
    const int progress = levelDataProgress();
    const int count = GetMaxLevels();
    // Avoids a modulo by zero. GetLevelObject's range check then turns the empty list into a null
    // result.
    if (count == 0) return progress;
    // A negative progress still names a question of the file.
    return ((progress % count) + count) % count;
}

// Writes the index even when it returns null. The pointer leads into standardLevelList, so it must
// not be kept across a LoadQuestions.
const CVNLevelObject* CVNDataParser::GetLevelObject(int& index) const {
    index = GetLevelIndex();
    if (index < 0 || index >= GetMaxLevels()) return nullptr;
    return &standardLevelList[static_cast<size_t>(index)];
}

bool CVNDataParser::SetupLevel(CVNPhaseState& state) const {
    int index = 0;
    const CVNLevelObject* question = GetLevelObject(index);
    if (!question) return false;
    // A copy, so a reload after a language change doesn't alter the round being played.
    state.levelData = *question;
    state.levelIndex = index;
    return true;
}

// Stores the plain sum without wrapping it; GetLevelIndex wraps it when it is read.
void CVNDataParser::ModifyLevelIndex(int n) { SetLevelDataProgress(levelDataProgress() + n); }

// ---- language ----

void CVNDataParser::OnLocalize(const Notification&) {
    // The list's language may carry a region, so "en-us" counts as already loaded for "en" and the
    // file isn't read again.
    if (StartsWith(currentLevelListLanguage, MetaGameBehavior::Current().GetCurrentLanguage())) return;
    // Must be set before LoadQuestions, which picks the file from it.
    currentLevelListLanguage = GetFormattedLangaugeAndLocale();
    LoadQuestions();
}

std::string CVNDataParser::GetFormattedLangaugeAndLocale() {
    Localization* localization = Localization::instance();
    const std::string language =
        localization && !localization->currentLanguage().empty() ? localization->currentLanguage() : "en";
    const std::string device = DeviceProperties::LocaleFromDevice();
    // Split gives at least two parts once a hyphen is present, so index 1 exists.
    const std::string region =
        device.find('-') == std::string::npos ? std::string("US") : std::string(Split(device, '-')[1]);
    std::string locale = Lower(language + "-" + region);
    std::string member = locale;
    std::replace(member.begin(), member.end(), '-', '_');
    // Only en-us passes as it is; the rest is logged and mapped by language. Language "fr" on a
    // device set to "fr-CA" makes "fr-ca" and ends as "fr-fr", while "en-gb" ends as "en-us".
    if (member != "en_us") {
        engine::Log::Error(locale + " Not A Supported Language/Locale!");
        locale = StartsWith(locale, "de")   ? "de-de"
                 : StartsWith(locale, "fr") ? "fr-fr"
                 : StartsWith(locale, "es") ? "es-419"
                                            : "en-us";
    }
    desiredLocale = locale;
    return locale;
}

// ---- suggestions and checks ----

bool CVNDataParser::FindValidAnswer(const std::string& currentInput, const std::string& exemptWord,
                                    const CVNLevelObject& question, const std::vector<const CVNAnswer*>& foundAnswers,
                                    std::string& returnWord, int minLength) const {
    // Cleared first, so a false result leaves the word empty.
    returnWord.clear();
    const std::vector<std::string> correct = question.AllSpellings();
    std::vector<std::string> ignored;
    for (const CVNAnswer* found : foundAnswers)
        if (found)
            for (const std::string& spelling : found->acceptableAnswers) AddOnce(ignored, spelling);
    if (!exemptWord.empty()) AddOnce(ignored, exemptWord);

    const CVNEcon* econ = Econ();
    const int threshold = econ ? econ->suggestCorrectAnswerThreshold : 0;
    // Once enough letters are typed, an answer of the question comes before any dictionary word:
    // with a threshold of 4, "PIZZ" brings up PIZZA unless it was already found. A threshold of 0,
    // or no econ, turns this step off.
    if (threshold > 0 && static_cast<int>(currentInput.size()) >= threshold) {
        for (const std::string& spelling : correct)
            if (StartsWith(spelling, currentInput) && !Has(ignored, spelling)) {
                returnWord = spelling;
                return true;
            }
    }
    // The easy mode searches the spellings of the level file before the common words and leaves
    // out found answers. The other mode takes the common words first.
    if (econ && econ->usesEasySuggestion) {
        return FindValidAnswerFromDictionary(levelAnswersByLength, currentInput, correct, ignored, returnWord,
                                             minLength) ||
               FindValidAnswerFromDictionary(commonWordsByLength, currentInput, correct, ignored, returnWord,
                                             minLength);
    }
    return FindValidAnswerFromDictionary(commonWordsByLength, currentInput, {}, {}, returnWord, minLength) ||
           FindValidAnswerFromDictionary(levelAnswersByLength, currentInput, correct, {}, returnWord, minLength);
}

// Looks for a longer word that begins with the input. The map is ordered by length, so shorter
// completions win, and within one length a correct answer goes before the list's own words.
bool CVNDataParser::FindValidAnswerFromDictionary(const WordsByLength& dictionaryToCheck,
                                                  const std::string& currentInput,
                                                  const std::vector<std::string>& correctAnswers,
                                                  const std::vector<std::string>& ignoredWords,
                                                  std::string& returnWord, int minLength) {
    returnWord.clear();
    // Needed before rbegin is read below, which is undefined on an empty map.
    if (dictionaryToCheck.empty()) return false;
    const int inputLength = static_cast<int>(currentInput.size());
    // Keeps suggestions for short input short: 3 letters with a minimum of 3 give a bound of 7, so
    // lengths 4 to 6 are searched. One letter with a minimum of 1 leaves only length 2.
    const int bound = inputLength > 3 ? dictionaryToCheck.rbegin()->first : 2 * std::max(inputLength, minLength) + 1;
    for (const auto& [length, words] : dictionaryToCheck) {
        if (length < 2 || length >= bound) continue;
        if (length <= inputLength || (minLength > 0 && length < minLength)) continue;
        for (const std::string& spelling : correctAnswers)
            if (static_cast<int>(spelling.size()) == length && StartsWith(spelling, currentInput) &&
                !Has(ignoredWords, spelling)) {
                returnWord = spelling;
                return true;
            }
        for (const std::string& word : words)
            if (StartsWith(word, currentInput) && !Has(ignoredWords, word)) {
                returnWord = word;
                return true;
            }
    }
    return false;
}

// The word must come in capitals, as the lists are stored that way and Has compares exactly. Its
// length picks the list to search, starting with the common words.
bool CVNDataParser::IsValidWord(const std::string& word) const {
    if (Trim(word).empty()) return false;
    const int length = static_cast<int>(word.size());
    auto common = commonWordsByLength.find(length);
    if (common == commonWordsByLength.end()) return false;
    if (Has(common->second, word)) return true;
    auto uncommon = unCommonWordsByLength.find(length);
    if (uncommon == unCommonWordsByLength.end()) return false;
    if (Has(uncommon->second, word)) return true;
    auto rare = rareWordsByLength.find(length);
    return rare != rareWordsByLength.end() && Has(rare->second, word);
}
