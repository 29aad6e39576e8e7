// The parse of the special-categories reply: fragments of replies and what
// the handler's list holds after them, the title rules of the tables, the
// values that stop the parse, the request spacing and the per-frame filling.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/events/trivia/PromoFixture.h"

namespace promo_test {
namespace {

using Promos = std::vector<std::shared_ptr<ZBLPromoCategory>>;

// Runs a table of replies through one shared loop. A case gives the stored install campaign, the
// promos of the reply and a check that gets the fixture and the handler's list after the parse.
// The fixture is passed along because several checks also read the log or ask the handler itself.
TEST_F(PromoTest, ReplyFragmentsFillTheRecords) {
    struct Case {
        const char* name;
        std::string installCampaign;  // stored install campaign id ("no_campaign" by default)
        Json promos;
        std::function<void(PromoTest&, const Promos&)> check;
    };
    const Case cases[] = {
        {"\"category\" names the promo over \"name\"", "no_campaign",
         Json::array({[] {
             Json p = Promo(1, "Dinos");
             p["category"] = "Dinosaurs";
             return p;
         }()}),
         [](PromoTest& t, const Promos& promos) {
             ASSERT_EQ(promos.size(), 1u);
             EXPECT_EQ(promos[0]->subCategoryName, "Dinosaurs");
             // The active lookup goes by the name the record ended up with, so the overridden
             // "Dinos" must no longer be found.
             EXPECT_TRUE(t.handler->IsActivePromo("Dinosaurs"));
             EXPECT_FALSE(t.handler->IsActivePromo("Dinos"));
         }},
        {"an empty campaign list is shown", "no_campaign",
         Json::array({[] {
             Json p = Promo(1, "Open");
             p["campaign_ids"] = Json::array();
             return p;
         }()}),
         [](PromoTest&, const Promos& promos) {
             ASSERT_EQ(promos.size(), 1u);
             EXPECT_FALSE(promos[0]->campaignIds.has_value()) << "made only when an id is added";
         }},
        {"a campaign id holding the install id is shown", "ocean_spring",
         Json::array({[] {
             Json p = Promo(1, "Ocean");
             // The match looks for the stored install id inside the promo's campaign id, not for
             // equality: "ocean_spring" is found within "cmp_ocean_spring".
             p["campaign_ids"] = Json::array({"cmp_ocean_spring"});
             return p;
         }()}),
         [](PromoTest&, const Promos& promos) {
             ASSERT_EQ(promos.size(), 1u);
             EXPECT_EQ(*promos[0]->campaignIds, (std::vector<std::string>{"cmp_ocean_spring"}));
         }},
        {"another install id is kept out", "cmp_autumn",
         Json::array({[] {
             Json p = Promo(1, "Ocean");
             p["campaign_ids"] = Json::array({"cmp_ocean_spring"});
             return p;
         }()}),
         [](PromoTest& t, const Promos& promos) {
             EXPECT_TRUE(promos.empty());
             EXPECT_TRUE(t.LogHas("Player Install Referrer id: cmp_autumn not found in (non-empty) promo campaign ids"));
             EXPECT_TRUE(t.LogHas("Player locked out of promo category 1."));
         }},
        {"the default install id stays out", "no_campaign",
         Json::array({[] {
             Json p = Promo(1, "Ocean");
             // "no_campaign" gets no special treatment as an install id. It is compared like any
             // other and is not part of "cmp_ocean_spring", so the promo is locked out.
             p["campaign_ids"] = Json::array({"cmp_ocean_spring"});
             return p;
         }()}),
         [](PromoTest&, const Promos& promos) { EXPECT_TRUE(promos.empty()); }},
        {"an empty install id matches every campaign id", "",
         Json::array({[] {
             Json p = Promo(1, "Ocean");
             p["campaign_ids"] = Json::array({"cmp_ocean_spring"});
             return p;
         }()}),
         [](PromoTest&, const Promos& promos) { EXPECT_EQ(promos.size(), 1u); }},
        {"a promo kept out still loads its pictures", "no_campaign",
         Json::array({[] {
             Json p = Promo(1, "Ocean");
             p["asset_path"] = "trivia/category_promos/Ocean/ocean_icon.png";
             p["theme"] = Json{{"gameplay_background_path", "promos/ocean_bg.png"},
                               {"popup_background_path", "promos/ocean_popup.png"}};
             p["campaign_ids"] = Json::array({"cmp_ocean_spring"});
             return p;
         }()}),
         [](PromoTest& t, const Promos& promos) {
             EXPECT_TRUE(promos.empty());
             // The pictures are logged although the promo was refused, so their loading must not
             // depend on the outcome of the campaign check.
             EXPECT_TRUE(t.LogHas("trivia/category_promos/Ocean/ocean_icon.png - filename: ocean_icon.png"));
             EXPECT_TRUE(t.LogHas("promos/ocean_bg.png - filename: ocean_bg.png"));
             EXPECT_TRUE(t.LogHas("promos/ocean_popup.png - filename: ocean_popup.png"));
         }},
        {"the icon name is the part after the last slash; \"null\" leaves it unset", "no_campaign",
         Json::array({[] {
                          Json p = Promo(1, "Deep");
                          p["asset_path"] = "a/b/c/deep_icon.png";
                          return p;
                      }(),
                      [] {
                          Json p = Promo(2, "Null");
                          // This is the text "null", not a JSON null. It counts as no path at all,
                          // so both icon fields stay empty and GetIcon falls back to the generic
                          // icon.
                          p["asset_path"] = "null";
                          return p;
                      }()}),
         [](PromoTest& t, const Promos& promos) {
             ASSERT_EQ(promos.size(), 2u);
             EXPECT_EQ(promos[0]->iconUrlPath, "a/b/c/deep_icon.png");
             EXPECT_EQ(promos[0]->iconSpriteName, "deep_icon.png");
             EXPECT_EQ(promos[1]->iconUrlPath, "");
             EXPECT_EQ(promos[1]->iconSpriteName, "");
             EXPECT_EQ(t.handler->GetIcon(promos[1].get()), t.handler->genericIcon);
         }},
        {"an eight-digit colour sets the opacity; a bad one leaves all zero", "no_campaign",
         Json::array({[] {
                          Json p = Promo(1, "Green");
                          // The colour is read as four hex pairs in the order red, green, blue,
                          // opacity: 1B is 27, 4D is 77, 2E is 46 and 80 is 128, which gives an
                          // opacity of about 0.502. The flag is read whatever its letter case, and
                          // the button style is stored in lower case.
                          p["theme"] = Json{{"question_txt_color", "#1B4D2E80"}, {"is_dark_question_bg", "FALSE"},
                                            {"answer_button_style", "Green"}};
                          return p;
                      }(),
                      [] {
                          Json p = Promo(2, "Bad");
                          p["theme"] = Json{{"question_txt_color", "#12G"}, {"is_dark_question_bg", "maybe"}};
                          return p;
                      }()}),
         [](PromoTest&, const Promos& promos) {
             ASSERT_EQ(promos.size(), 2u);
             const engine::Color c = promos[0]->question_txt_color;
             // One step of a channel is 1/255, about 0.0039, so a tolerance of 0.001 still catches
             // a value that is off by one.
             EXPECT_NEAR(c.r, 0x1B / 255.0f, 1e-3);
             EXPECT_NEAR(c.g, 0x4D / 255.0f, 1e-3);
             EXPECT_NEAR(c.b, 0x2E / 255.0f, 1e-3);
             EXPECT_NEAR(c.a, 0x80 / 255.0f, 1e-3);
             EXPECT_FALSE(promos[0]->is_dark_question_bg);
             EXPECT_EQ(promos[0]->buttonStyle, "green");
             const engine::Color bad = promos[1]->question_txt_color;
             EXPECT_EQ(bad.r + bad.g + bad.b + bad.a, 0.0f);
             EXPECT_TRUE(promos[1]->is_dark_question_bg) << "an unreadable flag keeps the default";
         }},
        {"length 5 listed before 3 keeps that order", "no_campaign",
         Json::array({[] {
             Json p = Promo(1, "Order");
             // The order of the keys matters here. A container that sorts its keys would put "3"
             // before "5", so both the Json type and the record's tables have to keep the order of
             // insertion.
             p["difficulty_arrays"] = Json{{"5", {0, 0, 1, 1, 2}}, {"3", {0, 1, 2}}};
             p["unlock_levels"] = Json{{"5", 2}, {"3", 0}};
             return p;
         }()}),
         [](PromoTest&, const Promos& promos) {
             ASSERT_EQ(promos.size(), 1u);
             const auto& orders = *promos[0]->quizDifficultyOrders;
             ASSERT_EQ(orders.size(), 2u);
             EXPECT_EQ(orders[0].first, 5);
             EXPECT_EQ(orders[0].second, (std::vector<int>{0, 0, 1, 1, 2}));
             EXPECT_EQ(orders[1].first, 3);
             EXPECT_EQ((*promos[0]->quizLenngthLevelUnlocks)[0], (std::pair<int, int>{5, 2}));
         }},
        {"the end time is read as UTC and the id from its text", "no_campaign",
         Json::array({[] {
             Json p = Promo(0, "Timed");
             // The id arrives as text and replaces the 0 given to Promo, so 77 can only come from
             // converting the string.
             p["id"] = "77";
             p["end_time"] = "2026-01-31T18:00:00Z";
             p["expert"] = "Science";
             p["videos"] = Json::array({"V-1", "V 2"});
             return p;
         }()}),
         [](PromoTest& t, const Promos& promos) {
             ASSERT_EQ(promos.size(), 1u);
             EXPECT_EQ(promos[0]->promoId, 77);
             // Both sides are compared in UTC, which keeps the result independent of the time zone
             // of the machine that runs the test.
             EXPECT_EQ(promos[0]->timeEnd.ToUniversalTime(),
                       engine::DateTime(2026, 1, 31, 18, 0, 0, engine::DateTimeKind::Utc));
             EXPECT_EQ(t.handler->GetExpertForSpecialCategory("Timed"), std::optional<std::string>("Science"));
             // Video ids are gathered on the handler rather than on the record, and the space in
             // "V 2" is kept.
             EXPECT_EQ(t.handler->videoQuestionIDs, (std::vector<std::string>{"V-1", "V 2"}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Statics such as the log outlive a handler, so they are reset before the next one is
        // made; otherwise a case could see what an earlier one left behind.
        ZBLPromoCategoriesHandler::ResetStatics();
        MakeHandler();
        SetInstallCampaign(c.installCampaign);
        Feed(Reply(c.promos));
        // Several cases expect an empty list, which a parse that stopped early would also give.
        // The changed time shows that the reply was read to its end.
        EXPECT_NE(handler->lastSuccessfulResponse, engine::DateTime::MinValue) << "the parse completed";
        // A failed ASSERT inside a check returns from that lambda alone, so the loop goes on, the
        // handler is still destroyed and the remaining cases run.
        c.check(*this, handler->currentPromos);
        engine::DestroyImmediate(&handler->gameObject());
    }
}

TEST_F(PromoTest, AnEmptyListEmptiesThePromosAndStartsTheSpacing) {
    // Requests are held before the handler exists because its start already sends one. From here
    // on replies arrive only through Feed.
    HoldRequests();
    MakeHandler();
    handler->RequestPromos();
    ASSERT_EQ(Held(), 1u);
    EXPECT_TRUE(handler->isRequesting);
    handler->RequestPromos();
    EXPECT_EQ(Held(), 1u) << "one request at a time";
    Feed(Reply(Json::array({Promo(1, "Dinosaurs")})));
    ASSERT_EQ(Names(), (std::vector<std::string>{"Dinosaurs"}));
    EXPECT_FALSE(handler->isRequesting);

    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(301));
    handler->RequestPromos();
    // Held counts the requests sent so far, not those still waiting: it stayed at 1 after the
    // first reply was fed and rises to 2 now that 301 seconds have passed the 300 second spacing.
    ASSERT_EQ(Held(), 2u);
    // Taken before the reply is fed and later compared for equality, so the clock must stand still
    // while the parse runs.
    const engine::DateTime fed = engine::DateTime::Now();
    Feed(Reply(Json::array()));
    // A successful reply with no promos is a completed parse: it clears the old list and restarts
    // the spacing just as a filled one does.
    EXPECT_TRUE(handler->currentPromos.empty());
    EXPECT_EQ(handler->lastSuccessfulResponse, fed);

    // Within 300 s of a completed parse nothing is sent.
    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(299));
    handler->RequestPromos();
    EXPECT_EQ(Held(), 2u);
    // A deep-link category lifts the spacing and is cleared by the next parse.
    handler->DeeplinkCategoryId = "cat_dino";
    // Still 299 seconds after the last parse, so the request goes out because of the deep link and
    // not because time has passed.
    handler->RequestPromos();
    EXPECT_EQ(Held(), 3u);
    Feed(Reply(Json::array()));
    EXPECT_EQ(handler->DeeplinkCategoryId, "");
}

TEST_F(PromoTest, NothingIsAskedBeforeThePlayerHasAnId) {
    HoldRequests();
    // Blank ids and ids with a slash are both refused. The count runs on over the loop, so a
    // request let through for one id would also fail the ids after it.
    for (const char* id : {"", " ", "   ", "../p", "p/q"}) {
        SCOPED_TRACE(id);
        App::player->id = id;
        ZBLPromoCategoriesHandler::ResetStatics();
        MakeHandler();  // its start asks too
        handler->RequestPromos();
        EXPECT_EQ(Held(), 0u);
        // A refused request must not leave this flag set, because the rule of one request at a
        // time would then hold back the handler's later ones.
        EXPECT_FALSE(handler->isRequesting);
        engine::DestroyImmediate(&handler->gameObject());
    }
    // The counterpart with a usable id: it shows that the zeros above come from the ids and not
    // from the way requests are held.
    App::player->id = "p-promo";
    MakeHandler();
    EXPECT_EQ(Held(), 1u) << "the start's request";
    EXPECT_TRUE(handler->isRequesting);
}

// Sends four failing replies to one handler in turn. The clock is not advanced between them, so a
// request that goes out proves that the failure before it left the spacing alone.
TEST_F(PromoTest, AFailedReplyLetsTheNextRequestGoAtOnce) {
    HoldRequests();
    MakeHandler();
    const struct {
        const char* name;
        Json reply;
    } failures[] = {
        {"success false", Json{{"success", false}, {"error", "nope"}}},
        {"success \"FALSE\"", Json{{"success", "FALSE"}}},
        {"no success key", Json{{"special_categories", Json::array()}}},
        {"no reply", Json()},
    };
    size_t sent = 0;
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        handler->RequestPromos();
        // In the first round the handler's start has already asked, so RequestPromos adds nothing
        // and the count is 1. Later rounds add one each, up to 4.
        EXPECT_EQ(Held(), ++sent);
        Feed(f.reply);
        EXPECT_FALSE(handler->isRequesting);
        // The spacing is measured from this time, so leaving it at MinValue is what lets the next
        // request go at once.
        EXPECT_EQ(handler->lastSuccessfulResponse, engine::DateTime::MinValue);
    }
    handler->RequestPromos();
    EXPECT_EQ(Held(), sent + 1) << "a failure does not start the spacing";
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "PROMO RESPONSE FAILURE"));
}

// Puts a bad element between two good ones. The first promo stays, the bad one is not added, and
// the third is not reached although it is well formed: the parse stops instead of skipping.
TEST_F(PromoTest, ParseStoppingValuesKeepThePromosParsedSoFar) {
    struct Case {
        const char* name;
        Json bad;  // the second element of the reply
    };
    // Changes a single key of an otherwise ordinary promo, so the stop can be traced to that
    // value.
    auto with = [](const char* key, Json value) {
        Json p = Promo(2, "Broken");
        p[key] = std::move(value);
        return p;
    };
    // Numbers have to be read whole and in range. "12x" must not pass as 12, 1.5 must not be cut
    // to 1, and 4294967296 is 2 to the power 32, which would wrap to 0 in 32 bits. An unreadable
    // colour or flag is milder: it gets a default and the parse goes on.
    const Case cases[] = {
        {"an element that is no object", Json::array({1, 2})},
        {"a null id", with("id", nullptr)},
        {"a null name", with("name", nullptr)},
        {"a null reward page", with("reward_url", nullptr)},
        {"a null end time", with("end_time", nullptr)},
        {"null questions", with("questions", nullptr)},
        {"a null category", with("category", nullptr)},
        {"an id that is no 32-bit integer", with("id", "12x")},
        {"an id past 32 bits", with("id", 4294967296LL)},
        {"difficulty orders that are no object", with("difficulty_arrays", Json::array())},
        {"a difficulty order key that is no integer", with("difficulty_arrays", Json{{"five", {0}}})},
        {"a difficulty order that is no list", with("difficulty_arrays", Json{{"5", 3}})},
        {"unlocks that are no object", with("unlock_levels", "3:0")},
        {"an unlock count that is no integer", with("unlock_levels", Json{{"3", "zero"}})},
        {"rewards that are no object", with("rewards", 20)},
        {"a reward that is no integer", with("rewards", Json{{"2", 1.5}})},
        {"campaign ids that are no list", with("campaign_ids", "cmp")},
        {"a theme that is no object", with("theme", "green")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZBLPromoCategoriesHandler::ResetStatics();
        MakeHandler();
        const engine::DateTime before = handler->lastSuccessfulResponse;
        // A completed parse clears this id, so finding it unchanged afterwards shows that the
        // closing steps did not run.
        handler->DeeplinkCategoryId = "kept";
        Feed(Reply(Json::array({Promo(1, "First"), c.bad, Promo(3, "Third")})));
        EXPECT_EQ(Names(), (std::vector<std::string>{"First"}));
        EXPECT_EQ(handler->lastSuccessfulResponse, before);
        EXPECT_EQ(handler->DeeplinkCategoryId, "kept");
        EXPECT_TRUE(Logged(engine::LogLevel::Error, "stopped parsing"));
        engine::DestroyImmediate(&handler->gameObject());
    }

    // A "success" that is no boolean leaves the list as it was.
    MakeHandler();
    Feed(Reply(Json::array({Promo(1, "Kept")})));
    ASSERT_EQ(Names(), (std::vector<std::string>{"Kept"}));
    // Moves the clock so that a completed second parse would store a different time. Without this
    // step the comparison below would hold either way.
    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(10));
    const engine::DateTime before = handler->lastSuccessfulResponse;
    // The list is empty on purpose: had the reply been accepted, "Kept" would be gone.
    Feed(Json{{"success", "yes"}, {"special_categories", Json::array()}});
    EXPECT_EQ(Names(), (std::vector<std::string>{"Kept"}));
    EXPECT_EQ(handler->lastSuccessfulResponse, before);
}

// Feeds the same two promos under three titles. A title's fixed table takes the place of one that
// the reply contains, but it is not added to a promo that came without one, which is what "Bare"
// checks.
TEST_F(PromoTest, TitlesReplaceTheirTables) {
    struct Case {
        Kavelin::GameNames title;
        bool ordersReplaced, unlocksReplaced, rewardsReplaced;
    };
    const Case cases[] = {
        {Kavelin::GameNames::Zorbalee, false, false, false},
        {Kavelin::GameNames::Ombrisa, false, false, true},
        {Kavelin::GameNames::Halvesta, true, true, true},
    };
    // Values no title rule would give, and a table that is malformed for the
    // titles that read it.
    Json full = Promo(1, "Full");
    full["difficulty_arrays"] = Json{{"3", {2, 2, 2}}};
    full["unlock_levels"] = Json{{"3", 1}};
    full["rewards"] = Json{{"4", 40}};
    // Built by hand and not with Promo, so it holds nothing but an id and a name.
    Json bare = Json{{"id", 2}, {"name", "Bare"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.title));
        ZBLPromoCategoriesHandler::ResetStatics();
        UseTitle(c.title);
        MakeHandler();
        Feed(Reply(Json::array({full, bare})));
        ASSERT_EQ(Names(), (std::vector<std::string>{"Full", "Bare"}));
        const ZBLPromoCategory& f = *handler->currentPromos[0];
        using Orders = ZBLPromoCategory::OrderedTable<std::vector<int>>;
        using Counts = ZBLPromoCategory::OrderedTable<int>;
        EXPECT_EQ(*f.quizDifficultyOrders, (c.ordersReplaced ? Orders{{5, {0, 0, 0, 0, 0}}} : Orders{{3, {2, 2, 2}}}));
        EXPECT_EQ(*f.quizLenngthLevelUnlocks, (c.unlocksReplaced ? Counts{{5, 0}} : Counts{{3, 1}}));
        EXPECT_EQ(*f.rewards, (c.rewardsReplaced ? Counts{{10, 100}} : Counts{{4, 40}}));
        // The number of quizzes comes from the key of the reward table, not from the amount: {10,
        // 100} gives 10 and {4, 40} gives 4.
        EXPECT_EQ(f.RequiredQuizzesToComplete(), c.rewardsReplaced ? 10 : 4);
        const ZBLPromoCategory& b = *handler->currentPromos[1];
        // A missing table stays unset, which differs from a table that is present but empty.
        EXPECT_FALSE(b.quizDifficultyOrders.has_value());
        EXPECT_FALSE(b.quizLenngthLevelUnlocks.has_value());
        EXPECT_FALSE(b.rewards.has_value());
        engine::DestroyImmediate(&handler->gameObject());
    }
}

// Hands the reply straight to the response method and steps the frames itself, so that the list
// can be seen while it fills.
TEST_F(PromoTest, TheListFillsOneFramePerItem) {
    MakeHandler();
    Json first = Promo(1, "First");
    first["images"] = Json::array({"IMG-1", "IMG-2"});
    first["videos"] = Json::array({"VID-1"});
    Json second = Promo(2, "Second");
    // The first id contains the default install id "no_campaign", which is enough to show the
    // promo although "other" does not match.
    second["campaign_ids"] = Json::array({"no_campaign_x", "other"});
    // An entry from before the reply, so that the moment the old list is cleared can be seen as a
    // drop from 1 to 0.
    handler->currentPromos.push_back(hbtest::PlayablePromo("Old", 9));
    handler->OnRequestPromoResponse("url", std::make_shared<Json>(Reply(Json::array({first, second}))));
    std::vector<size_t> sizes;
    // The parse needs nine frames here. The limit of 20 ends the loop if it never completes, and
    // the ASSERT below then reports it.
    for (int frame = 0; frame < 20 && handler->lastSuccessfulResponse == engine::DateTime::MinValue; ++frame) {
        // The size is taken before the frame is stepped, so the first sample is the old list.
        // "First" shows up in the fifth sample, once its two pictures and its video are done: a
        // promo joins the list after its own items, not before.
        sizes.push_back(handler->currentPromos.size());
        Step(1);
    }
    ASSERT_NE(handler->lastSuccessfulResponse, engine::DateTime::MinValue);
    // One frame before the first promo, two pictures and a video in the
    // first, two campaign ids in the second, one after each promo and one
    // at the end: the old list goes after the first frame.
    EXPECT_EQ(sizes, (std::vector<size_t>{1, 0, 0, 0, 1, 1, 1, 2, 2}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"First", "Second"}));
    // An image id is turned into a path with the promo's name as folder and ".jpg" added, while
    // the file name is logged without the extension, unlike that of an icon.
    EXPECT_TRUE(LogHas("trivia/category_promos/First/IMG-1.jpg - filename: IMG-1"));
}

TEST_F(PromoTest, LogicLogKeepsItsLastSixteenThousandCharactersFromALineBreak) {
    // The log is static and shared, so lines left by other tests are dropped before the lengths
    // are checked.
    ZBLPromoCategoriesHandler::log.clear();
    EXPECT_EQ(ZBLPromoCategoriesHandler::GetLogicLog(), "");
    // The texts alone come to 19090 characters: 400 times 45, plus 1090 digits. That is well past
    // the limit, so the next call has to cut.
    for (int i = 0; i < 400; ++i) ZBLPromoCategoriesHandler::LogLogic("line " + std::to_string(i) + std::string(40, 'x'));
    // A reference, not a copy, so the comparisons below are made against the log as it stands at
    // that moment.
    const std::string& all = ZBLPromoCategoriesHandler::log;
    ASSERT_GT(all.size(), 16000u);
    // The cut starts at the first line break within the last 16000 characters, so the result may
    // be shorter than the limit but does not open with half a line.
    const std::string tail = ZBLPromoCategoriesHandler::GetLogicLog();
    EXPECT_LE(tail.size(), 16000u);
    EXPECT_EQ(tail.front(), '\n') << "from the line break on";
    EXPECT_EQ(all.substr(all.size() - tail.size()), tail);
    // The length stored is that of the whole log, not of the tail. The next call compares against
    // it, so nothing may be logged between the two calls if the whole text is to come back.
    EXPECT_EQ(ZBLPromoCategoriesHandler::lastLogLength, all.size());
    EXPECT_EQ(ZBLPromoCategoriesHandler::GetLogicLog(), all) << "unchanged since the last cut: whole";
}

}  // namespace
}  // namespace promo_test
