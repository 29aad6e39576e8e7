// The verse of the day: the shipped verses file, the seven dates of an answer
// and their verses, the refused dates and languages, and the route over HTTP
// with its injected fault.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "HbTestPaths.h"
#include "backend/DailyVerses.h"
#include "backend/Service.h"
#include "engine/base/Log.h"
#include "tests/support/BackendProcess.h"

namespace {

using Json = nlohmann::ordered_json;
using backend::DailyVerseBook;
using backend::Reply;

// Parses without exceptions: a body that is not JSON fails the test with its text and comes back
// as a discarded value, and the test goes on.
Json Body(const Reply& reply) {
    Json j = Json::parse(reply.body, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << reply.body;
    return j;
}

// Returns the file's bytes unchanged. If the file cannot be opened the result is empty, which
// Json::parse then rejects by throwing.
std::string ShippedVerses() {
    std::ifstream in(HB_BACKEND_SOURCE_DIR "/verses.json", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// "Psalm 23:1" -> "23:1": the numbers every language's reference shares.
std::string ChapterAndVerse(const std::string& reference) {
    // The last space is the one that counts, because a book name may hold spaces itself: "1 John
    // 4:8" gives "4:8". A reference with no space gives an empty text.
    const size_t space = reference.find_last_of(' ');
    return space == std::string::npos ? std::string() : reference.substr(space + 1);
}

TEST(DailyVerseBook, TheShippedVersesLoadWithTheirPicturesAndTranslations) {
    const Json file = Json::parse(ShippedVerses());
    const Json& english = file.at("en_us");
    ASSERT_GE(english.size(), 14u);
    for (const char* lang : {"en_us", "es_la", "pt_br"}) {
        SCOPED_TRACE(lang);
        // The languages are parallel lists: a date shows the same passage in each.
        ASSERT_EQ(file.at(lang).size(), english.size());
        // Entries are compared by index against the English list, so the size check above must
        // stop the test first if the lists differ in length.
        for (size_t i = 0; i < english.size(); ++i) {
            const Json& verse = file.at(lang)[i];
            EXPECT_FALSE(verse.at("q").get<std::string>().empty()) << verse.dump();
            EXPECT_EQ(ChapterAndVerse(verse.at("t").get<std::string>()),
                      ChapterAndVerse(english[i].at("t").get<std::string>()))
                << verse.dump();
            // Two references without numbers would both shorten to an empty text and compare equal
            // above; asking for the colon rules that out.
            EXPECT_NE(ChapterAndVerse(verse.at("t").get<std::string>()).find(':'), std::string::npos) << verse.dump();
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(HB_BACKEND_SOURCE_DIR) / "content" / "verses" /
                                                verse.at("i").get<std::string>()))
                << verse.dump();
        }
    }
    DailyVerseBook book;
    std::string error;
    EXPECT_TRUE(book.Load(ShippedVerses(), error)) << error;
}

TEST(DailyVerseBook, AnAnswerHoldsTheDateAndTheSixBeforeItOldestFirst) {
    DailyVerseBook book;
    std::string error;
    ASSERT_TRUE(book.Load(ShippedVerses(), error)) << error;
    const Json file = Json::parse(ShippedVerses());
    // Across a month, a year and a leap day.
    for (const char* date : {"2024-01-01", "2024-03-02", "2027-01-03", "2027-03-10"}) {
        SCOPED_TRACE(date);
        const Reply reply = book.Answer(date, "pt_br");
        ASSERT_EQ(reply.status, 200) << reply.body;
        const Json body = Body(reply);
        EXPECT_EQ(body["success"], true);
        const Json& quotes = body["quotes"];
        ASSERT_EQ(quotes.size(), 7u);
        // The expected answer is worked out in day numbers, so stepping back over a month or year
        // end is plain subtraction.
        long long day = 0, first = 0;
        ASSERT_TRUE(DailyVerseBook::DayNumber(date, day));
        ASSERT_TRUE(DailyVerseBook::DayNumber("2024-01-01", first));
        long long expectedDay = day - 6;
        // Json is the ordered kind here, so the loop meets the dates in the order the answer wrote
        // them, and expectedDay moves on in step.
        for (auto it = quotes.begin(); it != quotes.end(); ++it, ++expectedDay) {
            EXPECT_EQ(it.key(), DailyVerseBook::DateText(expectedDay));
            ASSERT_EQ(it.value().size(), 1u);
            const size_t count = file["pt_br"].size();
            // 2024-01-01 shows entry 0 and the list repeats from there. For earlier days the
            // difference is negative and % keeps the sign, hence the second step: with 14 verses,
            // six days before gives -6 % 14 = -6, then -6 + 14 = 8, so entry 8.
            const size_t index = static_cast<size_t>((((expectedDay - first) % static_cast<long long>(count)) +
                                                      static_cast<long long>(count)) %
                                                     static_cast<long long>(count));
            EXPECT_EQ(it.value()[0], file["pt_br"][index]);
        }
        EXPECT_EQ(std::prev(quotes.end()).key(), date) << "the asked date comes last";
    }
    // Day numbers count from 1970-01-01 as day 0, which makes 2024-01-01 day 19723.
    EXPECT_EQ(DailyVerseBook::DateText(19723), "2024-01-01");
    // Six days back from 1 March 2024 passes 29 February and ends on the 24th; in a common year it
    // would end on the 23rd.
    EXPECT_EQ(Body(book.Answer("2024-03-01", "en_us"))["quotes"].begin().key(), "2024-02-24");
}

TEST(DailyVerseBook, BadDatesAndLanguagesAreRefused) {
    DailyVerseBook book;
    std::string error;
    ASSERT_TRUE(book.Load(ShippedVerses(), error));
    // Covers dates that do not exist (29 February 2027, month 13, month 0, 31 April) and texts of
    // the wrong shape: a one-digit month, no dashes, a trailing letter, letters for digits,
    // nothing at all.
    for (const char* date : {"2027-02-29", "2027-13-01", "2027-00-10", "2027-3-10", "20270310", "2027-03-10x",
                             "abcd-ef-gh", "", "2027-04-31"}) {
        const Reply reply = book.Answer(date, "en_us");
        EXPECT_EQ(reply.status, 400) << date;
        EXPECT_EQ(Body(reply)["success"], false) << date;
    }
    EXPECT_EQ(book.Answer("2028-02-29", "en_us").status, 200) << "a leap day";
    // The language must match exactly, with its case and underscore; there is no fallback to
    // English.
    for (const char* lang : {"en_us?", "fr_fr", "", "EN_US", "es-la"}) EXPECT_EQ(book.Answer("2027-03-10", lang).status, 400) << lang;

    // A file without a language, an empty list, or a picture path is refused whole.
    for (const char* bad : {R"({"en_us": [{"t": "a", "q": "b", "i": "c.png"}]})",
                            R"({"en_us": [], "es_la": [{"t": "a", "q": "b", "i": "c.png"}], "pt_br": [{"t": "a", "q": "b", "i": "c.png"}]})",
                            R"({"en_us": [{"t": "a", "q": "b", "i": "../c.png"}], "es_la": [{"t": "a", "q": "b", "i": "c.png"}], "pt_br": [{"t": "a", "q": "b", "i": "c.png"}]})",
                            R"({"en_us": [{"t": "", "q": "b", "i": "c.png"}], "es_la": [{"t": "a", "q": "b", "i": "c.png"}], "pt_br": [{"t": "a", "q": "b", "i": "c.png"}]})",
                            "[1]", "not json"}) {
        // Each bad text gets a fresh book, so no earlier load can influence the result.
        DailyVerseBook other;
        EXPECT_FALSE(other.Load(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

TEST(DailyVerseRoute, TheBuiltBackEndAnswersOneLanguageParameterAndItsFault) {
    engine::Log::SetEcho(false);
    hbtest::BackendProcess backend;
    httplib::Client client(backend.Host(), backend.Port());
    auto res = client.Get("/api/qotds/2027-03-10?lang=es_la");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;
    const Json body = Json::parse(res->body);
    ASSERT_EQ(body["quotes"].size(), 7u);
    // The day's passage comes from the Spanish list.
    const Json shipped = Json::parse(ShippedVerses());
    // Only membership in the Spanish list is checked here; which entry belongs to which date is
    // covered by the test of the book itself.
    bool spanish = false;
    for (const Json& verse : shipped.at("es_la"))
        spanish = spanish || verse.at("q") == body["quotes"]["2027-03-10"][0]["q"];
    EXPECT_TRUE(spanish) << body["quotes"]["2027-03-10"].dump();
    // Another language, or none, is refused.
    res = client.Get("/api/qotds/2027-03-10?lang=fr_fr");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
    // Leaving the parameter out is refused like an unknown language, so a caller has to name one.
    res = client.Get("/api/qotds/2027-03-10");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
    res = client.Get("/api/qotds/tomorrow?lang=en_us");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
    // The pictures are served as content.
    res = client.Get("/content/verses/verse_01.png");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // A PNG file starts with the byte 0x89 followed by the letters "PNG", so the comparison skips
    // the first byte.
    EXPECT_EQ(res->body.substr(1, 3), "PNG");
    // An injected fault answers 500.
    auto put = client.Post("/test/faults", R"({"path": "/api/qotds/*", "status": 500})", "application/json");
    ASSERT_TRUE(put);
    ASSERT_EQ(put->status, 200) << put->body;
    res = client.Get("/api/qotds/2027-03-10?lang=en_us");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 500);
}

}  // namespace
