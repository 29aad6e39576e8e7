// The unlocked portraits: the stored lists and their repair, the translation
// to and from the back-end's positions under the data-version rule, the
// one-shot notice, unlocks and their counting, grants into "Special Rewards"
// and the queries; and the packaged collections asset with its pictures.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/prefs/PlayerPrefs.h"
#include "social/leagues/AvatarConfig.h"
#include "tests/social/competition/PortraitFixture.h"
#include "tests/trivia/MissionsSetup.h"
#include "trivia/progression/ZBLMissionsManager.h"
#include "HbTestPaths.h"

namespace portrait_test {
namespace {

using Lists = std::map<std::string, std::vector<std::string>>;

// Runs the portrait data controller against stored text and hand-written server replies, then
// compares its lists, the saved record and the tracked events. Stored text has to be in place
// before Data makes the controller, because the lists are loaded at its start. The table tests
// destroy the controller at the end of a row, so the next row loads afresh. The static grants and
// queries also work with no controller alive, in which case they use the stored record. The last
// test leaves the fixture aside and reads the packaged content files.
std::shared_ptr<PortraitCollectionEcon> AB() { return Asset({"A", "B"}, false); }

// Writes the text as it is, without parsing it, so a test can also plant a record that is broken
// or of the wrong shape.
void Store(const std::string& text) { CPlayerPrefs::SetString(KVPortraitDataController::COLLECTION_KEY, text); }

class PortraitDataTest : public PortraitTest {};

// The back-end knows a portrait by its position in the asset, so names become indexes into the
// collection's list, and collections become indexes into the asset. ["a5", "a0"] goes out as
// [0,5]; a name without a position, such as "zebra", is left out; a collection missing from the
// record still goes out as an empty list.
TEST_F(PortraitDataTest, LocalListsGoOutAsAscendingPositionsOfEveryCollection) {
    const struct {
        const char* name;
        const char* stored;
        const char* body;
    } cases[] = {
        {"A [a0, a1], B []", R"({"A": ["a0", "a1"], "B": []})", R"({"portrait_collections":{"0":[0,1],"1":[]}})"},
        {"unlock order is not sent order", R"({"A": ["a5", "a0"], "B": ["b11"]})",
         R"({"portrait_collections":{"0":[0,5],"1":[11]}})"},
        {"a name the asset does not list", R"({"A": ["a1", "zebra"], "B": []})",
         R"({"portrait_collections":{"0":[1],"1":[]}})"},
        {"B missing from the record", R"({"A": ["a2"]})", R"({"portrait_collections":{"0":[2],"1":[]}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store(c.stored);
        KVPortraitDataController& d = Data(AB());
        // Compared as text, so the order of the positions and of the collection keys counts, not
        // just their content.
        EXPECT_EQ(engine::Dump(Json{{"portrait_collections", d.TranslateForServer()}}), c.body);
        engine::Object::DestroyImmediate(&d.gameObject());
    }
}

// A device below data version 2 takes the server's positions in, keeps what it already held beside
// them, saves the result and moves to version 2. At version 2 the local lists win. Positions
// outside the asset are skipped: [0, 2, 40] for "B" gives b0 and b2, as the collection has twelve
// portraits. A reply must be an object with a boolean success of true and must carry the lists,
// otherwise nothing changes.
TEST_F(PortraitDataTest, RepliesAreTakenInUnderTheDataVersionRule) {
    const struct {
        const char* name;
        int version;  // 0: never stored
        const char* local;
        const char* reply;
        Lists after;
        // saved and notice differ in the version 2 row alone: that reply is accepted, so the
        // notice runs, but its lists are not taken in and nothing is written.
        bool saved;
        bool notice;
    } cases[] = {
        {"version missing: the server's lists, 40 skipped", 0, R"({"A": [], "B": []})",
         R"({"success": true, "portrait_collections": {"1": [0, 2, 40]}})", {{"A", {}}, {"B", {"b0", "b2"}}}, true, true},
        {"version 1: the same", 1, R"({"A": [], "B": []})",
         R"({"success": true, "portrait_collections": {"1": [0, 2, 40]}})", {{"A", {}}, {"B", {"b0", "b2"}}}, true, true},
        {"version 1: what the device holds is kept beside the server's", 1, R"({"A": ["a3"], "B": []})",
         R"({"success": true, "portrait_collections": {"0": [1], "1": [0]}})", {{"A", {"a1", "a3"}}, {"B", {"b0"}}},
         true, true},
        {"version 1: elements that are no positions are skipped", 1, R"({"A": [], "B": []})",
         R"({"success": true, "portrait_collections": {"0": ["a1", -1, 1.5, true, 4], "1": {"x": 1}}})",
         {{"A", {"a4"}}, {"B", {}}}, true, true},
        {"version 2: the local lists stay", 2, R"({"A": ["a0"], "B": []})",
         R"({"success": true, "portrait_collections": {"1": [0, 2, 40]}})", {{"A", {"a0"}}, {"B", {}}}, false, true},
        {"success false", 1, R"({"A": ["a0"], "B": []})",
         R"({"success": false, "portrait_collections": {"1": [0]}})", {{"A", {"a0"}}, {"B", {}}}, false, false},
        {"success as text", 1, R"({"A": ["a0"], "B": []})",
         R"({"success": "true", "portrait_collections": {"1": [0]}})", {{"A", {"a0"}}, {"B", {}}}, false, false},
        {"no lists in the reply", 1, R"({"A": ["a0"], "B": []})", R"({"success": true})", {{"A", {"a0"}}, {"B", {}}},
         false, false},
        {"not an object", 1, R"({"A": ["a0"], "B": []})", R"([1, 2])", {{"A", {"a0"}}, {"B", {}}}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteKey(KVPortraitDataController::VersionPP);
        if (c.version) engine::PlayerPrefs::SetInt(KVPortraitDataController::VersionPP, c.version);
        // This flag is static and outlives the controller, so it is cleared by hand; otherwise a
        // row whose reply is refused would still see the value of an earlier row.
        KVPortraitDataController::hasGottenServerData = false;
        Store(c.local);
        KVPortraitDataController& d = Data(AB());
        EXPECT_EQ(d.versionUpToDate, c.version >= 2);
        int notices = 0;
        d.OnDataUpdatedFromServer = [&notices] { ++notices; };
        // Set by hand as if a request were running. A reply has to clear it whether it is accepted
        // or refused.
        d.inRequest = true;
        Reply(d, c.reply);
        EXPECT_FALSE(d.inRequest);
        EXPECT_EQ(d.progressData, c.after);
        EXPECT_EQ(notices, c.notice ? 1 : 0);
        EXPECT_EQ(KVPortraitDataController::hasGottenServerData, c.notice) << "a taken reply ends the run's GETs";
        // A version that was never stored reads as the default 1, so rows with version 0 and 1
        // both expect 1 when nothing is saved. A saved reply raises it to 2.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(KVPortraitDataController::VersionPP, 1), c.saved ? 2 : std::max(1, c.version));
        // When nothing is saved the record must still equal the text the row planted, which also
        // shows that loading did not rewrite it.
        EXPECT_EQ(Stored(), c.saved ? Json(c.after) : engine::ParseJson(c.local));
        EXPECT_EQ(d.versionUpToDate, c.version >= 2) << "the flag is read at the start of the run only";
        if (c.notice) {
            Reply(d, R"({"success": true, "portrait_collections": {}})");
            EXPECT_EQ(notices, 1) << "the notice runs once";
        }
        engine::Object::DestroyImmediate(&d.gameObject());
    }
}

// A record with usable lists is fitted to the asset: a missing collection is added as an empty
// list and an unknown one is dropped. If the text can't be read, holds no entries, or has a value
// that is not a list of names, the whole record is given up for fresh empty lists.
TEST_F(PortraitDataTest, StoredListsAreRepairedOrReplaced) {
    const struct {
        const char* name;
        const char* stored;
        Lists loaded;
        // True means that the record is compared with the fresh lists after loading. False makes
        // no check on the record, so it does not claim that the text was left untouched.
        bool rewritten;
    } cases[] = {
        {"a collection missing", R"({"A": ["a0", "a1"]})", {{"A", {"a0", "a1"}}, {"B", {}}}, false},
        {"a collection the asset lacks is dropped", R"({"A": ["a0"], "Gone": ["g0"], "B": ["b1"]})",
         {{"A", {"a0"}}, {"B", {"b1"}}}, false},
        {"nothing stored", "", {{"A", {}}, {"B", {}}}, true},
        {"not JSON", "{oops", {{"A", {}}, {"B", {}}}, true},
        {"not an object", R"(["a0"])", {{"A", {}}, {"B", {}}}, true},
        {"no entries", "{}", {{"A", {}}, {"B", {}}}, true},
        {"a list of numbers", R"({"A": [0, 1]})", {{"A", {}}, {"B", {}}}, true},
        {"a text in place of a list", R"({"A": "a0"})", {{"A", {}}, {"B", {}}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store(c.stored);
        KVPortraitDataController& d = Data(AB());
        EXPECT_EQ(d.progressData, c.loaded);
        if (c.rewritten) {
            EXPECT_EQ(Stored(), Json(c.loaded)) << "fresh lists are saved at once";
        }
        engine::Object::DestroyImmediate(&d.gameObject());
    }
    // The log is searched after the loop, and the line it looks for comes from the second row.
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Gone")) << "the dropped list is logged";
}

TEST_F(PortraitDataTest, UnlocksAppendInAssetOrderCountForMissionsAndTrack) {
    engine::GameObject* go = engine::GameObject::Create("ZBLMissionsManager");
    go->SetActive(false);
    ZBLMissionsManager& missions = go->AddComponent<ZBLMissionsManager>();
    go->SetActive(true);
    // The goal of 50 lies above the twelve unlocks made here, so the mission is still running when
    // its progress is read as 12.
    trivia_test::SetMission(missions, {trivia_test::Mission(GoalType::EARN_USER_PORTRAIT, 50)}, 0, 0, true);

    KVPortraitDataController& d = Data(AB());
    std::vector<std::string> unlocked;
    // The call picks the portrait itself, the one after those already unlocked, and returns its
    // name, so twelve calls must give a0 to a11 in order.
    for (int i = 0; i < 12; ++i) unlocked.push_back(d.UnlockNextPortraitInCollection("A"));
    std::vector<std::string> expected;
    for (int i = 0; i < 12; ++i) expected.push_back("a" + std::to_string(i));
    EXPECT_EQ(unlocked, expected);
    EXPECT_EQ(d.GetUnlockedPortraitsByCollection("A"), expected);
    EXPECT_EQ(Stored()["A"], Json(expected)) << "each unlock is saved";
    EXPECT_EQ(missions.missionProgress, 12) << "one portrait mission step per unlock";
    EXPECT_EQ(NonCoin("Portrait Complete"), 12);
    EXPECT_EQ(NonCoin("Portrait Collection Complete"), 1);
    EXPECT_TRUE(d.IsCollectionFullyUnlocked("A"));
    EXPECT_EQ(d.GetFullyUnlockedCollections(), std::vector<std::string>{"A"});
}

// Covers three refusals: the lists have no such collection, the lists have it but the asset
// doesn't, and the collection is already full. In these cases the call returns an empty name, logs
// the error and leaves the lists and the tracking alone.
TEST_F(PortraitDataTest, UnlockErrorsLogAndChangeNothing) {
    KVPortraitDataController& d = Data(AB());
    Unlock(d, "A", 12);
    // Put into the lists directly, because loading would drop a collection that the asset lacks.
    d.progressData["Orphan"] = {};
    const Lists before = d.progressData;
    // Taken after the twelve unlocks of "A", which were tracked themselves, so the check at the
    // end sees just what the refused calls would add.
    const int tracked = NonCoin("Portrait Complete");
    const struct {
        const char* collection;
        const char* error;
    } cases[] = {
        {"Nowhere", "KVPortraitDataController progressData !contain key: Nowhere"},
        {"Orphan", "KVPortraitDataController myEcon is null key: Orphan"},
        {"A", "KVPortraitDataController unlockedPortraits >= myEcon.progressPortraits A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.collection);
        EXPECT_EQ(d.UnlockNextPortraitInCollection(c.collection), "");
        EXPECT_TRUE(Logged(engine::LogLevel::Error, c.error));
    }
    EXPECT_EQ(d.progressData, before);
    EXPECT_EQ(NonCoin("Portrait Complete"), tracked);
}

TEST_F(PortraitDataTest, SpecialGrantsFillTheListOnceEachAndStopWhenFull) {
    KVPortraitDataController& d = Data(Asset({"A"}, true));
    KVPortraitDataController::SavePortraitToSpecialRewards("s_RewardVideoPrimer_Owl", "ad_seen_rewarded_video_primer");
    // The query matches part of a portrait's name: "RewardVideoPrimer" is found inside
    // "s_RewardVideoPrimer_Owl". "Tiger" is part of a name in the asset, but that portrait has not
    // been granted yet, so it answers false.
    EXPECT_TRUE(KVPortraitDataController::IsPortraitCollected("Special Rewards", "RewardVideoPrimer"));
    EXPECT_FALSE(KVPortraitDataController::IsPortraitCollected("Special Rewards", "Tiger"));
    EXPECT_FALSE(KVPortraitDataController::IsPortraitCollected("A", "RewardVideoPrimer"));
    const auto grants = tracker.Of("NonCoin Award");
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(engine::GetString(grants[0], "Source"), "ad_seen_rewarded_video_primer");
    EXPECT_EQ(engine::GetString(grants[0], "Type"), "Portrait");
    // The event's Amount carries the portrait's name, not a number.
    EXPECT_EQ(engine::GetString(grants[0], "Amount"), "s_RewardVideoPrimer_Owl");

    // A repeat neither appends nor tracks, so it cannot fill the list.
    KVPortraitDataController::SavePortraitToSpecialRewards("s_RewardVideoPrimer_Owl", "again");
    EXPECT_EQ(d.GetUnlockedPortraitsByCollection("Special Rewards").size(), 1u);
    EXPECT_EQ(tracker.Of("NonCoin Award").size(), 1u);

    // The list keeps the order of the grants, not the asset's order: the Owl stays ahead of the
    // Tiger, which the asset lists first.
    KVPortraitDataController::SavePortraitToSpecialRewards("s_NewUserRewards_Tiger", "New User Rewards");
    KVPortraitDataController::SavePortraitToSpecialRewards("s_StarterPack_Fox", "Low Price Point Starter Pack");
    EXPECT_EQ(d.GetUnlockedPortraitsByCollection("Special Rewards"),
              (std::vector<std::string>{"s_RewardVideoPrimer_Owl", "s_NewUserRewards_Tiger", "s_StarterPack_Fox"}));
    EXPECT_EQ(Stored()["Special Rewards"].size(), 3u);
    const size_t tracked = tracker.Of("NonCoin Award").size();
    // The special collection has three portraits in this asset and three are granted, so a fourth
    // name is refused.
    KVPortraitDataController::SavePortraitToSpecialRewards("Another_Portrait", "late");
    EXPECT_EQ(d.GetUnlockedPortraitsByCollection("Special Rewards").size(), 3u) << "the list is full";
    EXPECT_EQ(tracker.Of("NonCoin Award").size(), tracked) << "a refused grant tracks nothing";
}

// No controller exists yet, so the grant goes straight into the stored record. The repeated grant
// must find the first one there, or the list would hold the Fox twice. The controller made
// afterwards loads the Fox from the record and adds the missing "A" as an empty list.
TEST_F(PortraitDataTest, AGrantWithoutAControllerWaitsInTheStoredRecord) {
    KVPortraitDataController::SavePortraitToSpecialRewards("s_StarterPack_Fox", "Low Price Point Starter Pack");
    KVPortraitDataController::SavePortraitToSpecialRewards("s_StarterPack_Fox", "again");
    EXPECT_TRUE(KVPortraitDataController::IsPortraitCollected("Special Rewards", "StarterPack"));
    EXPECT_EQ(KVPortraitDataController::UnlockedIn("Special Rewards"), std::vector<std::string>{"s_StarterPack_Fox"});
    KVPortraitDataController& d = Data(Asset({"A"}, true));
    EXPECT_EQ(d.GetUnlockedPortraitsByCollection("Special Rewards"), std::vector<std::string>{"s_StarterPack_Fox"});
    EXPECT_EQ(d.GetUnlockedPortraitsByCollection("A"), std::vector<std::string>{});
}

TEST_F(PortraitDataTest, QueriesAnswerFromTheListsAndTheAsset) {
    SetLanguage("en");
    KVPortraitDataController& d = Data(Asset({"A", "B"}, true));
    // "B" is unlocked before "A", so the combined list below can be in asset order only if it
    // follows the asset and not the time of the unlocks.
    Unlock(d, "B", 2);
    Unlock(d, "A", 1);
    KVPortraitDataController::SavePortraitToSpecialRewards("s_StarterPack_Fox", "t");
    EXPECT_EQ(d.GetAllUnlockedPortraits(), (std::vector<std::string>{"a0", "b0", "b1", "s_StarterPack_Fox"}))
        << "collections in asset order";
    // The collection's names come from the asset and do not depend on progress: twelve names,
    // though two are unlocked.
    EXPECT_EQ(d.GetPortraitNamesByCollection("B").size(), 12u);
    EXPECT_EQ(d.GetPortraitNamesByCollection("B").front(), "b0");
    EXPECT_TRUE(d.GetPortraitNamesByCollection("Nope").empty());
    EXPECT_TRUE(d.GetUnlockedPortraitsByCollection("Nope").empty());
    EXPECT_EQ(d.GetLocalizedCollectionName("A"), "A") << "the name is the default text";
    EXPECT_EQ(d.GetLocalizedCollectionName("Nope"), "Nope");
    EXPECT_FALSE(d.IsCollectionFullyUnlocked("B"));
    EXPECT_FALSE(d.IsCollectionFullyUnlocked("Nope"));
    EXPECT_TRUE(d.GetFullyUnlockedCollections().empty());
    EXPECT_FALSE(KVPortraitDataController::IsPortraitCollected("Nope", ""));
}

// Everything but unreserved characters is percent-encoded, in the query as well as in the path. A
// space becomes %20, and "&" and "=" can't add a query parameter. The slash in "../x?y" becomes
// %2F and the question mark %3F, so the id stays a single path segment.
TEST_F(PortraitDataTest, RequestPathsCarryThePlayerIdEncoded) {
    const struct {
        const char* id;
        const char* get;
        const char* put;
    } cases[] = {
        {"abc_123-X", "/api/portrait_collections?id=abc_123-X", "/api/portrait_collections/abc_123-X"},
        {"a b&c=d", "/api/portrait_collections?id=a%20b%26c%3Dd", "/api/portrait_collections/a%20b%26c%3Dd"},
        {"../x?y", "/api/portrait_collections?id=..%2Fx%3Fy", "/api/portrait_collections/..%2Fx%3Fy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(KVPortraitDataController::GetPath(c.id), c.get);
        EXPECT_EQ(KVPortraitDataController::PutPath(c.id), c.put);
    }
}

// ---- the packaged asset ----

TEST(PortraitCollectionAsset, HoldsThreeCollectionsOfTwelveThenTheSpecialOneWithTheirPictures) {
    std::ifstream in(std::filesystem::path(HB_CONTENT_DIR) / "data/PortraitCollectionEcon.json");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    bool ok = false;
    auto asset = PortraitCollectionEcon::FromJson(engine::ParseJson(text.str(), &ok));
    // ok reports whether the text was valid JSON, and the pointer whether that JSON made an asset;
    // both are needed before the collections are read.
    ASSERT_TRUE(ok && asset);
    std::vector<std::string> names;
    for (const CollectionEcon& c : asset->MyCollections) names.push_back(c.collectionName);
    ASSERT_EQ(names, (std::vector<std::string>{"Safari", "Ocean", "Space", "Special Rewards"}));
    // The three numbered collections come first. The special one after them has its own names and
    // is checked separately.
    for (size_t i = 0; i < 3; ++i) {
        const CollectionEcon& c = asset->MyCollections[i];
        SCOPED_TRACE(c.collectionName);
        ASSERT_EQ(c.progressPortraits.size(), 12u);
        char first[32];
        // Numbers have two digits, so "Safari" runs from ZBL_Safari_01 to ZBL_Safari_12. The count
        // and the two ends are checked here; the names between them are covered by the picture
        // checks below.
        std::snprintf(first, sizeof first, "ZBL_%s_01", c.collectionName.c_str());
        EXPECT_EQ(c.progressPortraits.front(), first);
        EXPECT_EQ(c.progressPortraits.back(), "ZBL_" + c.collectionName + "_12");
        std::string lower = c.collectionName;
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(c.collectionLocKey, "portrait_collection_" + lower);
    }
    const CollectionEcon& special = asset->MyCollections.back();
    EXPECT_EQ(special.progressPortraits,
              (std::vector<std::string>{"ZBL_NewUserRewards_Tiger", "RewardVideoPrimer_Portrait", "Starter_Pack_Cupcake"}));
    // Every picture is packaged, and the players' avatar configuration finds
    // each portrait and its silhouette by the portrait's name.
    const std::filesystem::path root = std::filesystem::path(HB_CONTENT_DIR);
    // The configuration's path is kept without an extension, so the file's ending is added here.
    std::ifstream avatarsFile(root / (std::string(MXR::Social::AvatarConfig::kMemberAvatarsPath) + ".json"));
    ASSERT_TRUE(avatarsFile);
    std::stringstream avatarsText;
    avatarsText << avatarsFile.rdbuf();
    auto avatars = MXR::Social::AvatarConfig::FromJson(engine::ParseJson(avatarsText.str()));
    for (const CollectionEcon& c : asset->MyCollections) {
        EXPECT_TRUE(std::filesystem::exists(root / (c.banner + ".png"))) << c.banner;
        for (const std::string& p : c.progressPortraits) {
            SCOPED_TRACE(p);
            // A portrait needs two picture files, its own and one ending in _silhouette. The
            // configuration must answer with the same paths without ".png", so adding a portrait
            // to the asset also means packaging both pictures and making both names resolvable.
            EXPECT_TRUE(std::filesystem::exists(root / ("UI/Portraits/" + p + ".png")));
            EXPECT_TRUE(std::filesystem::exists(root / ("UI/Portraits/" + p + "_silhouette.png")));
            EXPECT_EQ(avatars->GetPortraitSpriteByName(p), "UI/Portraits/" + p);
            EXPECT_EQ(avatars->GetAltPortraitSpriteByName(p), "UI/Portraits/" + p + "_silhouette");
        }
    }
}

}  // namespace
}  // namespace portrait_test
