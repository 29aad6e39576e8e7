// The category econ file format, apart from the loader so it can be checked
// (and fuzzed) on its own.
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "trivia/quiz/QuestionData.h"
#include "trivia/quiz/ZBLDataParser.h"

// Turns tab-separated text into a category econ: one line per category, a name and a whole unlock
// level, kept in the order read. Bad and repeated lines are logged with their line number and
// skipped, so one mistake costs only its own line. The result is null when the text is empty or
// leaves no usable line, so a returned econ holds at least one level.
std::shared_ptr<ZBLEcon::ZBLCategoryEcon> ZBLDataParser::ParseCategoryEcon(std::string_view text,
                                                                           const std::string& locale,
                                                                           const std::string& source) {
    if (text.empty()) return nullptr;
    auto econ = std::make_shared<ZBLEcon::ZBLCategoryEcon>();
    econ->locale = locale;
    std::set<std::string, std::less<>> listed;
    int lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++lineNumber;
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Drops blank lines, and a lone carriage return, without a warning; they still count in
        // lineNumber.
        if (line.size() <= 1) continue;
        const std::vector<std::string> fields = QuestionData::SplitFields(line);
        int level = 0;
        if (fields.size() < 2 ||
            !engine::TryParse(fields[1], level, engine::NumberStyles::Integer, engine::Culture::Invariant())) {
            engine::Log::Warning("ZBLDataParser: skipped line " + std::to_string(lineNumber) + " of " + source +
                                 ": a category econ line is a name, a TAB and a whole level");
            continue;
        }
        // The first entry of a name wins. The level is parsed before this, so a bad line does not
        // reserve its name against a later good one.
        if (!listed.insert(fields[0]).second) {
            engine::Log::Warning("ZBLDataParser: skipped line " + std::to_string(lineNumber) + " of " + source +
                                 ": \"" + fields[0] + "\" is listed before");
            continue;
        }
        econ->categoryUnlockLevels.emplace_back(fields[0], level);
    }
    if (econ->categoryUnlockLevels.empty()) return nullptr;
    return econ;
}
