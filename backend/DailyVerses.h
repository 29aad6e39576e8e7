#pragma once
// The verse of the day (GET /api/qotds/{yyyy-MM-dd}?lang=...): one verse list
// per language, loaded once at start from the verses file; the verse of a date
// is entry (days since 2024-01-01) modulo the list's length. Verses are public:
// no player record is read.
//
// Read-only after loading, so answers need no lock.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "backend/Service.h"

namespace backend {

class DailyVerseBook {
public:
    struct Verse {
        std::string reference;  // "t"
        std::string text;       // "q"
        std::string picture;    // "i"
    };

    // The languages a request may name.
    static const std::vector<std::string>& Languages();
    // How many dates one answer carries: the asked one and the six before it.
    static constexpr int kDays = 7;

    // {"en_us": [{"t", "q", "i"}, ...], "es_la": [...], "pt_br": [...]}: every
    // language present with at least one verse of three non-empty texts, and a
    // picture that is a plain file name. False, with the reason, otherwise;
    // the book is then left as it was.
    bool Load(std::string_view json, std::string& error);

    // 200 {"success": true, "quotes": {date: [verse], ...}}, oldest date
    // first; 400 for a date that is no calendar yyyy-MM-dd or another lang.
    Reply Answer(std::string_view date, std::string_view lang) const;

    // The days since 1970-01-01 of a calendar "yyyy-MM-dd"; false when it is none.
    static bool DayNumber(std::string_view date, long long& day);
    static std::string DateText(long long day);

private:
    std::map<std::string, std::vector<Verse>, std::less<>> verses_;
};

}  // namespace backend
