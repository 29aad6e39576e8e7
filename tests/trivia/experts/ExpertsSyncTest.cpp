// The experts model through the controller's public operations against the
// stand-in back-end: a first start, loading the save, merging the
// collection, the reply rules, pushes that fail, and the advice cooldown.
#include "tests/trivia/experts/ExpertsFixture.h"

#include "core/util/DateTimeCheat.h"
#include "engine/text/Culture.h"

namespace experts_test {
namespace {

// The order counts as well as the names: the first-start test compares it with the order in which
// the controller keeps its experts, and expects the first of them at the head of the posted list.
const char* const kDefaults[] = {"Wren Halloway", "Lulu Marquee", "Benny Fastbreak"};

// Builds a full record in the form shared by the save and the back-end. The card count is a
// number, while the star counts are text. Animals stays at 1, so `birds` alone moves the level,
// which is the sum of the "c" values: "1" gives 1 + 1 = 2, "2" gives 3 and "3" gives 4. The "lh"
// text is the minimum date, which stands for advice never asked.
Json WrenRecord(int cards, bool unlocked = true, const char* birds = "1") {
    return Json{{"n", "Wren Halloway"},
                {"ul", unlocked},
                {"co", cards},
                {"lh", "01/01/0001 00:00:00"},
                {"pf", Json::array({{{"c", "1"}, {"sc", "Animals"}, {"mp", "3"}}, {{"c", birds}, {"sc", "Birds"}, {"mp", "3"}}})}};
}

// Sync comes first so that the player has an id and the journal is empty; the requests at index 0
// and 1 are then the controller's own. With nothing saved it sets up the defaults, posts them, and
// asks for the collection afterwards. In the reverse order the back-end would still have nothing
// stored when asked.
TEST_F(ExpertsTest, AFirstStartPostsTheDefaultsBeforeTheCollectionIsAsked) {
    Sync();
    ZBLExpertsController& c = StartController();
    EXPECT_TRUE(c.initd);
    Drain();

    ASSERT_EQ(c.getProgress().names(), (std::vector<std::string>(std::begin(kDefaults), std::end(kDefaults))));
    for (const char* name : kDefaults) {
        SCOPED_TRACE(name);
        const ZBLExpertProgressData* p = c.GetProgressData(name);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->unlocked);
        EXPECT_EQ(p->cardsOwned, 0);
        EXPECT_EQ(p->level(), 2) << "the default stars";
        // Compared after the collection has been merged, so the save has to keep up with the
        // object in memory and not just with its first set-up.
        EXPECT_EQ(SavedRecord(name), p->SerializeToDictionary());
    }
    const std::vector<Json> requests = ExpertRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]["method"], "POST");
    const Json posted = engine::ParseJson(requests[0]["body"].get<std::string>());
    EXPECT_EQ(posted["user_id"], player->id);
    ASSERT_EQ(posted["experts"].size(), 3u);
    EXPECT_EQ(posted["experts"][0], WrenRecord(0)) << "a full record, with the maximum stars";
    EXPECT_EQ(requests[1]["method"], "GET");
    EXPECT_EQ(requests[1]["query"], "user_id=" + player->id);
    EXPECT_FALSE(c.awaitingServerResponse);
    const Json stored = Stored();
    EXPECT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored["Wren Halloway"], WrenRecord(0));
}

// Leaves out Sync, so the id is still the single space set by the fixture. That is not an empty
// string, and the controller must still treat it as no id yet.
TEST_F(ExpertsTest, RequestsWaitForThePlayersIdAndTheFirstAnsweredSync) {
    ZBLExpertsController& c = StartController();
    Step(30);
    EXPECT_EQ(c.getProgress().size(), 3u) << "set up locally at once";
    EXPECT_TRUE(c.HasRequestsUnderWay());
    EXPECT_TRUE(ExpertRequests().empty()) << "nothing goes out before the sync names the player";
    EXPECT_TRUE(c.awaitingServerResponse);
    // The same steps as Sync, but without clearing the journal, so a request sent too early would
    // still be counted among the two expected below.
    handler = ServerHandler::Instance();
    engine::DontDestroyOnLoad(&handler->gameObject());
    handler->RequestDataFlush(false, false);
    ASSERT_TRUE(StepUntil([&] { return handler->AnsweredOnce(); }));
    Drain();
    const std::vector<Json> requests = ExpertRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]["method"], "POST");
    EXPECT_EQ(engine::ParseJson(requests[0]["body"].get<std::string>())["user_id"], player->id);
    EXPECT_EQ(requests[1]["query"], "user_id=" + player->id);
    EXPECT_FALSE(c.awaitingServerResponse);
    EXPECT_EQ(Stored().size(), 3u);
}

TEST_F(ExpertsTest, TheSaveIsReadAsEscapedTextOrAsPlainObjects) {
    Sync();
    // With no records on the back-end, the collection has nothing to merge over the save, and the
    // values checked below can come from the save alone.
    StoreOnBackend(Json::array());
    // Lulu gets a single sub-category at 2, so her level is 2, while Wren's saved record gives 1 +
    // 2 = 3. The different levels and card counts show that neither record was read in place of
    // the other.
    Json lulu = WrenRecord(3);
    lulu["n"] = "Lulu Marquee";
    lulu["pf"] = Json::array({{{"c", "2"}, {"sc", "Pop Culture"}, {"mp", "3"}}});
    Save(Json{{"Wren Halloway", engine::Dump(WrenRecord(1, true, "2"))}, {"Lulu Marquee", lulu}, {"Broken", 5}});
    ZBLExpertsController& c = StartController();
    Drain();
    EXPECT_EQ(c.getProgress().names(), (std::vector<std::string>{"Wren Halloway", "Lulu Marquee"}))
        << "a member that holds no record is skipped";
    ASSERT_NE(c.GetProgressData("Wren Halloway"), nullptr);
    EXPECT_EQ(c.GetProgressData("Wren Halloway")->cardsOwned, 1);
    EXPECT_EQ(c.GetProgressData("Wren Halloway")->level(), 3);
    ASSERT_NE(c.GetProgressData("Lulu Marquee"), nullptr);
    EXPECT_EQ(c.GetProgressData("Lulu Marquee")->cardsOwned, 3);
    EXPECT_EQ(c.GetProgressData("Lulu Marquee")->level(), 2);
    // An expert read from the save is no news to the player. One added by the collection does
    // carry this flag, as the merge test further down checks.
    EXPECT_FALSE(c.GetProgressData("Lulu Marquee")->recentlyObtained);
    // An empty collection pushes change records; loaded experts have none.
    ASSERT_EQ(ExpertRequests().size(), 1u);
    EXPECT_EQ(ExpertRequests()[0]["method"], "GET");
}

// The stored four cards are what is at stake. If the controller took the broken save for a first
// start and posted its defaults, Wren's record would go out with 0 cards and replace them. Instead
// the text is moved to its own key, the experts are set up locally, and the collection's record is
// merged over them.
TEST_F(ExpertsTest, AnUnreadableSaveIsKeptAsideAndTheCollectionBringsTheExpertsBack) {
    Sync();
    StoreOnBackend(Json::array({WrenRecord(4)}));
    CPlayerPrefs::SetString(ZBLExpertsController::kSaveKey, "{not json");
    ZBLExpertsController& c = StartController();
    Drain();
    EXPECT_EQ(CPlayerPrefs::GetString(ZBLExpertsController::kUnreadableSaveKey), "{not json");
    ASSERT_NE(c.GetProgressData("Wren Halloway"), nullptr);
    EXPECT_EQ(c.GetProgressData("Wren Halloway")->cardsOwned, 4) << "the stored record came back";
    // The back-end holds Wren alone, so the other two come from the local set-up.
    EXPECT_EQ(c.getProgress().size(), 3u);
    EXPECT_EQ(Stored()["Wren Halloway"]["co"], 4) << "no POST of a fresh record overwrote it";
    EXPECT_EQ(SavedRecord("Wren Halloway")["co"], 4);
}

TEST_F(ExpertsTest, TheCollectionAddsMissingExpertsAndItsRecordsRule) {
    Sync();
    // Otto's record has no "pf" and no "lh": an expert added by the collection takes its default
    // stars, and the record then decides the lock and the cards.
    Json otto = Json{{"n", "Otto Brambleton"}, {"ul", false}, {"co", 1}};
    Json wren = WrenRecord(0, true, "3");
    wren.erase("co");  // a record without cards means none
    StoreOnBackend(Json::array({otto, wren, Json{{"n", "Nobody Known"}, {"co", 3}}}));
    // The saved Wren differs from the stored one in both values, 6 cards and level 2. After the
    // merge she has 0 cards, because the missing "co" resets the count, and level 1 + 3 = 4.
    Save(Json{{"Wren Halloway", engine::Dump(WrenRecord(6))}});
    ZBLExpertsController& c = StartController();
    Drain();
    ASSERT_EQ(c.getProgress().names(), (std::vector<std::string>{"Wren Halloway", "Otto Brambleton"}))
        << "a name the catalogue lacks is skipped";
    const ZBLExpertProgressData* o = c.GetProgressData("Otto Brambleton");
    EXPECT_FALSE(o->unlocked) << "\"ul\" false leaves the added expert locked";
    EXPECT_EQ(o->cardsOwned, 1);
    EXPECT_EQ(o->level(), 2) << "default stars";
    EXPECT_TRUE(o->recentlyObtained);
    const ZBLExpertProgressData* w = c.GetProgressData("Wren Halloway");
    EXPECT_EQ(w->cardsOwned, 0);
    EXPECT_EQ(w->level(), 4);
    EXPECT_EQ(SavedRecord("Otto Brambleton")["ul"], false);
    EXPECT_EQ(SavedRecord("Wren Halloway")["co"], 0);
}

TEST_F(ExpertsTest, AnEmptyCollectionPushesTheChangesOrSetsUpTheDefaults) {
    Sync();
    ZBLExpertsController& c = StartController();
    Drain();
    ASSERT_EQ(c.getProgress().size(), 3u);
    // Gaining a card notes the new count in the expert's change record, which is what the empty
    // collection makes the controller push. The experts without changes stay out of the PUT.
    c.GetProgressData("Lulu Marquee")->GainExpertCard();
    ClearJournal();
    StoreOnBackend(Json::array());
    c.GetExpertCollectionFromServer();
    Drain();
    std::vector<Json> requests = ExpertRequests();
    ASSERT_EQ(requests.size(), 2u);
    // Index 0 is the GET that was answered with an empty collection. The push follows it and
    // carries just the changed key beside the name, not a full record.
    EXPECT_EQ(requests[1]["method"], "PUT");
    EXPECT_EQ(engine::ParseJson(requests[1]["body"].get<std::string>()),
              (Json{{"user_id", player->id}, {"experts", Json::array({{{"co", 1}, {"n", "Lulu Marquee"}}})}}));
    EXPECT_EQ(c.GetProgressData("Lulu Marquee")->dirtyData, nullptr) << "cleared once queued";

    // No expert at all: the defaults, posted now that the wait is over.
    c.getProgress().clear();
    // The push above went to the same store, so it is emptied again; the set-up of the defaults
    // needs an answer without experts as well as a controller without them.
    StoreOnBackend(Json::array());
    ClearJournal();
    c.GetExpertCollectionFromServer();
    Drain();
    EXPECT_EQ(c.getProgress().size(), 3u);
    requests = ExpertRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1]["method"], "POST");
    EXPECT_EQ(Stored().size(), 3u);
}

// Hands replies straight to the controller, with no network in between, and sets the waiting flag
// by hand because Drain has already seen the real wait end. The flag decides whether a reply is
// looked at, and only a GET reply may clear it.
TEST_F(ExpertsTest, OnlyTheCollectionsOwnAnswerEndsTheWait) {
    Sync();
    ZBLExpertsController& c = StartController();
    Drain();
    // The member key "x" matches no expert: the record is matched by the "n" inside it, so it
    // still reaches Wren.
    const Json collection = Json{{"success", true}, {"experts", {{"x", engine::Dump(WrenRecord(5))}}}};
    c.awaitingServerResponse = true;
    const Json postReply = Json{{"success", true}};
    c.requestResponse("POST", &postReply);
    c.requestResponse("PUT", &postReply);
    EXPECT_TRUE(c.awaitingServerResponse) << "a POST or PUT reply is no collection";
    c.requestResponse("GET", &collection);
    EXPECT_FALSE(c.awaitingServerResponse);
    EXPECT_EQ(c.GetProgressData("Wren Halloway")->cardsOwned, 5) << "a record given as JSON text";
    // Later replies are ignored, collections included.
    const Json later = Json{{"success", true}, {"experts", {{"x", WrenRecord(9)}}}};
    c.requestResponse("POST", &later);
    c.requestResponse("GET", &later);
    EXPECT_EQ(c.GetProgressData("Wren Halloway")->cardsOwned, 5);
    // A failed collection ends the wait and changes nothing.
    c.awaitingServerResponse = true;
    const Json failure = Json::parse(R"({"success": false, "errors": ["WebException"]})");
    // A null reply counts as a failure too. The cast gives both list elements the same pointer
    // type, without which the loop's list would not compile.
    for (const Json* reply : {&failure, static_cast<const Json*>(nullptr)}) {
        c.awaitingServerResponse = true;
        c.requestResponse("GET", reply);
        EXPECT_FALSE(c.awaitingServerResponse);
    }
    // A successful answer without "experts" is no empty collection to merge, so the five cards
    // from before remain.
    const Json noExperts = Json{{"success", true}};
    c.awaitingServerResponse = true;
    c.requestResponse("GET", &noExperts);
    EXPECT_EQ(c.GetProgressData("Wren Halloway")->cardsOwned, 5);
}

// Follows one change record through a refused push. Before the push it holds "co" 1 and the advice
// time; sending clears it; a card gained meanwhile starts a new one with "co" 2. When the refusal
// arrives, the sent keys return only where no newer value stands, which gives "co" 2 with the old
// advice time.
TEST_F(ExpertsTest, AFailedPushPutsItsChangesBackAndTheNextPushSendsThem) {
    Sync();
    ZBLExpertsController& c = StartController();
    Drain();
    ZBLExpertProgressData* wren = c.GetProgressData("Wren Halloway");
    wren->GainExpertCard();
    wren->UseExpertAdvice();
    // Copied now, because the push below clears the change record it is read from.
    const Json advice = (*wren->dirtyData)["lh"];
    Fault(ZBLExpertsController::kUpdatePath, 503);
    c.UpdateExpertOnServer(*c.getExpertBaseData("Wren Halloway"));
    EXPECT_EQ(wren->dirtyData, nullptr);
    wren->GainExpertCard();  // a newer local change while the push is under way
    Drain();
    ASSERT_NE(wren->dirtyData, nullptr) << "the refused changes were dropped";
    EXPECT_EQ(*wren->dirtyData, (Json{{"co", 2}, {"lh", advice}})) << "the newer count wins, the advice time is back";
    EXPECT_FALSE(Stored()["Wren Halloway"].contains("lh") && Stored()["Wren Halloway"]["lh"] == advice);

    ClearFaults();
    c.UpdateExpertOnServer(*c.getExpertBaseData("Wren Halloway"));
    Drain();
    EXPECT_EQ(wren->dirtyData, nullptr);
    // The count is the newer 2 and not the refused 1, so a single later push carries both rounds
    // of changes.
    EXPECT_EQ(Stored()["Wren Halloway"]["co"], 2);
    EXPECT_EQ(Stored()["Wren Halloway"]["lh"], advice);
}

// Needs no sync, since the advice time is kept and judged on the device. The clock is fixed before
// the controller starts, so the time noted for the advice is exactly noon.
TEST_F(ExpertsTest, AdviceComesBackOnlyAfterMoreThanTheCooldown) {
    engine::WallClock::SetFixed(engine::DateTime(2026, 6, 1, 12, 0, 0, engine::DateTimeKind::Utc));
    ZBLExpertsController& c = StartController();
    ZBLExpertProgressData* wren = c.GetProgressData("Wren Halloway");
    ASSERT_NE(wren, nullptr);
    EXPECT_TRUE(wren->AdviceAvailable()) << "never asked";
    wren->UseExpertAdvice();
    EXPECT_EQ((*wren->dirtyData)["lh"], "06/01/2026 12:00:00");
    const int cooldown = ZBLExpertEcon::getExpertCooldown();
    ASSERT_EQ(cooldown, 4);
    // The limit itself still counts as cooling down. With 4 hours, or 14400 seconds, advice used
    // at 12:00:00 is refused at 15:59:59 and at 16:00:00, and comes back at 16:00:01.
    struct Case {
        double secondsLater;
        bool available;
    } cases[] = {{0, false}, {cooldown * 3600.0 - 1, false}, {cooldown * 3600.0, false}, {cooldown * 3600.0 + 1, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.secondsLater);
        engine::WallClock::SetFixed(engine::DateTime(2026, 6, 1, 12, 0, 0, engine::DateTimeKind::Utc).AddSeconds(k.secondsLater));
        EXPECT_EQ(wren->AdviceAvailable(), k.available);
    }
}

// The fourth of March is chosen because day and month are both below 13: a culture that puts the
// day first would read "03/04" as the third of April without failing, and only the comparison
// would show it.
TEST(ExpertRecordTest, TheAdviceTimeReadsTheSameWhateverTheDeviceCulture) {
    engine::DateTime fourthOfMarch(2026, 3, 4, 9, 30, 15, engine::DateTimeKind::Utc);
    const std::string text = ZBLExpertProgressData::FormatHelpTime(fourthOfMarch);
    EXPECT_EQ(text, "03/04/2026 09:30:15");
    for (const char* culture : {"en-US", "en-GB", "de-DE", "fr-FR"}) {
        SCOPED_TRACE(culture);
        ASSERT_TRUE(engine::Culture::SetCurrent(culture));
        EXPECT_EQ(ZBLExpertProgressData::FormatHelpTime(fourthOfMarch), text);
        engine::DateTime read;
        ASSERT_TRUE(ZBLExpertProgressData::ParseHelpTime(text, read));
        EXPECT_EQ(read, fourthOfMarch);
    }
    // A record written in the culture's own form before still loads.
    ASSERT_TRUE(engine::Culture::SetCurrent("de-DE"));
    engine::DateTime read;
    ASSERT_TRUE(ZBLExpertProgressData::ParseHelpTime("04.03.2026 09:30:15", read));
    EXPECT_EQ(read, fourthOfMarch);
    // The fallback to the culture's own form still refuses text that is no date.
    EXPECT_FALSE(ZBLExpertProgressData::ParseHelpTime("not a time", read));
    // The current culture is shared by the whole process, so it is put back for the tests that
    // follow.
    engine::Culture::SetCurrent(engine::Culture::Invariant());
}

// Merges records one after another into the same object, so each step starts from what the last
// one left. The first record moves Birds from 1 to 2, ignores its "mp" of 9, skips the entry
// without a sub-category and appends Owls.
TEST(ExpertRecordTest, AMergeFollowsItsKeyRules) {
    ZBLExpertProgressData p;
    p.name = "Wren Halloway";
    p.unlocked = true;
    p.cardsOwned = 4;
    p.lastHelpUsed = engine::DateTime(2026, 1, 2, 3, 4, 5, engine::DateTimeKind::Utc);
    p.proficiencies = {ZBLCategoryProficiencies(), ZBLCategoryProficiencies()};
    p.proficiencies[0].subCat = "Animals";
    p.proficiencies[0].maxPotential = 3;
    p.proficiencies[0].currentPotential = 1;
    p.proficiencies[1].subCat = "Birds";
    p.proficiencies[1].maxPotential = 3;
    p.proficiencies[1].currentPotential = 1;

    // Absent "ul" and sub-categories keep their values; absent "co" and "lh" reset.
    ASSERT_TRUE(p.Deserialize(Json::parse(R"({"pf": [{"c": "2", "sc": "Birds", "mp": "9"}, {"c": "x"}, {"c": "1", "sc": "Owls"}]})")));
    EXPECT_TRUE(p.unlocked);
    EXPECT_EQ(p.cardsOwned, 0);
    EXPECT_EQ(p.lastHelpUsed, engine::DateTime::MinValue);
    ASSERT_EQ(p.proficiencies.size(), 3u) << "the broken entry is skipped, the new one appended";
    EXPECT_EQ(p.proficiencies[1].currentPotential, 2);
    EXPECT_EQ(p.proficiencies[1].maxPotential, 3) << "the maximum of a known sub-category stays";
    EXPECT_EQ(p.proficiencies[2].subCat, "Owls");

    ASSERT_TRUE(p.Deserialize(Json::parse(R"({"ul": "FALSE", "co": "7", "lh": "01/02/2026 03:04:05"})")));
    EXPECT_FALSE(p.unlocked) << "a boolean read from its text, in any case";
    EXPECT_EQ(p.cardsOwned, 7);
    EXPECT_EQ(p.lastHelpUsed, engine::DateTime(2026, 1, 2, 3, 4, 5, engine::DateTimeKind::Utc));
    ASSERT_TRUE(p.Deserialize(Json::parse(R"({"ul": "maybe", "co": "many"})")));
    EXPECT_FALSE(p.unlocked);
    EXPECT_EQ(p.cardsOwned, 0);

    // The empty object is refused like the other forms, so the rule that a missing "co" resets the
    // count applies just to a record that holds something. The count is set to 3 each time, since
    // a reset would not show on a count of 0.
    for (const char* bad : {"[]", "{}", "\"not json\"", "5"}) {
        SCOPED_TRACE(bad);
        p.cardsOwned = 3;
        EXPECT_FALSE(p.Deserialize(Json::parse(bad)));
        EXPECT_EQ(p.cardsOwned, 3) << "an unreadable record changes nothing";
    }
    // The keys are not in alphabetical order, so this also holds the JSON type to keeping its
    // members in the order they were added.
    std::vector<std::string> keys;
    const Json full = p.SerializeToDictionary();
    for (auto it = full.begin(); it != full.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"n", "ul", "co", "lh", "pf"}));
    EXPECT_EQ(full["pf"][0], (Json{{"c", "1"}, {"sc", "Animals"}, {"mp", "3"}}));
}

}  // namespace
}  // namespace experts_test
