/*
 * Checks the two halves of fault injection: ParseFault, which turns a JSON object into a fault or
 * an error text, and FaultTable, which picks the fault for a request path. The parsing test runs a
 * table of objects through the parser and then looks at the fields of one parsed fault. The table
 * test builds faults directly, without the parser, and goes from filling the table to matching,
 * replacing and clearing, so its steps depend on their order.
 */
#include "backend/Faults.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

TEST(FaultSpec, ParsesWhatItCanApplyAndRefusesTheRest) {
    struct Case {
        const char* desc;
        bool ok;
    } cases[] = {
        {R"({"path": "/api/gdpr", "status": 503})", true},
        {R"({"path": "/api/gdpr", "delay_ms": 200})", true},
        {R"({"path": "/api/gdpr", "delay_ms": 200, "drop": true})", true},
        {R"({"path": "/api/users/*", "malformed": true})", true},
        {R"({"path": "/content/assets/*", "hang": true})", true},
        {R"({"path": "/api/gdpr", "hang": true, "delay_ms": 10})", false},  // a hang never ends
        {R"({"path": "/api/gdpr", "hang": "yes"})", false},
        {R"({"status": 503})", false},                                    // no path
        {R"({"path": "api/gdpr", "status": 503})", false},                // not absolute
        {R"({"path": "/api/gdpr"})", false},                              // does nothing
        {R"({"path": "/api/gdpr", "status": 42})", false},                // not an HTTP status
        {R"({"path": "/api/gdpr", "status": "503"})", false},             // wrong type
        {R"({"path": "/api/gdpr", "delay_ms": -1})", false},
        {R"({"path": "/api/gdpr", "delay_ms": 1.5})", false},
        {R"({"path": "/api/gdpr", "drop": 1})", false},
        {R"({"path": "/api/gdpr", "status": 500, "malformed": true})", false},  // two answers at once
        {R"([1])", false},
    };
    // The result and the error text must agree: a parsed fault leaves the error empty, and a
    // refusal has to fill it. The string is new for each row, so an earlier message can't satisfy
    // a later check.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desc);
        std::string error;
        auto fault = backend::ParseFault(Json::parse(c.desc), error);
        EXPECT_EQ(fault.has_value(), c.ok);
        EXPECT_EQ(error.empty(), c.ok) << error;
    }
    std::string error;
    auto f = backend::ParseFault(Json::parse(R"({"path": "/x", "delay_ms": 250, "status": 404})"), error);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->path, "/x");
    EXPECT_EQ(f->delayMs, 250);
    EXPECT_EQ(f->status, 404);
}

TEST(FaultTable, MatchesExactPathsBeforePrefixesAndReplacesByPath) {
    backend::FaultTable table;
    // The prefix also covers "/api/users" itself and is set first, so the 502 expected below shows
    // that an exact path wins whatever the order of insertion.
    table.Set({.path = "/api/users*", .status = 500});
    table.Set({.path = "/api/users", .status = 502});
    table.Set({.path = "/api/gdpr", .delayMs = 10});

    // Status 0 is a fault that sets no status, such as the delay on "/api/gdpr"; -1 stands for no
    // match at all.
    struct Case {
        const char* path;
        int status;  // -1: no fault
    } cases[] = {{"/api/users", 502}, {"/api/users/abc", 500}, {"/api/gdpr", 0},
                 {"/api/gdpr/x", -1}, {"/api/settings/abc", -1}, {"/api", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto f = table.Match(c.path);
        EXPECT_EQ(f.has_value(), c.status >= 0);
        if (f) {
            EXPECT_EQ(f->status, c.status);
        }
    }

    // Setting a known path swaps the whole fault: the old 502 is gone and status is back to 0, not
    // merged with the new flag.
    table.Set({.path = "/api/users", .malformed = true});
    auto replaced = table.Match("/api/users");
    ASSERT_TRUE(replaced);
    EXPECT_TRUE(replaced->malformed);
    EXPECT_EQ(replaced->status, 0);

    table.Clear();
    EXPECT_FALSE(table.Match("/api/users"));
    EXPECT_FALSE(table.Match("/api/users/abc"));
}

}  // namespace
