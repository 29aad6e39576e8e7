// The plain e-mail address form of the sign-in and the e-mail offer.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/EmailAddress.h"

namespace {

TEST(EmailAddressTest, AcceptsThePlainFormOnly) {
    const struct {
        std::string text;
        bool valid;
    } cases[] = {
        {"Pat.Lee.Smith@Mail.Example.COM", true},
        {"pat@example.com", true},
        {"a@b.co", true},
        {"x!#$%&'*+/=?^_`{|}~-y@a-b.c1.io", true},
        {"pat@1.2", true},
        {"pat@example", false},            // a domain without a dot
        {"pat..lee@example.com", false},   // two dots in a row in the local part
        {".pat@example.com", false},
        {"pat.@example.com", false},
        {"pat@example..com", false},
        {"pat@-example.com", false},
        {"pat@example-.com", false},
        {"pat@example.com.", false},
        {"pat@@example.com", false},
        {"pa t@example.com", false},
        {"pat@exam_ple.com", false},
        {"pät@example.com", false},
        {"@example.com", false},
        {"pat@", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::EmailAddress::IsValid(c.text), c.valid) << c.text;
}

TEST(EmailAddressTest, RefusesAddressesOverTheLimit) {
    const std::string domain = "@example.com";
    const std::string fits = std::string(engine::EmailAddress::kMaxLength - domain.size(), 'a') + domain;
    EXPECT_TRUE(engine::EmailAddress::IsValid(fits));
    EXPECT_FALSE(engine::EmailAddress::IsValid("a" + fits));
    // Long runs that would make a backtracking matcher crawl are refused at once.
    EXPECT_FALSE(engine::EmailAddress::IsValid(std::string(100000, 'a') + "!"));
}

}  // namespace
