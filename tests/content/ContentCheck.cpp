/*
 * Holds the content files of a title against named rules and collects each breach as a finding
 * with file, line, rule and detail, so that one run shows many faults at once. Files are read as
 * raw bytes for encoding and line ends, and through the game's own parsers to see what the game
 * would keep. The quiz checks share state: QuestionTree and QuestionFile record names, ids and
 * counts, which the unlock, icon, picture, expert and manifest checks then read, so the trees must
 * come first. The answers title likewise needs its question files read before its word lists and
 * manifest, while each phrase file is judged alone. Which names and limits apply to a quiz depends
 * on the running title, a global that TitleFolder changes.
 */
#include "tests/content/ContentCheck.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/ApplicationConfig.h"
#include "core/app/Kavelin.h"
#include "core/app/TitleTemplates.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"
#include "trivia/progression/MissionDefinition.h"
#include "trivia/progression/ZBLExpertEcon.h"
#include "trivia/progression/ZBLIconConfig.h"
#include "trivia/quiz/QuestionData.h"
#include "trivia/quiz/TextResource.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLSubCategoryData.h"
#include "ui/audio/KVAudioDefinition.h"
#include "ui/themes/KVResources.h"
#include "engine/base/Log.h"
#include "engine/text/Unicode.h"
#include "titles/answers/CVNDataParser.h"
#include "titles/phrase/OMBDataParser.h"
#include "titles/editions/BKVDataParser.h"
#include "titles/editions/HVSDataParser.h"

namespace content_check {

namespace {

// The UTF-8 form of U+FEFF. Files are tested with rfind(kBom, 0) == 0, which looks at position 0
// alone.
constexpr const char* kBom = "\xEF\xBB\xBF";

// Works byte by byte, so in the default C locale just A to Z change, and "É" and "é" stay
// different. The cast to unsigned char is needed because std::tolower is undefined for negative
// values, which the bytes of accented letters are where char is signed.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The file's bytes as stored (the text loader drops a byte order mark).
std::string RawText(const std::string& resourcePath) {
    auto file = engine::Resources::FindFile(resourcePath, engine::Resources::textExtensions());
    // A missing file and an empty one both come back as empty text, so callers that treat empty as
    // "does not load" cover both.
    if (!file) return {};
    // Binary mode keeps each CR. In text mode some platforms turn CR LF into LF, and the line-end
    // rule would find nothing.
    std::ifstream in(*file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads just the eight signature bytes, so a picture damaged further on still passes. A file that
// cannot be opened or is shorter than eight bytes fails on gcount.
bool StartsWithPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char head[8] = {};
    in.read(head, sizeof head);
    return in.gcount() == 8 && std::string(head, 8) == std::string("\x89PNG\r\n\x1a\n", 8);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Tells whether a field begins or ends with an ASCII blank; an empty field has none, and blanks
// inside do not count.
bool HasOuterBlanks(const std::string& s) { return !s.empty() && (IsBlank(s.front()) || IsBlank(s.back())); }

// True when the whole text is one integer, with blanks around it allowed. The blanks are cut first
// because from_chars accepts none. It then has to reach the end of the text, so "12x" fails, as do
// "", "+5" and a number too large for int, while "-5" passes. After a failure out may already hold
// a value, 12 for "12x", so callers must go by the result.
bool IsWholeNumber(std::string_view s, int& out) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// The text split at LF, with each line's number (1-based).
std::vector<std::string> Lines(const std::string& text) {
    // Index + 1 is the line number, because empty lines in the middle are kept. A last LF opens no
    // further line: "a\nb\n" and "a\nb" both give two lines. A CR stays at the end of its line for
    // the callers to find or cut.
    std::vector<std::string> lines;
    std::string current;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(std::move(current));
            // A moved-from string has no stated content, so it is emptied before it takes the next
            // line.
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) lines.push_back(std::move(current));
    return lines;
}

// First line (1-based) holding a CR, or 0.
int FirstCrLine(const std::vector<std::string>& lines) {
    // Stops at the first CR, so a file with CR LF throughout costs one finding and not one per
    // line.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find('\r') != std::string::npos) return static_cast<int>(i) + 1;
    return 0;
}

}  // namespace

// Gives "file:line: rule" and adds ": detail" when there is one, for example
// "Levels/android/en/General/Animals:2: " followed by the rule and ": 7 fields".
std::string Finding::ToString() const {
    std::ostringstream out;
    out << file << ":" << line << ": " << rule;
    if (!detail.empty()) out << ": " << detail;
    return out.str();
}

ContentCheck::ContentCheck() = default;
ContentCheck::~ContentCheck() = default;

bool ContentCheck::RunningEdition() { return App::Game() == Kavelin::GameNames::Halvesta; }

bool ContentCheck::RunningSports() { return App::Game() == Kavelin::GameNames::Brockvale; }

// The categories whose files are held to question counts, unlock rows and icons. The question of
// the day is left out, since it has a rule of its own in QuestionTree.
const std::vector<std::string>& ContentCheck::QuizPrimaries() {
    static const std::vector<std::string> names{"General", "Entertainment", "Sports"};
    static const std::vector<std::string> edition{"General", "HalvestaQs"};
    static const std::vector<std::string> sports{"Baseball", "Basketball", "Football", "Soccer"};
    return RunningSports() ? sports : RunningEdition() ? edition : names;
}

// The categories to read from disk, a wider set than QuizPrimaries: it also names folders whose
// ids are recorded but which need no unlock row. The two editions take theirs from their own
// parsers, so the check follows the game.
const std::vector<std::string>& ContentCheck::ListedPrimaries() {
    static const std::vector<std::string> names{"General", "Entertainment", "Sports", "QOTD", "SpecialCategories"};
    if (RunningSports()) return BKVDataParser::PrimaryNames();
    return RunningEdition() ? HVSDataParser::PrimaryNames() : names;
}

std::string ContentCheck::LevelsRoot() { return ZBLDataParser::PathToGameResources() + "Levels/"; }

void ContentCheck::Add(std::string file, int line, std::string ruleName, std::string detail) {
    findings_.push_back({std::move(file), line, std::move(ruleName), std::move(detail)});
}

// Looks for a finding whose path ends in fileSuffix and whose line and rule are equal; the detail
// plays no part. The size test has to come first, as the subtraction after it would wrap around
// for a path shorter than the suffix. The match does not stop at a folder, so "Animals" also fits
// a path ending in "FarmAnimals".
bool ContentCheck::Has(const std::string& fileSuffix, int line, const std::string& ruleName) const {
    for (const Finding& f : findings_) {
        const bool suffix = f.file.size() >= fileSuffix.size() &&
                            f.file.compare(f.file.size() - fileSuffix.size(), fileSuffix.size(), fileSuffix) == 0;
        if (suffix && f.line == line && f.rule == ruleName) return true;
    }
    return false;
}

// One finding per line in the order they were added; empty when there are none.
std::string ContentCheck::Report() const {
    std::string out;
    for (const Finding& f : findings_) out += f.ToString() + "\n";
    return out;
}

// Counts the bytes that do not have the form 10xxxxxx, which is one per encoded character: "é" is
// C3 A9, and just C3 counts. The text need not be valid. An accent stored as a separate combining
// character counts as one more.
int ContentCheck::CharCount(const std::string& text) {
    int n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Decodes each character in turn. The first byte tells how many continuation bytes follow and
// gives the upper bits, and each continuation byte adds six more: for C3 A9, 0x03 shifted by 6 and
// joined with 0x29 gives 0xE9.
bool ContentCheck::IsValidUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        unsigned int cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The last byte wanted is at i + extra, so this stops before reading past the end. A lone
        // C3 has i = 0 and extra = 1 in a text of size 1 and fails here.
        if (i + extra >= text.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The smallest value that needs 1, 2 or 3 continuation bytes, indexed by that number. A
        // smaller value was written longer than needed, which UTF-8 forbids: C0 AF decodes to
        // 0x2F, below 0x80. The check after it also refuses values above 0x10FFFF and surrogates,
        // such as ED A0 80, which decodes to 0xD800.
        static const unsigned int minimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// ---- question files ----

void ContentCheck::QuestionFile(const std::string& language, const std::string& primary, const std::string& name) {
    // This path is the key for the recorded ids, spreads and totals, and it is what the manifest's
    // first column must hold. One object should read a file once: its list of ids is started
    // afresh, but the map of ids over all files is not, so a second reading would report each id
    // as a repeat.
    const std::string relative = language + "/" + primary + "/" + name;
    const std::string file = "Levels/android/" + relative;
    auto resource = TextResource::Load(LevelsRoot() + "android/" + relative);
    // Leaves before any ids are recorded, so a manifest that lists this file reports it as not
    // read as well.
    if (!resource) {
        Add(file, 0, rule::kLoader, "the file does not load");
        return;
    }
    const std::string raw = RawText(LevelsRoot() + "android/" + relative);
    const std::vector<std::string> rawLines = Lines(raw);
    if (raw.rfind(kBom, 0) == 0) Add(file, 1, rule::kEncoding, "the file starts with a byte order mark");
    // The whole text is tested first, and the lines just to find the first bad one. An LF cannot
    // be part of a longer character, so text that is invalid as a whole has at least one invalid
    // line.
    if (!IsValidUtf8(raw)) {
        for (size_t i = 0; i < rawLines.size(); ++i)
            if (!IsValidUtf8(rawLines[i])) {
                Add(file, static_cast<int>(i) + 1, rule::kEncoding, "not valid UTF-8");
                break;
            }
    }
    if (int cr = FirstCrLine(rawLines)) Add(file, cr, rule::kLineEnds, "CR found");
    const std::vector<std::string> lines = Lines(resource->text);

    auto& ids = fileIds_[relative];
    ids.clear();
    // Counts the rows the game's parser should accept, to be compared with what it did accept
    // after the loop.
    int loaderLines = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        std::string line = lines[i];
        while (!line.empty() && line.back() == '\r') line.pop_back();
        // Empty rows are passed over in silence, and a single character is reported but not split.
        // The CRs were cut before this, so a row of CR LF alone counts as empty.
        if (line.size() <= 1) {
            if (!line.empty()) Add(file, lineNo, rule::kFields, "a one-character line");
            continue;
        }
        const std::vector<std::string> fields = QuestionData::SplitFields(line);
        // Counted before the stricter test below, because the parser's limit is kMinimumFields
        // while the rule wants 8 or 9. Counting after it would make a row the parser takes look
        // like a mismatch.
        if (fields.size() >= QuestionData::kMinimumFields) ++loaderLines;
        // Skipping the row is needed as well as reporting it, since the rest of the loop reads
        // fields 0 to 7 without asking for the size.
        if (fields.size() != 8 && fields.size() != 9) {
            Add(file, lineNo, rule::kFields, std::to_string(fields.size()) + " fields");
            continue;
        }
        const std::string& id = fields[0];
        if (fields[1] != name) Add(file, lineNo, rule::kColumnName, "\"" + fields[1] + "\" in a file named \"" + name + "\"");
        // Exactly one digit from 0 to 3: "01", " 1" and an empty field all fail. The size is
        // tested first so that an empty field is never indexed.
        if (fields[2].size() != 1 || fields[2][0] < '0' || fields[2][0] > '3')
            Add(file, lineNo, rule::kDifficulty, "\"" + fields[2] + "\"");
        for (size_t f = 0; f < fields.size(); ++f)
            if (HasOuterBlanks(fields[f])) Add(file, lineNo, rule::kBlanks, "field " + std::to_string(f));
        if (CharCount(fields[3]) > kMaxQuestionChars)
            Add(file, lineNo, rule::kQuestionLength, std::to_string(CharCount(fields[3])) + " characters");
        // The four answers are fields 4 to 7; an optional ninth field is not among them. Repeats
        // are found by exact comparison, so "Dog" and "dog" count as two answers.
        std::set<std::string> answers;
        for (size_t f = 4; f <= 7; ++f) {
            const std::string& a = fields[f];
            if (a.empty()) Add(file, lineNo, rule::kAnswers, "answer field " + std::to_string(f) + " is empty");
            else if (!answers.insert(a).second) Add(file, lineNo, rule::kAnswers, "\"" + a + "\" repeated");
            if (a == "!") Add(file, lineNo, rule::kTimeOut, "answer field " + std::to_string(f));
            if (CharCount(a) > kMaxAnswerChars)
                Add(file, lineNo, rule::kAnswerLength, "\"" + a + "\" has " + std::to_string(CharCount(a)));
        }
        // An empty id is neither recorded nor compared, so two rows without id are not also
        // reported as repeats of each other.
        if (id.empty()) {
            Add(file, lineNo, rule::kUniqueIds, "empty id");
            continue;
        }
        if (id.rfind("URLVID", 0) == 0) Add(file, lineNo, rule::kNoVideo, id);
        // Ids are unique over all files this object reads, in all languages. emplace keeps the
        // first place it saw, so the finding sits on the later row and names the earlier one.
        auto [it, fresh] = ids_.emplace(id, IdPlace{file, lineNo, name});
        if (!fresh) Add(file, lineNo, rule::kUniqueIds, id + " also at " + it->second.file + ":" + std::to_string(it->second.line));
        // A repeated id is recorded too, because the manifest is compared with the rows position
        // by position and a gap would shift the ones after it.
        ids.emplace_back(id, lineNo);
    }

    ZBLSubCategoryData bank(*resource, name);
    // The game's own parser reads the same text. A different count means that it dropped or added
    // rows which the loop above judged otherwise.
    if (bank.QuestionCount() != static_cast<size_t>(loaderLines))
        Add(file, 0, rule::kLoader,
            std::to_string(bank.QuestionCount()) + " questions parsed of " + std::to_string(loaderLines) + " lines");
    // Counts are taken from the parsed bank, not from the rows. Difficulties outside 0 to 3 have
    // no place in the spread but still count in the total.
    auto& spread = spread_[relative];
    spread = {};
    for (const auto& [difficulty, list] : bank.questionData)
        if (difficulty >= 0 && difficulty <= 3) spread[static_cast<size_t>(difficulty)] += static_cast<int>(list.size());
    totals_[relative] = static_cast<int>(bank.QuestionCount());
}

// Reads the question files found for a language and then judges their counts. It also fills the
// list of names per category that the unlock, shipped, icon and expert checks look up; the list is
// cleared first, so names from an earlier call do not linger.
void ContentCheck::QuestionTree(const std::string& language) {
    const ZBLDataParser::CategoryMap map = RunningEdition() || RunningSports()
                                               ? ZBLDataParser::LoadCategoryInfo(language, ListedPrimaries())
                                               : ZBLDataParser::LoadCategoryInfo(language);
    auto& listed = listed_[language];
    listed.clear();
    for (const auto& [primary, names] : map) {
        listed[primary] = names;
        for (const std::string& name : names) QuestionFile(language, primary, name);
    }
    const std::string base = "Levels/android/" + language;
    if (listed.count("SpecialCategories")) Add(base + "/SpecialCategories", 0, rule::kShipped, "special categories come from the server");
    for (const std::string& primary : QuizPrimaries()) {
        auto it = listed.find(primary);
        // An absent category gives no finding here; ShippedSubCategories, RunEdition and RunSports
        // ask for the files that must exist.
        if (it == listed.end()) continue;
        for (const std::string& name : it->second) {
            const std::string relative = language + "/" + primary + "/" + name;
            // A file that did not load has no entry yet, so these lookups give zeros and the file
            // also fails the counts.
            const auto& s = spread_[relative];
            const int total = totals_[relative];
            if (language == "en" && RunningSports()) {
                // The four minimums add up to 25 + 5 + 5 + 5 = 40, so a spread that meets them has
                // the total as well.
                if (total < 40 || s[0] < 25 || s[1] < 5 || s[2] < 5 || s[3] < 5)
                    Add("Levels/android/" + relative, 0, rule::kSportsCounts,
                        std::to_string(total) + " questions, by difficulty " + std::to_string(s[0]) + "/" +
                            std::to_string(s[1]) + "/" + std::to_string(s[2]) + "/" + std::to_string(s[3]));
            } else if (language == "en") {
                // With 1 question at each harder level, a spread of 20/1/1/1 meets each minimum
                // and yet fails, as its 23 questions miss the total of 25. With 2 the minimums
                // already make 26.
                const int harder = RunningEdition() ? 2 : 1;
                if (total < 25 || s[0] < 20 || s[1] < harder || s[2] < harder || s[3] < harder)
                    Add("Levels/android/" + relative, 0, RunningEdition() ? rule::kEditionCounts : rule::kCounts,
                        std::to_string(total) + " questions, by difficulty " + std::to_string(s[0]) + "/" +
                            std::to_string(s[1]) + "/" + std::to_string(s[2]) + "/" + std::to_string(s[3]));
            } else if (s[0] < 10) {
                // Languages other than English need 10 questions at difficulty 0, and nothing is
                // asked of the harder ones.
                Add("Levels/android/" + relative, 0, rule::kSpanishCounts, std::to_string(s[0]) + " at difficulty 0");
            }
        }
    }
    auto qotd = listed.find("QOTD");
    if (language == "en") {
        const bool has = qotd != listed.end() &&
                         std::find(qotd->second.begin(), qotd->second.end(), "QOTD_AllQuestions") != qotd->second.end();
        // The count is exact, so 31 entries are as wrong as 29. A missing file counts as 0.
        const int total = has ? totals_["en/QOTD/QOTD_AllQuestions"] : 0;
        if (total != 30) Add(base + "/QOTD/QOTD_AllQuestions", 0, rule::kQotd, std::to_string(total) + " entries");
    } else if (qotd != listed.end()) {
        Add(base + "/QOTD", 0, rule::kQotd, "the question of the day is off in " + language);
    }
}

// ---- unlock tables ----

void ContentCheck::UnlockTable(const std::string& language, const std::string& locale) {
    // Checks a table of "name TAB level" rows on its own, then against the loader, then against
    // the names listed for the language. QuestionTree must have run for that language; with no
    // names listed, the last part has nothing to compare.
    const std::string file = "Levels/android/CategoryEcons/" + locale;
    auto resource = TextResource::Load(LevelsRoot() + "android/CategoryEcons/" + locale);
    if (!resource) {
        Add(file, 0, rule::kUnlockFile, "missing");
        return;
    }
    const std::vector<std::string> lines = Lines(resource->text);
    const std::string raw = RawText(LevelsRoot() + "android/CategoryEcons/" + locale);
    if (raw.rfind(kBom, 0) == 0) Add(file, 1, rule::kEncoding, "the file starts with a byte order mark");
    if (!IsValidUtf8(raw)) Add(file, 0, rule::kEncoding, "not valid UTF-8");
    if (int cr = FirstCrLine(Lines(raw))) Add(file, cr, rule::kLineEnds, "CR found");
    std::set<std::string> names;
    int rows = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        const std::string& line = lines[i];
        if (line.size() <= 1) continue;
        const auto tab = line.find('\t');
        int level = 0;
        // The tests run from left to right, so substr is reached just when a tab was found. "Food"
        // has no tab, a row that starts with a tab has no name, and "Animals\tzero" has no number.
        if (tab == std::string::npos || tab == 0 || !IsWholeNumber(std::string_view(line).substr(tab + 1), level)) {
            Add(file, lineNo, rule::kUnlockFile, "\"" + line + "\"");
            continue;
        }
        ++rows;
        if (!names.insert(line.substr(0, tab)).second) Add(file, lineNo, rule::kUnlockFile, line.substr(0, tab) + " repeated");
    }
    auto table = ZBLDataParser::LoadCategoryEcon(locale);
    const size_t loaded = table ? table->categoryUnlockLevels.size() : 0;
    // Compared with the distinct names, not the rows: a repeated name was already reported above.
    // A difference here means that the loader kept other rows than this loop did.
    if (loaded != names.size()) Add(file, 0, rule::kLoader, std::to_string(loaded) + " rows loaded of " + std::to_string(rows));
    const auto& listed = listed_[language];
    for (const std::string& primary : QuizPrimaries()) {
        auto it = listed.find(primary);
        if (it == listed.end()) continue;
        for (const std::string& name : it->second)
            if (!table || !ZBLEcon::FindUnlockLevel(table->categoryUnlockLevels, name))
                Add(file, 0, rule::kUnlockTable,
                    name + " (Levels/android/" + language + "/" + primary + "/" + name + ") has no row");
    }
}

void ContentCheck::BuiltInTable() {
    ZBLDataParser::Econ();  // sets up the built-in table
    const ZBLEcon::UnlockTable& builtIn = ZBLEcon::DefaultCategoryUnlockLevels;
    const std::string file = "Levels/android/CategoryEcons/en-us";
    auto resource = TextResource::Load(LevelsRoot() + "android/CategoryEcons/en-us");
    auto table = ZBLDataParser::LoadCategoryEcon("en-us");
    if (!resource || !table) {
        Add(file, 0, rule::kBuiltIn, "missing");
        return;
    }
    std::vector<int> lineOfRow;
    const std::vector<std::string> lines = Lines(resource->text);
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].size() > 1) lineOfRow.push_back(static_cast<int>(i) + 1);
    const auto& rows = table->categoryUnlockLevels;
    // Runs to the end of the longer table, and each row must equal the built-in row at the same
    // place, in name and level. Order therefore counts, and one row inserted near the top makes
    // the rows after it differ too.
    for (size_t i = 0; i < std::max(rows.size(), builtIn.size()); ++i) {
        const int lineNo = i < lineOfRow.size() ? lineOfRow[i] : 0;
        if (i >= rows.size()) {
            Add(file, lineNo, rule::kBuiltIn, "row " + std::to_string(i + 1) + " missing: " + builtIn[i].first);
        } else if (i >= builtIn.size()) {
            Add(file, lineNo, rule::kBuiltIn, rows[i].first + " is not in the built-in table");
        } else if (rows[i] != builtIn[i]) {
            Add(file, lineNo, rule::kBuiltIn,
                rows[i].first + " " + std::to_string(rows[i].second) + " where the built-in table has " +
                    builtIn[i].first + " " + std::to_string(builtIn[i].second));
        }
    }
}

// Asks that each built-in sub-category unlocking at level 20 or below has an English file. It goes
// by the names QuestionTree("en") recorded, so without that call all of them would be reported.
void ContentCheck::ShippedSubCategories() {
    // Called for its effect: it sets up the built-in table read below.
    ZBLDataParser::Econ();
    const auto& listed = listed_["en"];
    for (const auto& [name, level] : ZBLEcon::DefaultCategoryUnlockLevels) {
        if (level > 20) continue;
        bool found = false;
        for (const std::string& primary : QuizPrimaries()) {
            auto it = listed.find(primary);
            if (it != listed.end() && std::find(it->second.begin(), it->second.end(), name) != it->second.end())
                found = true;
        }
        if (!found) Add("Levels/android/en", 0, rule::kShipped, name + " (unlocks at " + std::to_string(level) + ")");
    }
}

// ---- icons and pictures ----

const ZBLIconConfig* ContentCheck::IconConfig() {
    // A flag marks the attempt rather than the pointer being tested, so a config that fails to
    // load is tried once and its problems are reported once. Callers must be ready for null.
    if (!iconsLoaded_) {
        iconsLoaded_ = true;
        std::vector<std::string> problems;
        icons_ = ZBLIconConfig::Load(ZBLIconConfig::DefaultPath(), &problems);
        for (const std::string& p : problems) Add("config/ZBLIconConfig", 0, rule::kIconRecord, p);
    }
    return icons_.get();
}

// Turns a translated name into the name of the icon that lists it, without regard to ASCII case.
// The first icon that matches wins. A name no icon lists, or any name when the config is missing,
// comes back unchanged.
std::string ContentCheck::EnglishIconName(const std::string& subCategory) {
    if (const ZBLIconConfig* config = IconConfig()) {
        const std::string wanted = Lower(subCategory);
        for (const auto& icon : config->icons)
            for (const std::string& t : icon.translations)
                if (Lower(t) == wanted) return icon.name;
    }
    return subCategory;
}

void ContentCheck::Icons() {
    const std::string file = "config/ZBLIconConfig";
    const ZBLIconConfig* config = IconConfig();
    if (!config) return;
    std::set<std::string> seen;
    for (size_t i = 0; i < config->icons.size(); ++i) {
        const auto& icon = config->icons[i];
        const std::string at = "icons[" + std::to_string(i) + "] " + icon.name;
        // Names are compared in lower case because the lookups ignore case, so "Animals" and
        // "ANIMALS" could not be told apart.
        if (!seen.insert(Lower(icon.name)).second) Add(file, 0, rule::kIconRecord, at + ": name repeated");
        if (icon.sprite.empty() || !engine::Resources::FindFile(icon.sprite, {".png"}))
            Add(file, 0, rule::kIconRecord, at + ": picture \"" + icon.sprite + "\" missing");
    }
    // A name is covered when it is an icon's own name or one of its translations, in any case of
    // letters.
    auto named = [&](const std::string& name) {
        const std::string wanted = Lower(name);
        for (const auto& icon : config->icons) {
            if (Lower(icon.name) == wanted) return true;
            for (const std::string& t : icon.translations)
                if (Lower(t) == wanted) return true;
        }
        return false;
    };
    std::vector<std::string> fallbacks = QuizPrimaries();
    fallbacks.push_back("QOTD");
    for (const std::string& primary : fallbacks) {
        // The fallback for a whole category must match an icon name letter by letter, stricter
        // than the lookup above.
        const bool exact = std::any_of(config->icons.begin(), config->icons.end(),
                                       [&](const auto& icon) { return icon.name == primary; });
        if (!exact) Add(file, 0, rule::kIcons, "primary fallback " + primary);
    }
    // Covers each language read so far, so the trees have to be read before this.
    for (const auto& [language, listed] : listed_) {
        for (const std::string& primary : QuizPrimaries()) {
            auto it = listed.find(primary);
            if (it == listed.end()) continue;
            for (const std::string& name : it->second) {
                const std::string where = "Levels/android/" + language + "/" + primary + "/" + name;
                if (!named(name)) Add(file, 0, rule::kIcons, name + " (" + where + ")");
                if (language == "en") continue;
                // A name in another language must be listed exactly once over all icons. With 0 it
                // leads to no icon, and with 2 the choice would hang on the order of the entries,
                // since EnglishIconName takes the first.
                int owners = 0;
                for (const auto& icon : config->icons)
                    owners += static_cast<int>(std::count_if(icon.translations.begin(), icon.translations.end(),
                                                             [&](const std::string& t) { return Lower(t) == Lower(name); }));
                if (owners != 1)
                    Add(file, 0, rule::kTranslations, name + " is a translation of " + std::to_string(owners) + " entries");
            }
        }
    }
}

// Goes through the recorded ids and finds a picture for each one that starts with FTUXPIC. A
// missing picture is reported at the row of the question, not at the picture's path, because that
// is where the id was found.
void ContentCheck::Pictures() {
    for (const auto& [id, place] : ids_) {
        if (id.rfind("FTUXPIC", 0) != 0) continue;
        // Picture folders go by the icon's name, so a question in another language uses the same
        // folder as the English one.
        std::string folder = EnglishIconName(place.subCategory);
        // The sports edition's folders drop the "QS" of the icon name.
        if (RunningSports() && folder.size() > 2 && folder.compare(folder.size() - 2, 2, "QS") == 0)
            folder.resize(folder.size() - 2);
        const std::string path = ZBLDataParser::PathToGameResources() + "UI/GameplayImages/" + folder + "/" + id;
        auto found = engine::Resources::FindFile(path, {".png", ".jpg"});
        // The signature decides, not the extension: a file found as .jpg passes just if its bytes
        // are those of a PNG.
        if (!found || !StartsWithPng(*found)) Add(place.file, place.line, rule::kPicture, path);
    }
}

// ---- catalogues ----

void ContentCheck::Experts() {
    const std::string file = "config/ZBLExpertEcon";
    std::vector<std::string> problems;
    auto econ = ZBLExpertEcon::Load(ZBLExpertEcon::DefaultPath(), &problems);
    for (const std::string& p : problems) Add(file, 0, rule::kCatalogue, p);
    if (!econ) return;

    // The sub-categories an expert may be good at, from the English list QuestionTree filled. If
    // the list is empty, each proficiency is reported.
    std::set<std::string> shipped;
    for (const std::string& primary : QuizPrimaries()) {
        auto it = listed_["en"].find(primary);
        if (it != listed_["en"].end()) shipped.insert(it->second.begin(), it->second.end());
    }
    std::set<std::string> names;
    // The pointers lead into the rows of econ, which must stay unchanged while they are used. The
    // loops below therefore take rows and experts by reference; the address of a copy would be
    // dead after its turn.
    std::map<ZBLExpertRarites, std::vector<const ZBLExpert*>> byRarity;
    for (const auto& row : econ->econs) {
        if (row.upgradeOnlyEcon) Add(file, 0, rule::kCatalogue, row.Category + ": upgradeOnlyEcon is set in the catalogue");
        for (const auto& expert : row.experts) {
            const std::string at = row.Category + "/" + expert.expertName;
            // Expert names are unique over the whole catalogue, not just within a row, because the
            // default experts are looked up by name alone.
            if (expert.expertName.empty() || !names.insert(expert.expertName).second)
                Add(file, 0, rule::kCatalogue, at + ": name empty or repeated");
            byRarity[expert.rarity].push_back(&expert);
            if (expert.myProfs.empty()) Add(file, 0, rule::kCatalogue, at + ": no proficiency");
            int sumDefault = 0, sumMax = 0;
            for (const auto& prof : expert.myProfs) {
                if (!shipped.count(prof.subCat))
                    Add(file, 0, rule::kCatalogue, at + ": " + prof.subCat + " is not a shipped sub-category");
                // Stars must satisfy 1 <= default <= maximum, and an expert in the catalogue
                // starts with current equal to default.
                if (prof.defaultPotential < 1 || prof.defaultPotential > prof.maxPotential ||
                    prof.currentPotential != prof.defaultPotential)
                    Add(file, 0, rule::kCatalogue, at + ": " + prof.subCat + " stars out of order");
                sumDefault += prof.defaultPotential;
                sumMax += prof.maxPotential;
            }
            // The stored totals must be the sums over the proficiencies: defaults of 1 and 2 need
            // a total default of 3.
            if (expert.totalDefault != sumDefault || expert.totalPotential != sumMax)
                Add(file, 0, rule::kCatalogue, at + ": totals differ from the proficiencies");
            if (expert.mySprite.empty() || !engine::Resources::FindFile(expert.mySprite, {".png"}))
                Add(file, 0, rule::kCatalogue, at + ": portrait \"" + expert.mySprite + "\" missing");
        }
    }
    for (const std::string& name : econ->defaultUnlockedExperts)
        if (!names.count(name)) Add(file, 0, rule::kCatalogue, "default expert " + name + " is not in the catalogue");
    // A rarity that can be drawn needs at least one expert to give. The lookup with [] adds an
    // empty list for a rarity that has none, which is why the next loop skips empty lists.
    for (const auto& [rarity, weight] : ZBLExpertEcon::getCardRarityProbabilities())
        if (weight > 0 && byRarity[rarity].empty())
            Add(file, 0, rule::kCatalogue, std::string("no expert of rarity ") + ZBLExpertEcon::RarityName(rarity));
    for (const auto& [rarity, experts] : byRarity) {
        if (experts.empty()) continue;
        const auto card = std::find_if(econ->expertLevelUpEcon.begin(), econ->expertLevelUpEcon.end(),
                                       [&](const ExpertCardEcon& c) { return c.rarity == rarity; });
        const std::string rarityName = ZBLExpertEcon::RarityName(rarity);
        if (card == econ->expertLevelUpEcon.end()) {
            Add(file, 0, rule::kCatalogue, "no upgrade steps for rarity " + rarityName);
            continue;
        }
        // Starts at 0, so the first step must lead to level 1 or higher, and each later one to a
        // higher level than the step before. Steps may cost no coins but need at least one card.
        int previous = 0;
        for (const auto& req : card->myReqs) {
            if (req.targetLevel <= previous || req.cardsNeeded < 1 || req.coinsNeeded < 0)
                Add(file, 0, rule::kCatalogue,
                    rarityName + " step to " + std::to_string(req.targetLevel) + " is not ascending or costs nothing");
            previous = req.targetLevel;
        }
        // previous now holds the last target level. It must be within reach of each expert of the
        // rarity: steps up to 4 are reported for an expert whose total potential is 3.
        for (const ZBLExpert* expert : experts)
            if (previous > expert->totalPotential)
                Add(file, 0, rule::kCatalogue,
                    rarityName + " steps lead to " + std::to_string(previous) + ", above " + expert->expertName +
                        "'s maximum " + std::to_string(expert->totalPotential));
    }
}

// Besides checking each mission, it counts how many can be handed out at all, since at least two
// are wanted and they may not all be of the kind LEVEL_IN_CATEGORY.
void ContentCheck::Missions() {
    const std::string file = "config/ZBLMissions";
    std::vector<std::string> problems;
    const std::vector<MissionDefinition> missions = MissionDefinition::LoadList(MissionDefinition::DefaultPath(), &problems);
    for (const std::string& p : problems) Add(file, 0, rule::kMissions, p);
    int candidates = 0, categoryOnly = 0;
    for (size_t i = 0; i < missions.size(); ++i) {
        const MissionDefinition& m = missions[i];
        const std::string at = "missions[" + std::to_string(i) + "]";
        if (m.goal < 1) Add(file, 0, rule::kMissions, at + ": goal " + std::to_string(m.goal));
        if (m.gemReward < 0 || m.coinsReward < 0) Add(file, 0, rule::kMissions, at + ": negative reward");
        if (m.goalType == GoalType::EARN_USER_PORTRAIT) continue;  // nothing can complete it yet
        ++candidates;
        if (m.goalType == GoalType::LEVEL_IN_CATEGORY) ++categoryOnly;
    }
    if (candidates < 2) Add(file, 0, rule::kMissions, std::to_string(candidates) + " candidates");
    // The test for candidates > 0 keeps an empty list from matching as 0 == 0; that case is
    // already reported above.
    if (candidates > 0 && categoryOnly == candidates) Add(file, 0, rule::kMissions, "every candidate is LEVEL_IN_CATEGORY");
}

void ContentCheck::Sounds(bool quizClips) {
    // The two arms of the choice make a temporary string, so title is a copy that the reference
    // keeps alive. It is empty when no config is set.
    const std::string& title = App::config ? App::config->appConfig->gamePathName : std::string();
    const std::string file = title + "_AudioDefinition";
    auto definition = KVAudioDefinition::Load(ZBLDataParser::PathToGameResources() + file);
    if (!definition) {
        Add(file, 0, rule::kSounds, "the definition does not load");
        return;
    }
    static const std::vector<const char*> kQuizClips{
        "Show Answer Option", "Counting Down", "Time Up",  "ZBLQuestionCorrect",    "ZBLQuestionIncorrect",
        "RollingCategory",    "ZBLCategorySelected",       "ZBLChestOpen",          "ZBLQuizCompleteCollect", "OpenGift"};
    // Titles without quiz questions skip this list but still need the general clips and the button
    // sound below.
    for (const char* id : quizClips ? kQuizClips : std::vector<const char*>{}) {
        const auto it = std::find_if(definition->gameSpecificClips.begin(), definition->gameSpecificClips.end(),
                                     [&](const ClipObjects& c) { return c.id == id; });
        // The id alone is not enough: it needs a first clip that is set. The size is tested before
        // front(), which is undefined on an empty list.
        if (it == definition->gameSpecificClips.end() || it->clips.empty() || !it->clips.front())
            Add(file, 0, rule::kSounds, id);
    }
    for (KVAudioDefinition::GeneralClip clip : {KVAudioDefinition::GeneralClip::LevelComplete,
                                                 KVAudioDefinition::GeneralClip::ChapterComplete,
                                                 KVAudioDefinition::GeneralClip::CoinDeposit}) {
        // The value of the enum is the index into the list, so a list that is too short counts as
        // a missing sound.
        const size_t i = static_cast<size_t>(clip);
        if (i >= definition->generalClips.size() || !definition->generalClips[i])
            Add(file, 0, rule::kSounds, std::string(KVAudioDefinition::GeneralClipName(clip)));
    }
    const size_t button = static_cast<size_t>(KVAudioDefinition::ButtonClip::Default);
    if (button >= definition->buttonClips.size() || !definition->buttonClips[button])
        Add(file, 0, rule::kSounds, "default button sound");
}

// ---- manifest ----

void ContentCheck::Manifest() {
    // The manifest's first column is relative to Levels/android/, matching the keys QuestionFile
    // uses.
    CheckManifest(LevelsRoot() + "manifest", "Levels/manifest", "Levels/android/", fileIds_);
}

// Holds the ids of each file against the manifest, which may just grow at its end: the listed ids
// must be the first ids of the file, in the same order. Files in the manifest that were not read,
// and files read that are not in the manifest, are reported too. fileIds must have been filled by
// the question checks before.
void ContentCheck::CheckManifest(const std::string& manifestPath, const std::string& file,
                                 const std::string& filePrefix, const FileIds& fileIds) {
    auto text = engine::Resources::LoadText(manifestPath);
    if (!text) {
        Add(file, 0, rule::kManifest, "missing");
        return;
    }
    struct Listed {
        std::string id;
        int line;
    };
    // Groups the rows by file and keeps their order within a file, so the rows of two files may be
    // mixed.
    std::map<std::string, std::vector<Listed>> manifest;
    const std::vector<std::string> lines = Lines(*text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        const std::string& line = lines[i];
        if (line.empty() || line[0] == '#') continue;
        const auto tab = line.find('\t');
        if (tab == std::string::npos) {
            Add(file, lineNo, rule::kManifest, "not \"file TAB id\"");
            continue;
        }
        // The id is all that follows the first tab, so a blank at its end belongs to it and would
        // make it differ.
        manifest[line.substr(0, tab)].push_back({line.substr(tab + 1), lineNo});
    }
    for (const auto& [relative, listed] : manifest) {
        const std::string questionFile = filePrefix + relative;
        auto it = fileIds.find(relative);
        if (it == fileIds.end()) {
            Add(file, listed.front().line, rule::kManifest, relative + " is listed but was not read");
            continue;
        }
        const auto& ids = it->second;
        bool intact = true;
        for (size_t k = 0; k < listed.size(); ++k) {
            if (k < ids.size() && ids[k].first == listed[k].id) continue;
            const auto elsewhere = std::find_if(ids.begin(), ids.end(), [&](const auto& p) { return p.first == listed[k].id; });
            const int line = k < ids.size() ? ids[k].second : (ids.empty() ? 0 : ids.back().second + 1);
            const std::string what = elsewhere == ids.end() ? " was removed"
                                                            : " moved to line " + std::to_string(elsewhere->second);
            Add(questionFile, line, rule::kManifest, "listed id " + listed[k].id + what);
            intact = false;
            // One finding per file is enough, since a single removed id shifts all those after it.
            break;
        }
        if (!intact) continue;
        // Reached just when all listed ids are in place; what follows them is new. With 3 listed
        // and 4 in the file, the fourth id is reported on its own line.
        for (size_t k = listed.size(); k < ids.size(); ++k)
            Add(questionFile, ids[k].second, rule::kManifest, ids[k].first + " is not in the manifest yet: append it");
    }
    for (const auto& [relative, ids] : fileIds)
        if (!manifest.count(relative)) Add(filePrefix + relative, 0, rule::kManifest, "the file is not in the manifest");
}

// ---- everything ----

// ---- title folders ----

std::vector<std::string> ContentCheck::TitleFolders() {
    std::vector<std::string> titles;
    std::error_code ec;
    // With an error code in place of an exception, a missing game folder gives an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(engine::Resources::contentRoot()) / "game", ec))
        if (entry.is_directory()) titles.push_back(entry.path().filename().string());
    // Directory order is not fixed, so sorting keeps runs and comparisons the same.
    std::sort(titles.begin(), titles.end());
    return titles;
}

bool ContentCheck::HasQuestions(const std::string& title) {
    std::error_code ec;
    return std::filesystem::is_directory(
        std::filesystem::path(engine::Resources::contentRoot()) / "game" / title / "Levels" / "android", ec);
}

bool ContentCheck::HasAnswerQuestions(const std::string& title) {
    return engine::Resources::Exists("game/" + title + "/Levels/Standard/CVNQuestions_en");
}

void ContentCheck::TitleFolder(const std::string& title) {
    const std::string folder = "game/" + title + "/";
    // A title the game does not know is reported, and the remaining checks still run on its
    // folder.
    const auto game = Kavelin::FromName(title);
    const auto playable = PlayableTitles();
    if (!game || std::find(playable.begin(), playable.end(), *game) == playable.end())
        Add(folder, 0, rule::kTitleFolder, title);

    for (const char* record : {"ApplicationConfig", "AdjustConfig", "GameConfig", "StoreConfig", "EconConfig",
                               "DLCConfig", "EffectsConfig", "SweepstakesConfig"}) {
        const std::string path = folder + "config/" + record;
        const auto text = engine::Resources::LoadText(path);
        // The arguments turn exceptions off for broken text. A missing file and broken JSON both
        // end as a value that is no object, and text tells the two apart in the detail.
        const engine::Json json = text ? engine::Json::parse(*text, nullptr, false) : engine::Json();
        if (!json.is_object()) Add(path, 0, rule::kRecords, text ? "not a JSON object" : "missing");
    }
    const auto configs = AppConfigs::LoadForTitle(title);
    if (configs->appConfig->gamePathName != title)
        Add(folder + "config/ApplicationConfig", 0, rule::kPathName,
            "gamePathName is \"" + configs->appConfig->gamePathName + "\"");
    if (configs->appConfig->gameName.empty())
        Add(folder + "config/ApplicationConfig", 0, rule::kPathName, "no gameName");
    // The loaders below read the running title's folder.
    App::config = configs;
    // Without this, Sounds could look in the folder remembered for the title checked before.
    // App::config is not set back, so the title remains the running one after the call.
    KVResources::ClearCachedGameResourcesPath();
    // The quiz clips are asked for just where the title has a question tree.
    Sounds(HasQuestions(title));

    // Every JSON record below the folder, as stored.
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::path(engine::Resources::contentRoot()) / "game" / title;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The path keeps its extension here, unlike in the record findings above, and
        // generic_string gives forward slashes on each platform, so expected paths can be written
        // one way.
        const std::string file = folder + std::filesystem::relative(entry.path(), root).generic_string();
        if (raw.rfind(kBom, 0) == 0) Add(file, 1, rule::kEncoding, "the file starts with a byte order mark");
        if (!IsValidUtf8(raw)) Add(file, 0, rule::kEncoding, "not valid UTF-8");
        if (int cr = FirstCrLine(Lines(raw))) Add(file, cr, rule::kLineEnds, "CR found");
    }
}

// The trees of all three languages are read first, because what follows works on the names and ids
// they record.
void ContentCheck::RunEdition() {
    QuestionTree("en");
    QuestionTree("es");
    QuestionTree("pt");
    UnlockTable("en", "en-us");
    UnlockTable("es", "es-419");
    UnlockTable("pt", "pt-br");
    const auto& en = listed_["en"];
    for (const auto& [primary, name] : {std::pair<std::string, std::string>{"General", "FTUXQs"},
                                        {"HalvestaQs", "HalvestaQs"},
                                        {"QOTD", "QOTD_AllQuestions"}}) {
        // A file that must exist is looked up in the recorded list and not on disk, so this
        // depends on the English tree having been read above.
        const auto it = en.find(primary);
        if (it == en.end() || std::find(it->second.begin(), it->second.end(), name) == it->second.end())
            Add("Levels/android/en/" + primary + "/" + name, 0, rule::kEditionFiles, "missing");
    }
    Icons();
    Pictures();
    Sounds();
    Manifest();
}

// Reads the English tree alone, then asks for the one sub-category each sport must have and for
// the question of the day.
void ContentCheck::RunSports() {
    QuestionTree("en");
    UnlockTable("en", "en-us");
    const auto& en = listed_["en"];
    for (const auto& [primary, name] : {std::pair<std::string, std::string>{"Football", "FootballQS"},
                                        {"Basketball", "BasketballQS"},
                                        {"Baseball", "BaseballQS"},
                                        {"Soccer", "SoccerQS"},
                                        {"QOTD", "QOTD_AllQuestions"}}) {
        const auto it = en.find(primary);
        if (it == en.end() || std::find(it->second.begin(), it->second.end(), name) == it->second.end())
            Add("Levels/android/en/" + primary + "/" + name, 0, rule::kSportsFiles, "missing");
    }
    Icons();
    Pictures();
    Sounds();
    Manifest();
}

// Picks the set of checks for the running title; an edition has its own and skips the built-in
// table, experts and missions.
void ContentCheck::RunAll() {
    if (RunningEdition()) {
        RunEdition();
        return;
    }
    if (RunningSports()) {
        RunSports();
        return;
    }
    // Reading both trees before anything else matters: Manifest would otherwise report the files
    // of the unread language, and Icons would pass over its names.
    QuestionTree("en");
    QuestionTree("es");
    UnlockTable("en", "en-us");
    UnlockTable("es", "es-419");
    BuiltInTable();
    ShippedSubCategories();
    Icons();
    Pictures();
    Experts();
    Missions();
    Sounds();
    Manifest();
}

// ---- the guess-the-answers title ----

const std::vector<std::string>& ContentCheck::AnswersLanguages() {
    static const std::vector<std::string> languages{"en", "es", "fr", "de"};
    return languages;
}

// Wants 45 English questions and 15 in each other language. The question files go first, because
// the word lists are compared with the English spellings and the manifest with the ids they leave
// behind.
void ContentCheck::AnswersTitle(const std::string& title) {
    for (const std::string& language : AnswersLanguages())
        AnswersQuestionFile(title, language, language == "en" ? 45 : 15);
    AnswersWordLists(title);
    AnswersManifest(title);
}

void ContentCheck::AnswersQuestionFile(const std::string& title, const std::string& language, int expectedCount) {
    const std::string relative = std::string("Standard/CVNQuestions_") + language;
    const std::string file = "Levels/" + relative;
    const std::string path = "game/" + title + "/" + file;
    const std::string raw = RawText(path);
    if (raw.empty()) {
        Add(file, 0, rule::kAnswerLines, "the file does not load");
        return;
    }
    if (raw.rfind(kBom, 0) == 0) Add(file, 1, rule::kEncoding, "the file starts with a byte order mark");
    if (!IsValidUtf8(raw)) Add(file, 0, rule::kEncoding, "not valid UTF-8");
    const std::vector<std::string> lines = Lines(raw);
    if (int cr = FirstCrLine(lines)) Add(file, cr, rule::kLineEnds, "CR found");

    auto& ids = answerIds_[relative];
    ids.clear();
    // Made anew for each file, so here an id may come back in another language, unlike in the quiz
    // files.
    std::map<std::string, int> seen;
    int kept = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        std::string line = lines[i];
        while (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        // The parser on this line alone: what it keeps is what the game shows.
        engine::LogCapture log;
        const std::vector<CVNLevelObject> parsed = CVNDataParser::ParseQuestions(line);
        // Anything but exactly one question means that the row is lost in the game. Such a row
        // adds no id, so the manifest check sees it as missing too.
        if (parsed.size() != 1) {
            Add(file, lineNo, rule::kAnswerLines, "the line is dropped");
            continue;
        }
        // The parser can keep a row and still log an error about part of it, so the log is looked
        // at even when a question came back.
        if (log.Count(engine::LogLevel::Error) > 0)
            Add(file, lineNo, rule::kAnswerLines, "the parser logs: " + log.Entries().front().message);
        ++kept;
        const CVNLevelObject& question = parsed.front();
        ids.emplace_back(question.id, lineNo);
        if (auto [it, added] = seen.emplace(question.id, lineNo); !added)
            Add(file, lineNo, rule::kAnswerIds, question.id + " is also on line " + std::to_string(it->second));

        // Splits the row again by hand to see cells the parser may have left out. Empty fields are
        // kept, so positions stay true.
        const std::vector<std::string> fields = [&] {
            std::vector<std::string> out;
            std::string current;
            for (char c : line) {
                if (c == '\t') {
                    out.push_back(std::move(current));
                    current.clear();
                } else {
                    current.push_back(c);
                }
            }
            out.push_back(std::move(current));
            return out;
        }();
        // After id and prompt come pairs of spellings and points. 12 fields give (12 - 1) / 2 = 5
        // cells. 7 fields, with points missing at the end, give 3 cells, and the odd number of
        // fields is reported in any case.
        const size_t cells = fields.size() > 2 ? (fields.size() - 1) / 2 : 0;
        if (cells != question.answers.size() || fields.size() % 2 != 0)
            Add(file, lineNo, rule::kRankedAnswers,
                std::to_string(question.answers.size()) + " answers kept of " + std::to_string(cells) + " cells");
        int sum = 0;
        bool ranked = true;
        for (size_t a = 0; a < question.answers.size(); ++a) {
            sum += question.answers[a].myPointValue;
            // Just a rise breaks the rank, so two answers may have equal points.
            if (a > 0 && question.answers[a].myPointValue > question.answers[a - 1].myPointValue) ranked = false;
        }
        if (question.answers.size() < 5 || question.answers.size() > 8 || sum != 100 || !ranked)
            Add(file, lineNo, rule::kRankedAnswers,
                std::to_string(question.answers.size()) + " answers, " + std::to_string(sum) + " points" +
                    (ranked ? "" : ", not ranked"));

        // Spellings stand at the even positions from 2 on, with their points in between.
        for (size_t f = 2; f < fields.size(); f += 2) {
            std::string cell = fields[f];
            size_t start = 0;
            // The bound includes the end of the cell, so an empty cell, or the end of "Dog,",
            // gives one empty piece that is then reported and not passed over.
            while (start <= cell.size()) {
                size_t comma = cell.find(',', start);
                if (comma == std::string::npos) comma = cell.size();
                const std::string piece = cell.substr(start, comma - start);
                const std::string scrubbed = CVNDataParser::ScrubAnswer(piece);
                // Scrubbing may change nothing but the case of the letters; otherwise the spelling
                // in the file is not the one the game compares. English spellings that pass are
                // kept for AnswersWordLists.
                if (scrubbed != engine::ToUpperInvariant(piece) || scrubbed.empty() ||
                    CharCount(piece) > kMaxSpellingChars)
                    Add(file, lineNo, rule::kSpellings, "\"" + piece + "\" is kept as \"" + scrubbed + "\"");
                else if (language == "en")
                    englishSpellings_.insert(scrubbed);
                start = comma + 1;
            }
        }
    }
    if (kept < expectedCount)
        Add(file, 0, rule::kAnswerCounts, std::to_string(kept) + " questions, " + std::to_string(expectedCount) + " wanted");
}

// Checks that each folder has a list for each length in its range, that a list holds words of the
// length in its name, and that the English spellings are among the common words. The spellings
// come from AnswersQuestionFile; without it the last part has nothing to look for.
void ContentCheck::AnswersWordLists(const std::string& title) {
    struct Folder {
        const char* name;
        int shortest;
        int longest;
    };
    std::map<int, std::set<std::string>> common;
    for (const Folder& folder : {Folder{"CommonWords", 3, 10}, Folder{"UncommonWords", 3, 8}, Folder{"RareWords", 3, 8}}) {
        const std::string path = "game/" + title + "/" + CVNDataParser::kWordListsFolder + folder.name;
        const auto resources = engine::Resources::LoadAllText(path);
        std::set<int> lengths;
        for (const auto& [name, text] : resources) {
            const std::string file = std::string("Levels/WordLists/") + folder.name + "/" + name;
            int length = 0;
            // The file's name is the length of its words: "5" holds words of 5 letters.
            if (!IsWholeNumber(name, length)) {
                Add(file, 0, rule::kWordLists, "the name is no length");
                continue;
            }
            const auto words = CVNDataParser::ParseWordList(text);
            if (!words || words->empty()) {
                Add(file, 0, rule::kWordLists, "no JSON array of words");
                continue;
            }
            // Noted after the list has parsed, so an unreadable file in the range is also reported
            // as missing below.
            lengths.insert(length);
            for (const std::string& word : *words) {
                bool letters = !word.empty();
                for (char c : word) letters = letters && ((c >= 'A' && c <= 'Z') || c == ' ');
                // A blank is allowed and counts toward the length, so a word pair fits the list of
                // its full length.
                if (!letters || static_cast<int>(word.size()) != length)
                    Add(file, 0, rule::kWordLists, "\"" + word + "\"");
                if (std::string(folder.name) == "CommonWords") common[length].insert(word);
            }
        }
        for (int n = folder.shortest; n <= folder.longest; ++n)
            if (!lengths.count(n))
                Add(std::string("Levels/WordLists/") + folder.name + "/" + std::to_string(n), 0, rule::kWordLists,
                    "missing");
    }
    for (const std::string& spelling : englishSpellings_) {
        const int length = static_cast<int>(spelling.size());
        // There are common lists for 3 to 10 letters alone, so shorter and longer spellings are
        // not looked up.
        if (length >= 3 && length <= 10 && !common[length].count(spelling))
            Add("Levels/WordLists/CommonWords/" + std::to_string(length), 0, rule::kCommonSpellings, spelling);
    }
}

void ContentCheck::AnswersManifest(const std::string& title) {
    CheckManifest("game/" + title + "/Levels/manifest", "Levels/manifest", "Levels/", answerIds_);
}

}  // namespace content_check

// ---- the phrase title ----

namespace content_check {

namespace {

// Keeps empty fields and gives at least one: "a\t\tb" has three fields and an empty line has one.
std::vector<std::string> TabFields(const std::string& line) {
    std::vector<std::string> out;
    std::string current;
    for (char c : line) {
        if (c == '\t') {
            out.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    out.push_back(std::move(current));
    return out;
}

// Rows the answer board needs: words are never split, and a gap between two
// words of a row takes a slot.
int BoardRows(const std::vector<std::u32string>& words) {
    // Fills rows from the left. At 10 slots a row, A FRIEND takes 8 and IN would need 8 + 1 + 2 =
    // 11, so it opens a row; IN NEED IS fits with exactly 10. A FRIEND, INDEED and TODAY follow, 5
    // rows in all.
    int rows = 0;
    int count = 0;
    for (const std::u32string& word : words) {
        const int length = static_cast<int>(word.size());
        // The gap is counted just between words, so a word that opens a row costs its own length.
        // A word longer than a row would still be given one, which is why the caller tests the
        // words first.
        if (count == 0 || count + 1 + length > kPhraseSlotsPerRow) {
            ++rows;
            count = length;
        } else {
            count += 1 + length;
        }
    }
    return rows;
}

}  // namespace

const std::vector<std::string>& ContentCheck::PhraseLanguages() {
    static const std::vector<std::string> languages{"en", "es", "de", "fr"};
    return languages;
}

bool ContentCheck::HasPhraseLevels(const std::string& title) {
    return engine::Resources::Exists("game/" + title + "/" + OMBDataParser::kStandardLevelsFile + "_en");
}

// Wants 60 English phrases, 20 in each other language and 30 for the question of the day. That
// last file is held to the English accent rule but has no tutorial phrases.
void ContentCheck::PhraseTitle(const std::string& title) {
    for (const std::string& language : PhraseLanguages())
        PhraseLevelFile(title, std::string("OMBLevels_") + language, language == "en", language == "en" ? 60 : 20,
                        language == "en");
    PhraseLevelFile(title, "OMBLevelsQOTD", true, 30, false);
}

void ContentCheck::PhraseLevelFile(const std::string& title, const std::string& name, bool english,
                                   int expectedCount, bool tutorials) {
    const std::string file = "Levels/Standard/" + name;
    const std::string raw = RawText("game/" + title + "/" + file);
    if (raw.empty()) {
        Add(file, 0, rule::kPhraseLines, "the file does not load");
        return;
    }
    if (raw.rfind(kBom, 0) == 0) Add(file, 1, rule::kEncoding, "the file starts with a byte order mark");
    if (!IsValidUtf8(raw)) Add(file, 0, rule::kEncoding, "not valid UTF-8");
    const std::vector<std::string> lines = Lines(raw);
    if (int cr = FirstCrLine(lines)) Add(file, cr, rule::kLineEnds, "CR found");
    // The CR is cut before comparing, so a file with CR LF is reported for its line ends and not
    // for its header too.
    std::string header = lines.empty() ? std::string() : lines.front();
    while (!header.empty() && header.back() == '\r') header.pop_back();
    if (header != "id\tlevel\tclue\tphrase") Add(file, 1, rule::kPhraseHeader, "\"" + header + "\"");

    std::map<std::string, int> seen;
    int kept = 0;
    // The first line is taken as the header whether it is right or not, so in a file without one
    // the first phrase is not checked as a phrase.
    for (size_t i = 1; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        std::string line = lines[i];
        while (!line.empty() && line.back() == '\r') line.pop_back();
        // An empty line is not skipped here as it is in the question files: it has one field and
        // is reported below.
        const std::vector<std::string> fields = TabFields(line);
        // The parser on a header and this line: what it keeps is what the game plays.
        engine::LogCapture log;
        // The parser passes over the first line, so a made-up header stands before the row to keep
        // it from being taken for one.
        const auto parsed = OMBDataParser::ParseRawText("header\n" + line);
        if (fields.size() != 4 || !parsed || parsed->size() != 1) {
            Add(file, lineNo, rule::kPhraseLines, std::to_string(fields.size()) + " fields");
            continue;
        }
        ++kept;
        const OMBLevelObject& level = parsed->front();
        // An empty id is reported even the first time. Ids are compared within this file alone.
        if (auto [it, added] = seen.emplace(level.id, lineNo); !added || level.id.empty())
            Add(file, lineNo, rule::kPhraseIds, "\"" + level.id + "\" is also on line " + std::to_string(it->second));

        // One element per character, so that sizes are board slots: "café" takes 4, although it
        // has 5 bytes.
        const std::u32string phrase = engine::Utf8ToUtf32(level.phrase);
        bool charsOk = !phrase.empty() && phrase.front() != U' ' && phrase.back() != U' ' &&
                       phrase.find(U"  ") == std::u32string::npos;
        bool accented = false;
        for (char32_t c : engine::Utf8ToUtf32(level.phrase + level.clue)) {
            // Just capitals and digits count as plain, so this relies on the parser giving phrase
            // and clue in capitals; a small letter would be taken for an accented one.
            const bool plain = (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
            if (!plain && engine::IsLetter(c)) accented = true;
        }
        for (char32_t c : phrase)
            if (!(engine::IsLetter(c) || engine::IsDigit(c) || c == U' ' || c == U'\'' || c == U'-')) charsOk = false;
        if (!charsOk) Add(file, lineNo, rule::kPhraseChars, "\"" + fields[3] + "\"");
        if (english && accented) Add(file, lineNo, rule::kPhraseAccents, "\"" + line + "\"");

        std::vector<std::u32string> words;
        // Cuts the phrase at its blanks. The test end > start drops the empty piece between two
        // blanks, which was already reported, and the last step puts start past the size and ends
        // the loop.
        for (size_t start = 0; start <= phrase.size();) {
            size_t end = phrase.find(U' ', start);
            if (end == std::u32string::npos) end = phrase.size();
            if (end > start) words.push_back(phrase.substr(start, end - start));
            start = end + 1;
        }
        bool wordsFit = true;
        for (const std::u32string& word : words)
            if (static_cast<int>(word.size()) > kPhraseSlotsPerRow) {
                wordsFit = false;
                Add(file, lineNo, rule::kPhraseBoard,
                    "\"" + engine::Utf32ToUtf8(word) + "\" has " + std::to_string(word.size()) + " slots");
            }
        // Rows are counted just when each word fits a row, as the count means nothing for a word
        // that no row can hold.
        if (wordsFit && BoardRows(words) > kPhraseMaxRows)
            Add(file, lineNo, rule::kPhraseBoard, std::to_string(BoardRows(words)) + " rows");

        // kept already includes this row, so the rule covers the first two rows that parse. A
        // dropped row does not use up one of the two places.
        if (tutorials && kept <= 2) {
            std::set<char32_t> letters;
            int slots = 0;
            for (char32_t c : phrase) {
                if (c == U' ') continue;
                ++slots;
                // Apostrophes, hyphens and digits fill a slot but are no letters: DON'T has 5
                // slots and 4 different letters.
                if (engine::IsLetter(c)) letters.insert(c);
            }
            if (slots > kTutorialMaxSlots || static_cast<int>(letters.size()) > kTutorialMaxLetters)
                Add(file, lineNo, rule::kTutorialPhrases,
                    std::to_string(slots) + " slots, " + std::to_string(letters.size()) + " letters");
        }
    }
    if (kept < expectedCount)
        Add(file, 0, rule::kPhraseCounts, std::to_string(kept) + " phrases, " + std::to_string(expectedCount) + " wanted");
}

}  // namespace content_check
