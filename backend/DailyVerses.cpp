/*
 * Parses the verse lists, picks verses by day number and converts between dates and day numbers.
 * Load must succeed before Answer has verses to give; until then each date carries an empty list.
 * Answer turns the asked date into a day number, steps through a window of days ending there and
 * turns each day back into text. Day numbers make crossing a month or year plain addition.
 */
#include "backend/DailyVerses.h"

#include <cctype>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// 2024-01-01 as days since 1970-01-01.
constexpr long long kFirstDay = 19723;
// Limit for each verse text, counted in bytes rather than characters.
constexpr size_t kMaxText = 2000;

// Days since 1970-01-01 of a proleptic Gregorian date.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last. 2024-01-01 gives y = 2023, era 5, yoe 23, doy 306 and doe 8706, and 5 *
    // 146097 + 8706 - 719468 = 19723.
    y -= m <= 2;
    // Rounds down for negative years too, which keeps yoe within 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Accepts 1 to 128 letters, digits, '_', '-' and '.', so a name can hold no path separator. Two
// dots in a row are refused anywhere, even in "a..png".
bool PlainFileName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return name.find("..") == std::string::npos;
}

}  // namespace

// Load demands a list for each of these names and Answer accepts no others; the error text in
// Answer repeats them and must be kept in step.
const std::vector<std::string>& DailyVerseBook::Languages() {
    static const std::vector<std::string> names{"en_us", "es_la", "pt_br"};
    return names;
}

// Writes day only on success. Digits are tested one by one, so signs and spaces are refused, as is
// the year 0000.
bool DailyVerseBook::DayNumber(std::string_view date, long long& day) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (date[i] < '0' || date[i] > '9') return false;
    auto number = [&](size_t at, size_t n) {
        int v = 0;
        for (size_t i = at; i < at + n; ++i) v = v * 10 + (date[i] - '0');
        return v;
    };
    const int y = number(0, 4), m = number(5, 2), d = number(8, 2);
    if (y < 1 || m < 1 || m > 12 || d < 1) return false;
    static constexpr int kMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2024 and 2000 are leap years, 1900 is not; 2024-02-29 therefore passes with a limit of 28 +
    // 1.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > kMonth[m - 1] + (m == 2 && leap ? 1 : 0)) return false;
    day = DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
    return true;
}

std::string DailyVerseBook::DateText(long long day) {
    // The inverse of DaysFromCivil.
    day += 719468;
    // For 19723 the shifted day is 739191, which gives era 5, doe 8706, yoe 23, doy 306 and mp 10.
    // That is day 1 of month 1, and the final (m <= 2) moves the year from 2023 to 2024.
    const long long era = (day >= 0 ? day : day - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(day - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const long long y = static_cast<long long>(yoe) + era * 400 + (m <= 2);
    char text[16];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02u", y, m, d);
    return text;
}

bool DailyVerseBook::Load(std::string_view json, std::string& error) {
    const Json file = Json::parse(json, nullptr, false);
    if (file.is_discarded() || !file.is_object()) {
        error = "the verses file must be a JSON object";
        return false;
    }
    // Filled apart from verses_ and moved in only after every language has passed, so a bad entry
    // cannot leave a half-loaded book.
    std::map<std::string, std::vector<Verse>, std::less<>> loaded;
    for (const std::string& lang : Languages()) {
        auto list = file.find(lang);
        if (list == file.end() || !list->is_array() || list->empty()) {
            error = "\"" + lang + "\" needs a non-empty list of verses";
            return false;
        }
        std::vector<Verse>& verses = loaded[lang];
        for (const Json& entry : *list) {
            auto text = [&](const char* key, std::string& out) {
                // An entry that is no object yields end() and so fails the same way as a missing
                // key.
                auto it = entry.is_object() ? entry.find(key) : entry.end();
                if (it == entry.end() || !it->is_string() || it->get_ref<const std::string&>().empty() ||
                    it->get_ref<const std::string&>().size() > kMaxText)
                    return false;
                out = it->get<std::string>();
                return true;
            };
            Verse verse;
            if (!text("t", verse.reference) || !text("q", verse.text) || !text("i", verse.picture) ||
                !PlainFileName(verse.picture)) {
                error = "a verse of \"" + lang + "\" needs the texts \"t\", \"q\" and a plain picture name \"i\"";
                return false;
            }
            verses.push_back(std::move(verse));
        }
    }
    verses_ = std::move(loaded);
    return true;
}

Reply DailyVerseBook::Answer(std::string_view date, std::string_view lang) const {
    long long day = 0;
    if (!DayNumber(date, day)) return ErrorReply(400, "the date must be a calendar date yyyy-MM-dd");
    bool known = false;
    for (const std::string& name : Languages()) known = known || name == lang;
    if (!known) return ErrorReply(400, "\"lang\" must be one of en_us, es_la, pt_br");
    Json quotes = Json::object();
    // The map's transparent comparator lets a string_view be looked up without building a string.
    auto verses = verses_.find(lang);
    for (long long d = day - (kDays - 1); d <= day; ++d) {
        Json list = Json::array();
        if (verses != verses_.end() && !verses->second.empty()) {
            const long long count = static_cast<long long>(verses->second.size());
            // In C++ the remainder of a negative number is negative, so count is added and the
            // remainder taken again. With 5 verses, the day before kFirstDay gives -1, then 4, the
            // last verse.
            const Verse& v = verses->second[static_cast<size_t>((((d - kFirstDay) % count) + count) % count)];
            list.push_back(Json{{"t", v.reference}, {"q", v.text}, {"i", v.picture}});
        }
        // ordered_json keeps insertion order, so the loop's direction decides the order of dates
        // in the reply.
        quotes[DateText(d)] = std::move(list);
    }
    return Reply{200, Json{{"success", true}, {"quotes", std::move(quotes)}}.dump()};
}

}  // namespace backend
