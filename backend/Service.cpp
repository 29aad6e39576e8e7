/*
 * Answers the back-end's player, purchase, event, import, invite, leaderboard and tournament
 * requests from one State, which holds the database, the stores built on it and the settings kept
 * in memory. A typical method checks its body, locks State's mutex, resolves the session token to
 * a player through CallingPlayer, LeaderboardPlayer or SessionPlayer, calls a store and wraps the
 * result in a Reply. A sync through CreateUser or UpdateUser has to come first, because it hands
 * out the session those lookups need. Work made of several writes shares a Transaction that counts
 * once Commit is reached, and Guarded turns storage exceptions into a 500. Time is read through
 * State, so that the test clock's shift reaches the sessions, the schedules and the answers alike.
 */
#include "backend/Service.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/DailyVerses.h"
#include "backend/Database.h"
#include "backend/GameEvents.h"
#include "backend/SpecialCategories.h"
#include "backend/ExpertCards.h"
#include "backend/Imports.h"
#include "backend/Hacks.h"
#include "backend/Invites.h"
#include "backend/JsonBody.h"
#include "backend/Leaderboards.h"
#include "backend/Tournaments.h"
#include "backend/PortraitCollections.h"
#include "backend/Leagues.h"
#include "backend/PlayerStore.h"
#include "backend/Purchases.h"
#include "backend/Sessions.h"
#include "backend/Subscriptions.h"
#include "engine/base/EmailAddress.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"

namespace backend {

using Json = nlohmann::ordered_json;

namespace {

// Measured with std::string::size, so the limit counts bytes and not characters: a text of
// two-byte letters reaches it after 100 of them.
constexpr size_t kMaxDeviceIdLength = 200;

// Fields of the player record the back-end decides; a client's copy of them is
// ignored. The status flags are what the game always takes from the answer.
constexpr const char* kServerOwned[] = {"id",          "support",           "hacker",
                                        "hacker_type", "troll",             "network_purchaser",
                                        "ex_n",        "client_upgrade",    "total_sub_p",
                                        "override_user_data", "awards",    "notices",
                                        "merged_into"};

// Sent by the game but never kept: the social-network access token is a
// credential, and the device binding is ours, not the client's word.
constexpr const char* kNotKept[] = {"fb_access_token", "deviceId"};

// Compares by content, as string_view does against a C string. The list behind it steers three
// places at once: MergeClientRecord skips these keys, ServerOwnedFields carries them over a hard
// reset, and ImportDecide does not copy them from the old player. A key added to the list changes
// all three.
bool IsServerOwned(std::string_view key) {
    for (auto* k : kServerOwned)
        if (key == k) return true;
    // A key outside the list belongs to the client, so a new field the game starts sending is
    // stored without any change here.
    return false;
}

// The sign-ins an import never carries from one player to another.
constexpr const char* kAccountIdentity[] = {"email", "verified_email", "apple_user_id"};

// Asked by ImportDecide while it copies the old player's record. Afterwards it writes "email" and
// "verified_email" itself from the verified sign-in, while "apple_user_id" stays whatever the
// importing player's record already had.
bool IsAccountIdentity(std::string_view key) {
    for (auto* k : kAccountIdentity)
        if (key == k) return true;
    return false;
}

// Asked wherever a record is filled from a client or from another player, in MergeClientRecord and
// ImportDecide. EditPlayer does not ask, so a value set there stays in the record as given.
bool IsNotKept(std::string_view key) {
    for (auto* k : kNotKept)
        if (key == k) return true;
    return false;
}


// Fills in the status and body; a caller that needs a delay or a session sets those members on the
// returned Reply, as UpdateUser does.
Reply JsonReply(const Json& body, int status = 200) { return Reply{status, engine::Dump(body)}; }

// The JSON types CheckKinds can demand. A new one needs its case in both HasKind and KindName,
// which switch over the same values.
enum class Kind { String, Object, Array, Boolean };

// The match is exact and nothing is converted: the text "true" is no Boolean, and a JSON null
// matches none of the four kinds. A key that is present with null therefore fails CheckKinds,
// while an absent key passes.
bool HasKind(const Json& v, Kind kind) {
    switch (kind) {
        case Kind::String: return v.is_string();
        case Kind::Object: return v.is_object();
        case Kind::Array: return v.is_array();
        case Kind::Boolean: return v.is_boolean();
    }
    // Reached by a value outside the enum alone, since each named kind returns above.
    return false;
}

// Worded to follow "must be" in the message of CheckKinds, as in: "bucket" must be a text.
const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::String: return "a text";
        case Kind::Object: return "a JSON object";
        case Kind::Array: return "a list";
        case Kind::Boolean: return "true or false";
    }
    return "?";
}

// One line of a CheckKinds table. The key is a bare pointer that is not copied, so it has to
// outlive the check; the tables here use string literals.
struct FieldRule {
    const char* key;
    Kind kind;
};

// Keys that are optional but, when present, must have the given kind.
bool CheckKinds(const Json& body, std::initializer_list<FieldRule> rules, Reply& error) {
    // Stops at the first rule that fails, so the order of the table decides which of several wrong
    // fields the client hears about.
    for (const auto& rule : rules) {
        auto it = body.find(rule.key);
        // An absent key is fine here. A caller that cannot do without a key has to test for it
        // separately, as CheckSyncBody does for "device".
        if (it != body.end() && !HasKind(*it, rule.kind)) {
            error = ErrorReply(400, std::string("\"") + rule.key + "\" must be " + KindName(rule.kind));
            return false;
        }
    }
    return true;
}

// True for a JSON true and nothing else: an absent key, null, 1 and the text "true" all read as
// false. The type is tested before get<bool>(), which throws on any other type.
bool FlagSet(const Json& body, const char* key) {
    auto it = body.find(key);
    return it != body.end() && it->is_boolean() && it->get<bool>();
}

// A sync body: the device, its bucket and description, and for a known player its record.
bool CheckSyncBody(const Json& body, Reply& error) {
    // The one required field of a sync. CreateUser and UpdateUser read it as a string without
    // testing again, so this check has to run before either of them touches the body.
    auto device = body.find("device");
    if (device == body.end() || !device->is_string() || device->get_ref<const std::string&>().empty() ||
        device->get_ref<const std::string&>().size() > kMaxDeviceIdLength) {
        error = ErrorReply(400, "\"device\" must be a non-empty text");
        return false;
    }
    // Later steps rely on these kinds: TakeSyncExtras calls get<std::string>() on "bucket" and
    // "fb_auid", and UpdateUser reads "_method" as text outside Guarded, where a type exception
    // would not be turned into an answer.
    return CheckKinds(body,
                      {{"user", Kind::Object},
                       {"versions", Kind::Object},
                       {"bucket", Kind::String},
                       {"device_properties", Kind::Object},
                       {"ps_knobs", Kind::Boolean},
                       {"no_update", Kind::Boolean},
                       {"hard_reset", Kind::Boolean},
                       {"_method", Kind::String},
                       {"fb_auid", Kind::String}},
                      error);
}

// Used for a hard reset, where the result becomes the whole record before the client's copy is
// merged on top. As "override_user_data" is on the list, a pending override survives the reset and
// is still there for the next ordinary update.
Json ServerOwnedFields(const Json& record) {
    Json kept = Json::object();
    for (auto it = record.begin(); it != record.end(); ++it)
        if (IsServerOwned(it.key())) kept[it.key()] = it.value();
    return kept;
}

// Merges at the top level only. A key the client sends replaces the stored value whole, nested
// objects included, and a key it leaves out keeps its stored value: {"a": 1, "b": {"x": 1, "y":
// 2}} merged with {"b": {"x": 5}} gives {"a": 1, "b": {"x": 5}}.
void MergeClientRecord(Json& record, const Json& user) {
    for (auto it = user.begin(); it != user.end(); ++it) {
        if (IsServerOwned(it.key()) || IsNotKept(it.key())) continue;
        record[it.key()] = it.value();
    }
}

// The name a player shows on boards: the property bag's "profile_name".
std::string ProfileNameOf(const Json& record) {
    // A missing, empty or non-text name falls through to "Player", so the callers can rely on a
    // name that is not empty.
    auto it = record.find("profile_name");
    if (it != record.end() && it->is_string() && !it->get_ref<const std::string&>().empty()) return it->get<std::string>();
    return "Player";
}

// Reads a number that a record may hold either as a JSON number or as text, and gives nothing when
// there is no usable value, so that callers can tell "absent" from 0.
std::optional<double> NumberOf(const Json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end()) return std::nullopt;
    if (it->is_number()) return it->get<double>();
    if (!it->is_string()) return std::nullopt;
    const std::string& text = it->get_ref<const std::string&>();
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // The first test catches text without a number at its start, the empty text included. The
    // second catches leftovers, so "12x" is refused while "12" gives 12. The last refuses "inf"
    // and "nan", which strtod accepts.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The game trusts the server's copy when it is further in level or purchases;
// the server must then not let the device's older copy overwrite it.
bool ServerAhead(const Json& record, const Json& user) {
    // One key is enough: with level 12 stored against 10 sent, the server is ahead even if the
    // client's "total_purchase" is higher. Equal values do not count as ahead, and a key that is
    // missing or unreadable on either side is passed over.
    for (const char* key : {"level", "total_purchase"}) {
        auto server = NumberOf(record, key), client = NumberOf(user, key);
        if (server && client && *server > *client) return true;
    }
    return false;
}

// Device facts and the A/B bucket travel beside the record; keep the latest.
void TakeSyncExtras(PlayerRow& row, const Json& body) {
    // Expects a body that passed CheckSyncBody, since get<std::string>() throws on another type. A
    // key the body lacks leaves the stored value alone. UpdateUser calls this even when it
    // declines the client's record, so these fields can be newer than the record beside them.
    if (auto it = body.find("bucket"); it != body.end()) row.bucket = it->get<std::string>();
    if (auto it = body.find("device_properties"); it != body.end()) row.deviceProperties = *it;
    if (auto it = body.find("fb_auid"); it != body.end()) row.fbAuid = it->get<std::string>();
}

// Used until a settings file is loaded (the same as backend/settings.json).
Json DefaultSettings() {
    return Json{{"video_ads", {{"va_rew_gems", 15}, {"va_rew", {{"np", 25}, {"otp", 25}, {"rp", 25}}}}},
                {"banner_control", {{"bc_on", true}, {"bc_lvl", 4}, {"bc_refresh", 30}}},
                {"remove_ads_forever_price_update", {{"raf_p", 4.99}}}};
}

// Served by Experiments and by Settings in debug mode until LoadSettings runs. That call replaces
// the list even when its file has no "debug_experiments", in which case the list becomes empty.
Json DefaultExperiments() {
    return Json::array({Json{{"name", "lobby_layout"},
                             {"id", 1},
                             {"success", true},
                             {"requirements", {{"client_version", "1.0"}}}}});
}

// Seconds since the system clock's epoch with their fraction kept, so that ServerTimeAnswer can
// still give milliseconds. This is the default of State::clock until SetClock puts another source
// in its place.
double SystemSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// The built-in cross-promotion catalogue (below).
nlohmann::ordered_json DefaultNetworkGames();

}  // namespace

// The one shape for refusals that carry an HTTP failure status. Answers that refuse with status
// 200 are built elsewhere, by Refused and InviteRefusal.
Reply ErrorReply(int status, std::string_view message) {
    return JsonReply(Json{{"success", false}, {"error", std::string(message)}}, status);
}

// Everything the service shares between requests. The settings, knobs, promotions, error reports
// and queued answers below are plain members and start over with the process; the stores work on
// the database. The helper methods take no lock: they expect the caller to hold the mutex.
struct Service::State {
    explicit State(const std::string& path)
        : db(path),
          players(db),
          sessions(db),
          leagues(db),
          leaderboards(db),
          purchases(db),
          subscriptions(db),
          gameEvents(db),
          specialCategories(db),
          experts(db),
          imports(db),
          invites(db),
          portraits(db),
          tournaments(db),
          rng(std::random_device{}()) {}

    // One lock for the whole State, the database included, which makes a lookup followed by a
    // write a single step as seen from other requests. A std::mutex cannot be locked twice by one
    // thread, so no helper in State and no callback run under it may lock again.
    std::mutex mutex;
    // Has to stay above the stores. Members are built in the order they are declared and destroyed
    // in reverse, and the stores' constructors are handed this object.
    Database db;
    PlayerStore players;
    SessionStore sessions;
    LeagueService leagues;
    LeaderboardStore leaderboards;
    PurchaseStore purchases;
    SubscriptionStore subscriptions;
    // Only the path is held. It is passed along with each receipt check and each subscription
    // registration, so a path set later applies from the next request on.
    std::string storeKeyFile;
    GameEventStore gameEvents;
    SpecialCategoryStore specialCategories;
    ExpertCardStore experts;
    ImportStore imports;
    InviteStore invites;
    PortraitCollectionStore portraits;
    TournamentStore tournaments;
    // Draws player ids and support codes. A standard random engine changes with every draw and is
    // not made for concurrent use, so it is used with the mutex held.
    std::mt19937_64 rng;
    // The raw time source. Reading it directly would miss the test shift; Seconds() is the way to
    // ask for the time.
    Clock clock = SystemSeconds;
    HackLog hacks;
    // The test clock's shift of the server clock (PUT /test/clock): every
    // answer's "srv_time", the sessions and the event schedule follow it.
    double clockOffset = 0;

    // What the next update answer of a player looks like (test control).
    struct NextAnswer {
        // Adds "no_server_data" to the one answer, beside the flag of the same purpose in State
        // that covers every sync.
        bool noServerData = false;
        int delayMs = 0;
        // 0 lets the update run normally. Any other value makes UpdateUser answer with it before
        // the player's record is touched; QueueForPlayer lets 400 to 599 through.
        int status = 0;
    };
    // By player id, one entry at most for each. UpdateUser removes the entry as it reads it, so
    // the effect lasts for a single update.
    std::map<std::string, NextAnswer> nextAnswers;

    // Knob sections by title; the main title's always exists.
    std::map<std::string, Json, std::less<>> knobs{{Service::kMainTitle, Json::object()}};
    // Keeps the log from repeating itself on each sync of a title that has no sections of its own.
    // The transparent comparison lets the title maps be searched with a string_view, without
    // building a string first.
    std::set<std::string, std::less<>> titlesWarned;
    // One counter for every title together. SetKnobs raises it; LoadKnobs leaves it alone. Syncs
    // send it as text under "meta".
    long knobsVersion = 1;
    Json settings = DefaultSettings();
    Json experiments = DefaultExperiments();
    // The consent answer: "show" as served (a boolean is served as its text),
    // or an answer that reports no success.
    Json gdprShow = "false";
    // When false, Gdpr answers {"success": false} without any "show".
    bool gdprSuccess = true;
    // Cross-promotion test control.
    struct Promotion {
        // Sent as it stands with the game of the day; the default also serves players nobody has
        // arranged anything for.
        std::string status = "active";
        // Absent means the list is made from the catalogue. A list that is present but empty is
        // different: the player then gets no promotions at all.
        std::optional<Json> promos;
    };
    // By player id, written by SetGameOfTheDay. The id is not checked against the stored players,
    // so an entry can be made before its player exists.
    std::map<std::string, Promotion, std::less<>> promotions;
    // The catalogue of both cross-promotion routes, and whether its first
    // promotion is the manual pick (absent: the answer says nothing).
    Json networkGames = DefaultNetworkGames();
    // Three states: absent leaves "manual" out of the answer, while true and false are both sent.
    std::optional<bool> manualPromotion;
    DailyVerseBook verses;
    // Error reports as received (test control), the latest kMaxKeptReports.
    static constexpr size_t kMaxKeptReports = 200;
    // Oldest first. ErrorReport drops the front entry once the list is full, so the size stays at
    // or below the limit.
    std::vector<Json> errorReports;
    // Applies to every sync answer until SetSync changes it, unlike NextAnswer::noServerData,
    // which is used up by one update.
    bool noServerData = false;
    // Empty means none was set, and Settings then leaves "deeplink_signing_key" out.
    std::string deeplinkPublicKey;

    // The one place where the shift is added. Code that needs the time goes through this method,
    // NowSeconds or ServerTimeAnswer, so that moving the test clock moves everything together.
    double Seconds() { return clock() + clockOffset; }
    // Rounds down and does not merely cut the fraction off, which matters once a shift takes the
    // time below zero: -0.5 gives -1, where a plain cast would give 0.
    std::int64_t NowSeconds() { return static_cast<std::int64_t>(std::floor(Seconds())); }
    // Milliseconds are plenty; rounding keeps the number's text short.
    double ServerTimeAnswer() { return std::round(Seconds() * 1000.0) / 1000.0; }

    // Twenty-four hex digits, drawn again until no player has the id. The mutex is held from here
    // until CreateUser inserts the row, so no other request can take the id in between. Taking the
    // remainder by 16 keeps the digits even, as 16 divides the generator's 2^64 values exactly.
    std::string NewId() {
        static constexpr char kHex[] = "0123456789abcdef";
        for (;;) {
            std::string id;
            for (int i = 0; i < 24; ++i) id += kHex[rng() % 16];
            if (!players.IdTaken(id)) return id;
        }
    }

    // Three pairs of easily read characters, as the game's "00-00-00" placeholder.
    std::string NewSupportCode() {
        static constexpr char kChars[] = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
        for (;;) {
            std::string code;
            // Positions 2 and 5 are the dashes, which leaves six drawn characters in a code such
            // as "7K-M3-QX", or 32^6 = 1,073,741,824 different codes. A code already in use is
            // drawn again.
            for (int i = 0; i < 8; ++i) code += (i == 2 || i == 5) ? '-' : kChars[rng() % (sizeof kChars - 1)];
            if (!players.SupportTaken(code)) return code;
        }
    }

    // The "user" object of an answer, with what waits for the player unless the
    // client said it will not read this answer.
    Json UserAnswer(const PlayerRow& row, bool deliver) {
        // Works on a copy. The awards, notices and default category list added below belong to the
        // answer and must not end up in the stored record, which the caller may still write
        // afterwards.
        Json user = row.record;
        // The trivia titles read the categories unlocked early for this player
        // (settable per player); none by default.
        if (!user.contains("early_unlocked_categories") || !user["early_unlocked_categories"].is_array())
            user["early_unlocked_categories"] = Json::array();
        // With `deliver` false the queue is neither read out nor emptied, so awards wait for an
        // answer the client will read.
        if (!deliver) return user;
        Json awards = Json::array(), notices = Json::array();
        // 0 stands for "nothing was waiting"; the check before the removal below relies on it.
        std::int64_t last = 0;
        for (auto& item : players.Pending(row.id)) {
            (item.kind == "award" ? awards : notices).push_back(std::move(item.body));
            // Ends as the sequence number of the last item handed out. Passing it to RemovePending
            // ties the removal to what this answer carries.
            last = item.seq;
        }
        // An empty list is left out, so that the client sees "awards" and "notices" when there is
        // something in them. If the record itself has a key of that name, the queued items replace
        // it in the answer.
        if (!awards.empty()) user["awards"] = std::move(awards);
        if (!notices.empty()) user["notices"] = std::move(notices);
        // In a sync this happens inside the caller's transaction: if the sync fails before Commit,
        // the items are still queued for the next one.
        if (last) players.RemovePending(row.id, last);
        return user;
    }

    // A title without its own sections gets the main title's, with one
    // warning per title in the log.
    const Json& KnobsFor(std::string_view title) {
        // Gives back a reference into the map, good for as long as the mutex is held. SyncAnswer
        // copies the sections into its answer before the lock is released.
        if (title.empty()) title = Service::kMainTitle;
        if (auto it = knobs.find(title); it != knobs.end()) return it->second;
        // insert reports true in `second` just the first time a title is added, which is what
        // limits the warning to one for each title.
        if (titlesWarned.insert(std::string(title)).second)
            engine::Log::Warning("backend: no knob file for the title " + std::string(title) + "; it gets the " +
                                 Service::kMainTitle + " sections");
        // Cannot miss: the main title's entry is made together with the map, and nothing here
        // removes an entry.
        return knobs.at(Service::kMainTitle);
    }

    // The common shape of the answers of CreateUser, UpdateUser and ImportDecide: the record under
    // "user", the title's knobs under "data", the knobs' version under "meta" and the server's
    // time. The record comes in ready-made from UserAnswer, so this method never touches the award
    // queue.
    Json SyncAnswer(Json user, std::string_view title) {
        Json answer;
        answer["user"] = std::move(user);
        answer["data"] = Json{{"knobs", KnobsFor(title)}};
        answer["meta"] = Json{{"versions", {{"knobs", std::to_string(knobsVersion)}}}};
        answer["srv_time"] = ServerTimeAnswer();
        if (noServerData) answer["no_server_data"] = true;
        return answer;
    }

    // The player a player-scoped request acts for, or the answer it gets instead.
    struct Caller {
        // Set when the request may go on. When it is empty, `denied` holds the answer to send, so
        // callers test `player` first and return `denied` otherwise.
        std::optional<PlayerRow> player;
        Reply denied;
    };
    // Turns a session token and the player id named by the request into that player's row. The id
    // is compared with the session's before the player is looked up, so a live session asking for
    // an unknown id gets a 403. Routes that owe a 404 in that case look the player up themselves
    // first, or use LeaderboardPlayer.
    Caller CallingPlayer(std::string_view token, std::string_view playerId) {
        Caller caller;
        auto session = sessions.Find(token, NowSeconds());
        if (!session) {
            caller.denied = ErrorReply(401, "no valid session: sync first");
            return caller;
        }
        // A session acts for the single player it was opened for, even when the same device has
        // other players.
        if (session->playerId != playerId) {
            caller.denied = ErrorReply(403, "this session belongs to another player");
            return caller;
        }
        auto row = players.Find(std::string(playerId));
        // A session also holds the device it was opened on. If the player's row now names another
        // device, the session counts as ended and the client has to sync again.
        if (!row || row->device != session->device) {
            caller.denied = ErrorReply(401, "no valid session: sync first");
            return caller;
        }
        caller.player = std::move(row);
        return caller;
    }

    // The caller of a leaderboard route acting on `playerId`: 401 without a
    // live session, 404 for an unknown player, 403 for another player's.
    Caller LeaderboardPlayer(std::string_view token, std::string_view playerId) {
        // Makes the same tests as CallingPlayer in another order. With a live session of player A,
        // an unknown id gives 404, player B's id gives 403 and A's own id goes on to the device
        // test.
        Caller caller;
        auto session = sessions.Find(token, NowSeconds());
        if (!session) {
            caller.denied = ErrorReply(401, "no valid session: sync first");
            return caller;
        }
        // Has to come before the ownership test below; the other way round, an unknown id would be
        // answered with 403.
        auto row = players.Find(std::string(playerId));
        if (!row) {
            caller.denied = ErrorReply(404, "unknown player");
            return caller;
        }
        if (session->playerId != playerId) {
            caller.denied = ErrorReply(403, "this session belongs to another player");
            return caller;
        }
        if (row->device != session->device) {
            caller.denied = ErrorReply(401, "no valid session: sync first");
            return caller;
        }
        caller.player = std::move(row);
        return caller;
    }

    // A ranked player's name and picture are its leagues profile's, else its
    // record's; its country is the record's ("US" by default).
    LeaderboardStore::Facts LeaderboardFacts(const std::string& playerId) {
        // Built up in three layers: these defaults, then the player's record, then the leagues
        // profile. An id without a player row still gets usable facts, so a ranking can always be
        // filled in.
        LeaderboardStore::Facts facts{"Player", 0, "US"};
        auto row = players.Find(playerId);
        if (row) {
            const Json& r = row->record;
            if (auto it = r.find("country"); it != r.end() && it->is_string() && !it->get_ref<const std::string&>().empty())
                facts.country = it->get<std::string>();
            if (auto it = r.find("profile_name"); it != r.end() && it->is_string() && !it->get_ref<const std::string&>().empty())
                facts.name = it->get<std::string>();
            // Kept within 0 to 24: a stored 30 becomes 24 and -3 becomes 0. A picture number held
            // as text is passed over and leaves 0.
            if (auto it = r.find("profile_avatar_id"); it != r.end() && it->is_number_integer())
                facts.avatar = std::clamp(it->get<int>(), 0, 24);
        }
        // Runs last so that it wins over the record. It sets the name and the picture; the country
        // stays as found above. Without a row in the table the earlier values stand.
        Statement st = db.Prepare("SELECT name, avatar FROM league_members WHERE player_id = ?");
        st.Bind(1, playerId);
        if (st.Step()) {
            facts.name = st.Text(0);
            facts.avatar = static_cast<int>(st.Int(1));
        }
        return facts;
    }

    // The player of a live session, or the 401 it gets instead.
    std::optional<PlayerRow> SessionPlayer(std::string_view token, Reply& denied) {
        // For routes that name no player in the request, or that need to know the caller before
        // looking at the id. A missing session, a missing player and a changed device all get the
        // same 401.
        auto session = sessions.Find(token, NowSeconds());
        std::optional<PlayerRow> row;
        if (session) row = players.Find(session->playerId);
        // The order of the two tests matters: a row can only have been found through a session, so
        // once `row` is known to be set, `session` may be read.
        if (!row || row->device != session->device) {
            denied = ErrorReply(401, "no valid session: sync first");
            return std::nullopt;
        }
        return row;
    }

    // The session an answered sync hands back: the caller's own live one, else a new one.
    std::string SyncSession(const PlayerRow& row, std::string_view token) {
        // One reading of the time serves the pruning, the lookup and the opening, so the three
        // agree on which sessions are still live.
        const std::int64_t now = NowSeconds();
        sessions.Prune(row.id, now);
        // A token is handed back only if it belongs to this very player and device. One from
        // another player, or from before a device change, leads to a new session and is not
        // carried over.
        if (auto live = sessions.Find(token, now); live && live->playerId == row.id && live->device == row.device)
            return std::string(token);
        return sessions.Open(row.id, row.device, now);
    }

    // The test-control view of a player. It lists the waiting awards and notices without removing
    // them, unlike UserAnswer, so looking at a player does not change what the next sync delivers.
    Json PlayerView(const PlayerRow& row) {
        Json pendingAwards = Json::array(), pendingNotices = Json::array();
        for (auto& item : players.Pending(row.id))
            (item.kind == "award" ? pendingAwards : pendingNotices).push_back(std::move(item.body));
        Json player{{"id", row.id},
                    {"fb_credentials", players.HasSocialCredentials(row.id)},
                    {"device", row.device},
                    {"support", row.support},
                    {"bucket", row.bucket},
                    {"user", row.record},
                    {"device_properties", row.deviceProperties},
                    {"fb_auid", row.fbAuid ? Json(*row.fbAuid) : Json(nullptr)},
                    {"created_at", row.createdAt},
                    {"updated_at", row.updatedAt},
                    {"pending", {{"awards", pendingAwards}, {"notices", pendingNotices}}}};
        return Json{{"success", true}, {"player", std::move(player)}};
    }
};

namespace {

// Storage faults become a 500 with a JSON error instead of a dropped request.
template <class F>
Reply Guarded(const char* route, F&& f) {
    // Runs the body of a route and returns its Reply. The lock and the transaction are locals of
    // that body, so they are already gone when a handler below runs: uncommitted writes are
    // dropped and the mutex is free while the error is logged. Other exception types pass through
    // to the caller.
    try {
        return f();
    } catch (const DatabaseError& e) {
        engine::Log::Error(std::string("backend: ") + route + ": " + e.what());
        return ErrorReply(500, "storage failure");
    } catch (const Json::exception& e) {
        // Reached when a JSON value turns out to have another type than the code asked for. The
        // details go to the log, and the client gets a general text.
        engine::Log::Error(std::string("backend: ") + route + ": " + e.what());
        return ErrorReply(500, "internal error");
    }
}

}  // namespace

Service::Service(const std::string& dbPath) : state_(std::make_unique<State>(dbPath)), dbPath_(dbPath) {}

// Stands below the definition of State, because destroying the pointer needs the complete type.
Service::~Service() = default;

// Replaces the time source and leaves the shift of SetTestClock alone, which is still added on top
// of the new clock.
void Service::SetClock(Clock clock) {
    std::lock_guard lock(state_->mutex);
    state_->clock = std::move(clock);
}

// Accepts 1 to 32 letters and digits. The character is taken as unsigned char because isalnum is
// undefined for negative values, which a plain char can have for bytes above 127.
bool Service::IsTitleName(std::string_view title) {
    if (title.empty() || title.size() > 32) return false;
    for (unsigned char ch : title)
        if (!std::isalnum(ch)) return false;
    return true;
}

// Replaces the whole set of one title, where SetKnobs replaces the given sections one by one.
// Everything is checked before the lock is taken, so a bad file leaves the current set as it was.
bool Service::LoadKnobs(std::string_view title, std::string_view json, std::string& error) {
    if (!IsTitleName(title)) {
        error = "\"" + std::string(title) + "\" is not a title name";
        return false;
    }
    Reply bad;
    auto sections = ParseJsonObject(json, bad);
    if (!sections) {
        // ParseJsonObject reports a failure as a ready Reply, so the plain text for the caller's
        // log is taken back out of its JSON body.
        error = Json::parse(bad.body)["error"].get<std::string>();
        return false;
    }
    // Each section has to be an object. One wrong section refuses the whole file, so a title never
    // gets half a set.
    for (auto it = sections->begin(); it != sections->end(); ++it) {
        if (!it->is_object()) {
            error = "knob section \"" + it.key() + "\" is not a JSON object";
            return false;
        }
    }
    std::lock_guard lock(state_->mutex);
    state_->knobs.insert_or_assign(std::string(title), std::move(*sections));
    return true;
}

// Settings hands this value to the game as "deeplink_signing_key"; an empty text takes the key out
// of the answer again.
void Service::SetDeeplinkPublicKey(std::string publicKeyBase64) {
    std::lock_guard lock(state_->mutex);
    state_->deeplinkPublicKey = std::move(publicKeyBase64);
}

// Makes a new player from the first sync of a device: the server's own fields first, then the
// client's record on top, then the stored row, the answer and a session. A repeated call makes
// another player, as the device is not looked up here.
Reply Service::CreateUser(std::string_view body, std::string_view title) {
    Reply error;
    auto request = ParseJsonObject(body, error);
    if (!request || !CheckSyncBody(*request, error)) return error;
    return Guarded("create user", [&] {
        auto& s = *state_;
        // Locked before the transaction is opened. Locals are destroyed in reverse order, so the
        // transaction is over before another request can get in. The other methods that open a
        // transaction keep the same order.
        std::lock_guard lock(s.mutex);
        Transaction tx(s.db);
        PlayerRow row;
        row.id = s.NewId();
        row.device = (*request)["device"].get<std::string>();
        row.support = s.NewSupportCode();
        // Every key set here is on the server-owned list, so the merge that follows cannot
        // overwrite any of them with the client's values.
        row.record = Json{{"id", row.id},
                          {"support", row.support},
                          {"hacker", false},
                          {"hacker_type", "Unknown"},
                          {"troll", false},
                          {"network_purchaser", "false"},
                          {"ex_n", "no_experiment"},
                          {"client_upgrade", false},
                          {"total_sub_p", 0}};
        if (auto user = request->find("user"); user != request->end()) MergeClientRecord(row.record, *user);
        TakeSyncExtras(row, *request);
        row.createdAt = row.updatedAt = s.NowSeconds();
        s.players.Insert(row);
        // "no_update" means the client will not read this answer, and so nothing is taken out of
        // the award queue for it.
        Json answer = s.SyncAnswer(s.UserAnswer(row, !FlagSet(*request, "no_update")), title);
        Reply reply = JsonReply(answer);
        // A new player has no session yet. An empty token cannot match one of this fresh id, so
        // SyncSession opens a new session.
        reply.session = s.SyncSession(row, {});
        // Comes after the answer and the session are ready: an exception in any step before it
        // leaves neither a player nor a session behind.
        tx.Commit();
        engine::Log::Info("backend: created player " + row.id);
        return reply;
    });
}

// Syncs an existing player. It finds the row, applies a queued test answer if there is one,
// decides whose record counts, builds the answer and stores the row, with the award queue and the
// session in the same transaction.
Reply Service::UpdateUser(std::string_view id, std::string_view body, bool viaPost, std::string_view title,
                          std::string_view session) {
    Reply error;
    auto request = ParseJsonObject(body, error);
    if (!request || !CheckSyncBody(*request, error)) return error;
    // Plain POST is refused because it is the verb for making a player. value() gives the empty
    // text for an absent "_method"; a "_method" of another type was already refused by
    // CheckSyncBody.
    if (viaPost && request->value("_method", std::string()) != "PUT")
        return ErrorReply(405, "a player is updated with PUT, or POST with \"_method\": \"PUT\"");
    return Guarded("update user", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        Transaction tx(s.db);
        auto row = s.players.Find(std::string(id));
        if (!row) return ErrorReply(404, "unknown player");
        // The player is matched by the device named in the body. The session token plays no part
        // here and matters at the end, where SyncSession decides whether it can be handed back.
        if (row->device != (*request)["device"].get_ref<const std::string&>())
            return ErrorReply(403, "this player belongs to another device");
        State::NextAnswer next;
        // Taken out of the map before it is applied, so it works once whatever becomes of this
        // request. An update refused above, for an unknown player or another device, does not use
        // it up.
        if (auto it = s.nextAnswers.find(row->id); it != s.nextAnswers.end()) {
            next = it->second;
            s.nextAnswers.erase(it);
        }
        // Leaves before the record, the award queue or the session is touched. To the client this
        // looks like a server failure, and its next sync finds everything as it was.
        if (next.status) {
            Reply failed = ErrorReply(next.status, "injected failure");
            failed.delayMs = next.delayMs;
            return failed;
        }
        // False when the client says it will not read the answer. The queued awards, the client's
        // record and a pending override are then all left for a later sync.
        bool deliver = !FlagSet(*request, "no_update");
        bool reset = FlagSet(*request, "hard_reset");
        // A hard reset starts the record over from what the client now holds.
        if (reset) row->record = ServerOwnedFields(row->record);
        // "override_user_data" asks the game to take the server's copy, once.
        bool forced = !reset && FlagSet(row->record, "override_user_data");
        // An answer the client will not read does not take its record either.
        auto user = request->find("user");
        // The client's record is taken if it will read the answer, no override is pending, and it
        // is not behind. With level 12 stored and 10 sent, the stored record stays and goes out in
        // the answer; with 12 against 12 the client's is merged. After a hard reset it is merged
        // without the comparison.
        if (user != request->end() && deliver && !forced && (reset || !ServerAhead(row->record, *user)))
            MergeClientRecord(row->record, *user);
        TakeSyncExtras(*row, *request);
        // Built before the override flag is erased below, so this answer still carries
        // "override_user_data" and the next one does not. That order is what makes the override
        // reach the client exactly once.
        Json answer = s.SyncAnswer(s.UserAnswer(*row, deliver), title);
        if (next.noServerData) answer["no_server_data"] = true;
        if (forced && deliver) row->record.erase("override_user_data");
        row->updatedAt = s.NowSeconds();
        s.players.Update(*row);
        Reply reply = JsonReply(answer);
        reply.delayMs = next.delayMs;
        // Hands the caller's token back while it is good for this player and device, so a client
        // that syncs often keeps one session.
        reply.session = s.SyncSession(*row, session);
        // The stored record, the emptied queue and the session take effect together. Leaving early
        // through an exception keeps the awards queued.
        tx.Commit();
        return reply;
    });
}

// Expects "features" as an object and, if present, "debug_experiments" as a list. Both are checked
// before the lock, so a bad file changes nothing.
bool Service::LoadSettings(std::string_view json, std::string& error) {
    Reply bad;
    auto file = ParseJsonObject(json, bad);
    if (!file) {
        error = Json::parse(bad.body)["error"].get<std::string>();
        return false;
    }
    auto features = file->find("features");
    if (features == file->end() || !features->is_object()) {
        error = "\"features\" must be a JSON object";
        return false;
    }
    auto experiments = file->find("debug_experiments");
    if (experiments != file->end() && !experiments->is_array()) {
        error = "\"debug_experiments\" must be a list";
        return false;
    }
    std::lock_guard lock(state_->mutex);
    // Replaces every feature, the built-in ones included. SetSettings, by contrast, changes the
    // features it is given and keeps the rest.
    state_->settings = *features;
    state_->experiments = experiments != file->end() ? *experiments : Json::array();
    return true;
}

// Starts from a copy of the shared settings, so the key and the experiments added for one answer
// do not stay in them.
Reply Service::Settings(std::string_view session, std::string_view id, bool debug) {
    return Guarded("settings", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        auto caller = s.CallingPlayer(session, id);
        if (!caller.player) return caller.denied;
        Json answer = s.settings;
        // Written after the features, so it wins if a settings file has a feature of the same
        // name.
        if (!s.deeplinkPublicKey.empty()) answer["deeplink_signing_key"] = s.deeplinkPublicKey;
        if (debug) answer["debug_experiments"] = s.experiments;
        return JsonReply(answer);
    });
}

void Service::SetStoreKeyFile(std::string path) {
    std::lock_guard lock(state_->mutex);
    state_->storeKeyFile = std::move(path);
}

namespace {

// The text members a purchase body must carry; false (with the 400) otherwise.
bool PurchaseText(const Json& body, const char* key, std::string& out, Reply& error, bool mayBeEmpty = false) {
    // Checks and copies one field and leaves `out` alone if the field is missing, of another type
    // or empty. The callers chain these calls with ||, so the first bad field ends the chain and
    // its message is the one sent.
    auto it = body.find(key);
    if (it == body.end() || !it->is_string() || (!mayBeEmpty && it->get_ref<const std::string&>().empty())) {
        error = ErrorReply(400, std::string("\"") + key + "\" must be a non-empty text");
        return false;
    }
    out = it->get<std::string>();
    // The limit is 16 * 1024 = 16384 bytes for each field: a text of exactly that size passes and
    // one byte more is refused.
    if (out.size() > 16 * 1024) {
        error = ErrorReply(400, std::string("\"") + key + "\" is too long");
        return false;
    }
    return true;
}

}  // namespace

// First of two steps of a purchase: the receipt is checked and the transaction noted as
// "verified"; MarkPurchaseGranted closes it once the game has given the goods. A client that lost
// an answer may repeat the call and learns where the purchase stands.
Reply Service::VerifyPurchase(std::string_view session, std::string_view id, std::string_view body) {
    return Guarded("purchases", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        auto caller = s.CallingPlayer(session, id);
        if (!caller.player) return caller.denied;
        Reply error;
        auto request = ParseJsonObject(body, error);
        if (!request) return error;
        std::string sku, package, transactionId, purchaseJson, signature;
        if (!PurchaseText(*request, "sku", sku, error) || !PurchaseText(*request, "package", package, error) ||
            !PurchaseText(*request, "transaction_id", transactionId, error) ||
            !PurchaseText(*request, "purchase_json", purchaseJson, error) ||
            !PurchaseText(*request, "signature", signature, error))
            return error;
        std::string reason;
        // Comes before the lookup of the transaction, so even a repeated call has to show a valid
        // receipt. The reason is used when the check refuses.
        const ReceiptCheck check = CheckReceipt(s.storeKeyFile, purchaseJson, signature, transactionId, sku, reason);
        if (check == ReceiptCheck::Refused) {
            engine::Log::Warning("backend: purchase " + transactionId + " refused: " + reason);
            return ErrorReply(422, reason);
        }
        // Nothing is stored for a pending purchase. The client asks again later and the receipt is
        // then checked afresh.
        if (check == ReceiptCheck::Pending) return JsonReply(Json{{"success", true}, {"status", "pending"}});
        // A known transaction is never inserted twice. The player who verified it gets "verified"
        // until the goods are marked as granted and "already_granted" from then on; another player
        // gets a 409. Together with the lock this lets one transaction pay out to one player.
        if (auto row = s.purchases.Find(transactionId)) {
            if (row->playerId != caller.player->id)
                return JsonReply(Json{{"success", false},
                                      {"status", "already_granted"},
                                      {"error", "this purchase belongs to another player"}},
                                 409);
            if (row->state == "granted") return JsonReply(Json{{"success", true}, {"status", "already_granted"}});
            return JsonReply(Json{{"success", true}, {"status", "verified"}, {"transaction_id", transactionId}});
        }
        // Reached for a transaction seen for the first time. The row ties it to the calling
        // player, which is what the 409 above tests on later calls.
        PurchaseRow row;
        row.transactionId = transactionId;
        row.playerId = caller.player->id;
        row.sku = sku;
        row.package = package;
        row.state = "verified";
        row.createdAt = row.updatedAt = s.NowSeconds();
        s.purchases.Insert(row);
        return JsonReply(Json{{"success", true}, {"status", "verified"}, {"transaction_id", transactionId}});
    });
}

// Second step of a purchase, after VerifyPurchase. From here on the transaction answers
// "already_granted", which tells the game not to give the goods again.
Reply Service::MarkPurchaseGranted(std::string_view session, std::string_view id, std::string_view transactionId,
                                   std::string_view body) {
    return Guarded("purchases", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        auto caller = s.CallingPlayer(session, id);
        if (!caller.player) return caller.denied;
        Reply error;
        auto request = ParseJsonObject(body, error);
        if (!request) return error;
        auto granted = request->find("granted");
        // A false is refused as well: a grant cannot be taken back through this route.
        if (granted == request->end() || !granted->is_boolean() || !granted->get<bool>())
            return ErrorReply(400, "\"granted\" must be true");
        auto row = s.purchases.Find(std::string(transactionId));
        // An unknown transaction and another player's get the same 404, so the answer does not
        // tell them apart.
        if (!row || row->playerId != caller.player->id) return ErrorReply(404, "no such purchase of this player");
        // A repeat succeeds without writing, so it does not replace the time of the first grant.
        if (row->state != "granted") s.purchases.MarkGranted(row->transactionId, s.NowSeconds());
        return JsonReply(Json{{"success", true}, {"status", "granted"}});
    });
}

namespace {
// The player a subscription route acts for: 401 without a live session, 404
// for an unknown player, 403 for another player's.
template <class State>
auto SubscriptionCaller(State& s, std::string_view session, std::string_view id) {
    // Three tests whose order gives the three answers. With a live session of player A, an unknown
    // id gives 404, B's id gives 403 from CallingPlayer, and A's own id goes through. It is a
    // template so that this free function does not have to name the type of the service's state.
    typename State::Caller caller;
    Reply denied;
    if (!s.SessionPlayer(session, denied)) {
        caller.denied = denied;
        return caller;
    }
    if (!s.players.Find(std::string(id))) {
        caller.denied = ErrorReply(404, "no such player");
        return caller;
    }
    return s.CallingPlayer(session, id);
}
}  // namespace

// The bucket passed on is the one stored with the player at the last sync; the request has no say
// in it. The platform and the version come from the request.
Reply Service::SubscriptionState(std::string_view session, std::string_view id, std::string_view platform,
                                 std::string_view version) {
    return Guarded("subscriptions", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        auto caller = SubscriptionCaller(s, session, id);
        if (!caller.player) return caller.denied;
        return s.subscriptions.State(caller.player->id, caller.player->bucket, platform, version);
    });
}

Reply Service::CollectSubscription(std::string_view session, std::string_view id, std::string_view body) {
    return Guarded("subscriptions", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        auto caller = SubscriptionCaller(s, session, id);
        if (!caller.player) return caller.denied;
        // Gets the time with its fraction and with the test shift, so moving the test clock
        // forward brings the next collection closer.
        return s.subscriptions.Collect(caller.player->id, body, s.Seconds());
    });
}

Reply Service::RegisterSubscription(std::string_view session, std::string_view id, std::string_view body) {
    return Guarded("subscriptions", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        auto caller = SubscriptionCaller(s, session, id);
        if (!caller.player) return caller.denied;
        // Passes on the same key file that purchases are checked with, so setting it once serves
        // both kinds of receipt.
        return s.subscriptions.Register(caller.player->id, body, s.storeKeyFile);
    });
}

// Takes the lock itself, so it must not be called by code that already holds it.
bool Service::LoadSubscriptionEconomy(std::string_view json, std::string& error) {
    std::lock_guard lock(state_->mutex);
    return state_->subscriptions.LoadEconomy(json, error);
}

// Test control: takes a player id and asks for no session.
Reply Service::ReadSubscriptions(std::string_view id) {
    return Guarded("test subscriptions", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        return s.subscriptions.Read(std::string(id));
    });
}

Reply Service::EditSubscriptions(std::string_view id, std::string_view body) {
    return Guarded("test subscriptions", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        return s.subscriptions.Edit(std::string(id), body);
    });
}

Reply Service::SetSubscriptionEconomy(std::string_view body) {
    std::string error;
    // Called before any lock is taken, since LoadSubscriptionEconomy locks the mutex and a second
    // lock on the same thread would hang.
    if (!LoadSubscriptionEconomy(body, error)) return ErrorReply(400, error);
    return JsonReply(Json{{"success", true}});
}

Reply Service::ReadPurchases(std::string_view id) {
    return Guarded("test purchases", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        Json list = Json::array();
        // Each row is turned into JSON by PurchaseRowJson, so the test view follows the layout
        // defined beside the purchase store.
        for (const PurchaseRow& row : s.purchases.ForPlayer(std::string(id))) list.push_back(PurchaseRowJson(row));
        return JsonReply(Json{{"success", true}, {"purchases", std::move(list)}});
    });
}

// Needs the player's own session first and the tester mark of SetTester second. The same list also
// goes out through Settings when it is asked for the debug version.
Reply Service::Experiments(std::string_view session, std::string_view id) {
    return Guarded("experiments", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        auto caller = s.CallingPlayer(session, id);
        if (!caller.player) return caller.denied;
        // Ordinary players get the same answer as if there were nothing at all.
        if (!s.players.IsTester(caller.player->id))
            return ErrorReply(404, "no experiments for this player");
        return JsonReply(Json{{"success", true}, {"experiments", s.experiments}});
    });
}

// Gives the id of the session's player if it is a tester. It returns an optional and not a Reply,
// so it cannot go through Guarded and catches the storage error itself. On each path that returns
// nothing, `denied` has been filled in.
std::optional<std::string> Service::TesterPlayer(std::string_view session, Reply& denied) {
    try {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        auto row = s.SessionPlayer(session, denied);
        if (!row) return std::nullopt;
        if (!s.players.IsTester(row->id)) {
            denied = ErrorReply(403, "testers only");
            return std::nullopt;
        }
        return row->id;
    } catch (const DatabaseError& e) {
        engine::Log::Error(std::string("backend: tester check: ") + e.what());
        denied = ErrorReply(500, "storage failure");
        return std::nullopt;
    }
}

// Test control for the mark that Experiments, TesterPlayer and the two server test calls ask
// about. An unknown id is refused before anything is written, so no mark is left for a player that
// does not exist.
Reply Service::SetTester(std::string_view id, std::string_view body) {
    Reply error;
    auto request = ParseJsonObject(body, error);
    if (!request) return error;
    auto tester = request->find("tester");
    if (tester == request->end() || !tester->is_boolean()) return ErrorReply(400, "\"tester\" must be true or false");
    return Guarded("set tester", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        Transaction tx(s.db);
        if (!s.players.IdTaken(std::string(id))) return ErrorReply(404, "unknown player");
        s.players.SetTester(std::string(id), tester->get<bool>());
        tx.Commit();
        return JsonReply(Json{{"success", true}});
    });
}

// Needs no session, because the game may ask for consent before its first sync. It reads memory
// alone, so there is no storage error to guard against.
Reply Service::Gdpr() {
    std::lock_guard lock(state_->mutex);
    if (!state_->gdprSuccess) return JsonReply(Json{{"success", false}});
    // The game reads "show" from its text.
    return JsonReply(Json{{"success", true}, {"show", state_->gdprShow}});
}

// Changes the given sections of one title and keeps its others. All sections are checked first, so
// a refused request leaves both the set and the version as they were.
Reply Service::SetKnobs(std::string_view body, std::string_view title) {
    if (title.empty()) title = kMainTitle;
    if (!IsTitleName(title)) return ErrorReply(400, "the title is letters and digits");
    Reply error;
    auto sections = ParseJsonObject(body, error);
    if (!sections) return error;
    if (sections->empty()) return ErrorReply(400, "no knob sections given");
    for (auto it = sections->begin(); it != sections->end(); ++it)
        if (!it->is_object()) return ErrorReply(400, "knob section \"" + it.key() + "\" must be a JSON object");
    std::lock_guard lock(state_->mutex);
    auto& knobs = state_->knobs;
    auto target = knobs.find(title);
    // A title without a set starts from a copy of the main title's and then gets the changes.
    // Starting empty would make it lose the sections KnobsFor was lending it. Example: the main
    // title has "a" and "b" and a request gives "b" for a new title; that title then has the main
    // "a" and its own "b". Later changes to the main title no longer reach it.
    if (target == knobs.end()) target = knobs.emplace(std::string(title), knobs.at(kMainTitle)).first;
    // A section is replaced whole: keys the request leaves out of it are gone from the title's
    // set.
    for (auto it = sections->begin(); it != sections->end(); ++it) target->second[it.key()] = it.value();
    // The counter is shared, so clients of the other titles see a new version as well, though
    // their sections did not change.
    ++state_->knobsVersion;
    return JsonReply(Json{{"success", true}, {"versions", {{"knobs", std::to_string(state_->knobsVersion)}}}});
}

Reply Service::ReadPlayer(std::string_view id) {
    return Guarded("read player", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        auto row = s.players.Find(std::string(id));
        if (!row) return ErrorReply(404, "unknown player");
        return JsonReply(s.PlayerView(*row));
    });
}

// Test control: writes values into the stored record as if the server had decided them.
Reply Service::EditPlayer(std::string_view id, std::string_view body) {
    Reply error;
    auto request = ParseJsonObject(body, error);
    if (!request) return error;
    auto user = request->find("user");
    if (user == request->end() || !user->is_object()) return ErrorReply(400, "\"user\" must be a JSON object");
    // Both are also kept in the row outside the record. A copy changed here would no longer agree
    // with the one the player is looked up by.
    if (user->contains("id") || user->contains("support"))
        return ErrorReply(400, "\"id\" and \"support\" are fixed when the player is created");
    return Guarded("edit player", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        Transaction tx(s.db);
        auto row = s.players.Find(std::string(id));
        if (!row) return ErrorReply(404, "unknown player");
        // Deliberately goes past the filter of MergeClientRecord, so fields such as "hacker" or
        // "ex_n" can be set. Those stay, because later syncs do not overwrite server-owned keys;
        // other values can be replaced by the client's next record.
        for (auto it = user->begin(); it != user->end(); ++it) row->record[it.key()] = it.value();
        row->updatedAt = s.NowSeconds();
        s.players.Update(*row);
        tx.Commit();
        return JsonReply(s.PlayerView(*row));
    });
}

// Checks the whole request before the first write, so a bad award at the end of the list does not
// leave the earlier ones queued.
Reply Service::QueueForPlayer(std::string_view id, std::string_view body) {
    Reply error;
    auto request = ParseJsonObject(body, error);
    if (!request || !CheckKinds(*request,
                                {{"awards", Kind::Array},
                                 {"notices", Kind::Array},
                                 {"override_user_data", Kind::Boolean},
                                 {"no_server_data", Kind::Boolean}},
                                error))
        return error;
    // Gives the two references below something to refer to when a list is absent. Being static, it
    // outlives them, and the lists in the request are used without a copy.
    static const Json kNone = Json::array();
    const Json& awards = request->contains("awards") ? (*request)["awards"] : kNone;
    const Json& notices = request->contains("notices") ? (*request)["notices"] : kNone;
    State::NextAnswer next;
    next.noServerData = FlagSet(*request, "no_server_data");
    // Both numbers share one range check here; the status is narrowed further below. A 0 is
    // allowed and means the same as leaving the key out.
    for (const char* key : {"delay_ms", "status"}) {
        auto it = request->find(key);
        if (it == request->end()) continue;
        // Read as long long first: a huge number is then refused by the range test, where reading
        // it as int straight away could have changed its value.
        if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 60000)
            return ErrorReply(400, std::string("\"") + key + "\" must be a whole number from 0 to 60000");
        (std::string_view(key) == "status" ? next.status : next.delayMs) = it->get<int>();
    }
    if (next.status && (next.status < 400 || next.status > 599))
        return ErrorReply(400, "\"status\" must be a failure status (400-599)");
    const bool override = FlagSet(*request, "override_user_data");
    // Says whether the request asks for anything beyond awards, notices and the override. If not,
    // an earlier entry for the next answer is left alone.
    const bool shapesNext = next.noServerData || next.delayMs || next.status;
    if (awards.empty() && notices.empty() && !override && !shapesNext)
        return ErrorReply(400, "nothing to queue");
    for (const auto& a : awards)
        if (!a.is_object() || !a.contains("kind") || !a["kind"].is_string())
            return ErrorReply(400, "each award is an object with a text \"kind\"");
    for (const auto& n : notices)
        if (!n.is_object() || !n.contains("msg") || !n["msg"].is_string())
            return ErrorReply(400, "each notice is an object with a text \"msg\"");
    return Guarded("queue for player", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        Transaction tx(s.db);
        auto row = s.players.Find(std::string(id));
        if (!row) return ErrorReply(404, "unknown player");
        // Awards go into the queue before notices, each list in the order given.
        for (const auto& a : awards) s.players.AddPending(row->id, "award", a);
        for (const auto& n : notices) s.players.AddPending(row->id, "notice", n);
        if (override) {
            // Kept in the stored record and not in the one-time answer settings, so it waits until
            // an update that the client reads has delivered it.
            row->record["override_user_data"] = true;
            s.players.Update(*row);
        }
        // Replaces an earlier entry whole. If a delay was queued before and this request gives
        // just a status, the delay is gone.
        if (shapesNext) s.nextAnswers[row->id] = next;
        tx.Commit();
        return JsonReply(Json{{"success", true}});
    });
}

// Adds or replaces features one by one, each with its whole value, and answers with the complete
// settings as they now stand. The next Settings request sees them.
Reply Service::SetSettings(std::string_view body) {
    Reply error;
    auto features = ParseJsonObject(body, error);
    if (!features) return error;
    std::lock_guard lock(state_->mutex);
    for (auto it = features->begin(); it != features->end(); ++it) state_->settings[it.key()] = it.value();
    return JsonReply(Json{{"success", true}, {"settings", state_->settings}});
}

Reply Service::SetGdpr(std::string_view body) {
    Reply error;
    auto request = ParseJsonObject(body, error);
    if (!request) return error;
    // "show": true or false, served as its text; "show_value": any value, served
    // as it is; "success": false makes the answer unusable.
    auto show = request->find("show");
    auto value = request->find("show_value");
    auto success = request->find("success");
    // "show" and "show_value" feed the same member, which is why giving both is refused. "success"
    // may stand alone or beside either of them.
    if (show != request->end() && !show->is_boolean()) return ErrorReply(400, "\"show\" must be true or false");
    if (show != request->end() && value != request->end())
        return ErrorReply(400, "give either \"show\" or \"show_value\"");
    if (success != request->end() && !success->is_boolean())
        return ErrorReply(400, "\"success\" must be true or false");
    if (show == request->end() && value == request->end() && success == request->end())
        return ErrorReply(400, "give \"show\", \"show_value\" or \"success\"");
    std::lock_guard lock(state_->mutex);
    // Stored as text because the game reads it that way. "show_value" skips this step, so a test
    // can serve a real boolean or any other value.
    if (show != request->end()) state_->gdprShow = show->get<bool>() ? "true" : "false";
    if (value != request->end()) state_->gdprShow = *value;
    // Without "success" this goes back to true, so any later request makes the answer usable
    // again: after {"success": false}, a {"show": true} serves "true" at once.
    state_->gdprSuccess = success == request->end() || success->get<bool>();
    return JsonReply(Json{{"success", true}});
}

// Switches the flag for every player and title until it is set again; QueueForPlayer does the same
// for one player's next update.
Reply Service::SetSync(std::string_view body) {
    Reply error;
    auto request = ParseJsonObject(body, error);
    if (!request) return error;
    auto flag = request->find("no_server_data");
    if (flag == request->end() || !flag->is_boolean())
        return ErrorReply(400, "\"no_server_data\" must be true or false");
    std::lock_guard lock(state_->mutex);
    state_->noServerData = flag->get<bool>();
    return JsonReply(Json{{"success", true}});
}

// One entrance for all leagues routes: the method and path go on to the league store, which picks
// the action. The acting player is taken from the session and not from the parameters.
Reply Service::League(std::string_view method, std::string_view path, std::string_view params,
                      std::string_view session) {
    return Guarded("leagues", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        Reply denied;
        auto caller = s.SessionPlayer(session, denied);
        if (!caller) return denied;
        Reply error;
        // A request without parameters is read as an empty object, as an empty text is not valid
        // JSON.
        auto request = ParseJsonObject(params.empty() ? std::string_view("{}") : params, error);
        if (!request) return error;
        Transaction tx(s.db);
        Reply reply = s.leagues.Handle(method, path, *request, *caller, s.NowSeconds());
        // A refusal may come after the store has already written something. Skipping Commit drops
        // those writes, so a failed request leaves no trace.
        if (reply.status < 400) tx.Commit();
        return reply;
    });
}

bool Service::LoadLeagues(std::string_view json, std::string& error) {
    std::lock_guard lock(state_->mutex);
    return state_->leagues.LoadEconomy(json, error);
}

Reply Service::LeagueRollover() {
    return Guarded("league rollover", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        Transaction tx(s.db);
        // Ends the season at the server's shifted time, so after a clock change the next season
        // follows the test clock.
        Reply reply = s.leagues.Rollover(s.NowSeconds());
        tx.Commit();
        return reply;
    });
}

Reply Service::SetLeagueEconomy(std::string_view body) {
    std::string error;
    // LoadLeagues takes the mutex, so this method must not hold it.
    if (!LoadLeagues(body, error)) return ErrorReply(400, error);
    return JsonReply(Json{{"success", true}});
}

namespace {
// Accepts plain digits, so "-1", "+1" and " 1" give nothing, which the callers turn into a 404. At
// most 18 digits are allowed because any such number fits in 64 bits, whose largest value has 19;
// std::stoll can then never throw for range.
std::optional<std::int64_t> RowId(std::string_view text) {
    if (text.empty() || text.size() > 18) return std::nullopt;
    for (char ch : text)
        if (!std::isdigit(static_cast<unsigned char>(ch))) return std::nullopt;
    return std::stoll(std::string(text));
}
}  // namespace

Reply Service::ReadLeagueClub(std::string_view id) {
    auto row = RowId(id);
    if (!row) return ErrorReply(404, "no such club");
    return Guarded("read league club", [&] {
        std::lock_guard lock(state_->mutex);
        return state_->leagues.ReadClub(*row);
    });
}

// Test control: checks the id and the body before locking, then leaves it to the league store to
// judge the fields.
Reply Service::EditLeagueClub(std::string_view id, std::string_view body) {
    auto row = RowId(id);
    if (!row) return ErrorReply(404, "no such club");
    Reply error;
    auto fields = ParseJsonObject(body, error);
    if (!fields) return error;
    return Guarded("edit league club", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        Transaction tx(s.db);
        Reply reply = s.leagues.EditClub(*row, *fields);
        // As in League, a refused edit is dropped whole, so no club is left with half of the given
        // fields changed.
        if (reply.status < 400) tx.Commit();
        return reply;
    });
}

// Works like EditLeagueClub, but on the row of one membership, which has an id of its own apart
// from the player's and the club's.
Reply Service::EditLeagueMembership(std::string_view id, std::string_view body) {
    auto row = RowId(id);
    if (!row) return ErrorReply(404, "no such membership");
    Reply error;
    auto fields = ParseJsonObject(body, error);
    if (!fields) return error;
    return Guarded("edit league membership", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        Transaction tx(s.db);
        Reply reply = s.leagues.EditMembership(*row, *fields);
        if (reply.status < 400) tx.Commit();
        return reply;
    });
}

// Afterwards player-scoped calls get a 401 until the player syncs again; UpdateUser goes by the
// device and opens a new session.
Reply Service::ClearSessions() {
    return Guarded("clear sessions", [&] {
        std::lock_guard lock(state_->mutex);
        state_->sessions.Clear();
        return JsonReply(Json{{"success", true}});
    });
}

namespace {

constexpr const char* kTitles[] = {"Zorbalee", "Ombrisa", "Corvane", "Wendmark", "Halvesta", "Brockvale"};

// Changes one byte at a time, which is enough for the plain names above. The cast keeps tolower
// away from negative values, for which it is undefined.
std::string Lower(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

// The built-in catalogue, the same as backend/network_games.json: every title
// with the package name of its configuration, the first written with
// surrounding spaces as some old entries are.
Json DefaultNetworkGames() {
    // Declared far above, before State, because State fills a member with it. LoadNetworkGames
    // replaces the whole list.
    Json games = Json::array();
    for (const char* name : kTitles) {
        std::string package = "com.harbrook." + Lower(name);
        // The list is still empty just for the first title, so that entry alone gets the extra
        // spaces.
        if (games.empty()) package = "  " + package + " ";
        games.push_back(Json{{"name", name}, {"package_name", package}, {"asset", Lower(name) + ".png"}});
    }
    return games;
}

// The catalogue without the caller's own title (the main title's without one).
Json GamesFor(const Json& games, std::string_view title) {
    // Shared by both cross-promotion routes, so a game never advertises itself. The comparison is
    // exact, and a title that differs in case is not recognised as the caller's own.
    if (title.empty()) title = Service::kMainTitle;
    Json out = Json::array();
    for (const Json& game : games)
        if (!game.is_object() || game.value("name", "") != title) out.push_back(game);
    return out;
}

// Used by routes that may receive longer bodies. The size is tested before parsing, so an
// oversized body costs no parsing work and gets a 413.
std::optional<Json> FeatureBody(std::string_view body, Reply& error) {
    if (body.size() > Service::kMaxFeatureBody) {
        error = ErrorReply(413, "request body too large");
        return std::nullopt;
    }
    return ParseJsonObject(body, error);
}

// Run before the routes read the key with get<std::string>(), which throws on a missing or
// non-text value.
bool RequireText(const Json& body, const char* key, Reply& error) {
    auto it = body.find(key);
    if (it == body.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
        error = ErrorReply(400, std::string("\"") + key + "\" must be a non-empty text");
        return false;
    }
    return true;
}

// Checks a report in full, so that what ErrorReport keeps has a known shape: known header fields
// are texts, and "errorLog" is a list of objects with text values.
bool CheckErrorReport(const Json& report, Reply& error) {
    if (!CheckKinds(report,
                    {{"deviceId", Kind::String},
                     {"clientVersion", Kind::String},
                     {"macAddress", Kind::String},
                     {"platform", Kind::String},
                     {"version", Kind::String},
                     {"language", Kind::String},
                     {"user_id", Kind::String}},
                    error))
        return false;
    auto log = report.find("errorLog");
    if (log == report.end() || !log->is_array()) {
        error = ErrorReply(400, "\"errorLog\" must be a list");
        return false;
    }
    // An empty list passes. The count is tested before the loop, which bounds the work done on one
    // report.
    if (log->size() > Service::kMaxErrorEntries) {
        error = ErrorReply(400, "\"errorLog\" holds at most " + std::to_string(Service::kMaxErrorEntries) + " entries");
        return false;
    }
    for (const Json& entry : *log) {
        if (!entry.is_object()) {
            error = ErrorReply(400, "each error entry is a JSON object");
            return false;
        }
        // The names inside an entry are free; just the values are checked.
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (!it->is_string()) {
                error = ErrorReply(400, "error entry values are texts");
                return false;
            }
    }
    return true;
}

}  // namespace

// Answers with the promotions for one player: the list arranged for it by SetGameOfTheDay if there
// is one, else the catalogue without the caller's own title.
Reply Service::GameOfTheDay(std::string_view session, std::string_view body, std::string_view title) {
    Reply error;
    auto request = FeatureBody(body, error);
    if (!request || !RequireText(*request, "user_id", error) || !RequireText(*request, "platform", error)) return error;
    if (auto clicked = request->find("ad_clicked_at"); clicked != request->end() && !clicked->is_number_integer())
        return ErrorReply(400, "\"ad_clicked_at\" must be a whole number of seconds");
    return Guarded("game of the day", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        // The player comes from the body and not from the path, but still has to be the one the
        // session belongs to.
        auto caller = s.CallingPlayer(session, (*request)["user_id"].get<std::string>());
        if (!caller.player) return caller.denied;
        // The defaults serve a player without an arrangement. Searching with find keeps a mere
        // request from adding an entry to the map.
        State::Promotion promotion;
        if (auto it = s.promotions.find(caller.player->id); it != s.promotions.end()) promotion = it->second;
        Json promos = Json::array();
        // An arranged list is sent as it stands: the caller's own title is not filtered out and no
        // "manual" is added.
        if (promotion.promos) {
            promos = *promotion.promos;
        } else {
            for (const Json& game : GamesFor(s.networkGames, title)) {
                if (!game.is_object()) continue;
                // Copies just the three fields the game reads, so anything else in a catalogue
                // entry stays on the server.
                promos.push_back(Json{{"package_name", game.value("package_name", "")},
                                      {"name", game.value("name", "")},
                                      {"asset", game.value("asset", "")}});
            }
            // Marks the first entry alone. The test for an empty list is needed because there is
            // no front entry when the catalogue holds nothing but the caller's own title.
            if (s.manualPromotion && !promos.empty()) promos.front()["manual"] = *s.manualPromotion;
        }
        return JsonReply(Json{{"success", true}, {"promos", std::move(promos)}, {"status", promotion.status}});
    });
}

Reply Service::NetworkGames(std::string_view session, std::string_view title) {
    return Guarded("network games", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        // Any live session will do, since the catalogue depends on the title and not on the
        // player.
        if (!s.sessions.Find(session, s.NowSeconds())) return ErrorReply(401, "no valid session: sync first");
        return JsonReply(
            Json{{"success", true}, {"network_games", GamesFor(s.networkGames, title)}});
    });
}

Reply Service::SocialCredentials(std::string_view session, std::string_view body) {
    Reply error;
    auto request = FeatureBody(body, error);
    if (!request || !RequireText(*request, "user_id", error)) return error;
    auto token = request->find("access_token");
    if (token == request->end() || !token->is_string() || token->get_ref<const std::string&>().empty() ||
        token->get_ref<const std::string&>().size() > kMaxAccessToken)
        return ErrorReply(400, "\"access_token\" must be a non-empty text of at most " +
                                   std::to_string(kMaxAccessToken) + " characters");
    return Guarded("social credentials", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        auto caller = s.CallingPlayer(session, (*request)["user_id"].get<std::string>());
        if (!caller.player) return caller.denied;
        Transaction tx(s.db);
        // Only the arrival is kept; the token goes nowhere.
        s.players.MarkSocialCredentials(caller.player->id, s.NowSeconds());
        tx.Commit();
        return JsonReply(Json{{"success", true}});
    });
}

Reply Service::ErrorReport(std::string_view session, std::string_view body) {
    Reply error;
    auto report = FeatureBody(body, error);
    if (!report || !CheckErrorReport(*report, error)) return error;
    return Guarded("error report", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        // A report without "user_id" is taken as it is, so errors from before the first sync can
        // be sent. A report that names a player needs that player's session.
        if (auto user = report->find("user_id"); user != report->end()) {
            auto caller = s.CallingPlayer(session, user->get<std::string>());
            if (!caller.player) return caller.denied;
        }
        // Makes room before adding: with 200 reports kept, the next one pushes out the oldest.
        if (s.errorReports.size() == State::kMaxKeptReports) s.errorReports.erase(s.errorReports.begin());
        s.errorReports.push_back(std::move(*report));
        return JsonReply(Json{{"success", true}});
    });
}

Reply Service::SetGameOfTheDay(std::string_view body) {
    Reply error;
    auto request = ParseJsonObject(body, error);
    if (!request || !RequireText(*request, "user_id", error) ||
        !CheckKinds(*request, {{"status", Kind::String}, {"promos", Kind::Array}}, error))
        return error;
    std::lock_guard lock(state_->mutex);
    // The brackets make an entry with the defaults if the player has none. A request that gives
    // just "status" keeps an earlier list of promotions, and the reverse.
    State::Promotion& promotion = state_->promotions[(*request)["user_id"].get<std::string>()];
    if (auto status = request->find("status"); status != request->end()) promotion.status = status->get<std::string>();
    if (auto promos = request->find("promos"); promos != request->end()) promotion.promos = *promos;
    return JsonReply(Json{{"success", true}});
}

// Checks the complete file before the lock, so a bad one leaves the old catalogue in use.
bool Service::LoadNetworkGames(std::string_view json, std::string& error) {
    Reply reply;
    auto file = ParseJsonObject(json, reply);
    if (!file) {
        error = "the network games file is no JSON object";
        return false;
    }
    auto games = file->find("network_games");
    if (games == file->end() || !games->is_array()) {
        error = "the network games file needs a \"network_games\" list";
        return false;
    }
    for (const Json& game : *games) {
        if (!game.is_object()) {
            error = "each network game is a JSON object";
            return false;
        }
        // GamesFor and GameOfTheDay read these fields with value(), which throws if the field is
        // there with another type. This check keeps that from happening.
        for (const char* key : {"name", "package_name", "asset"}) {
            auto it = game.find(key);
            if (it == game.end() || !it->is_string()) {
                error = std::string("each network game needs the text \"") + key + "\"";
                return false;
            }
        }
    }
    auto manual = file->find("manual");
    if (manual != file->end() && !manual->is_boolean()) {
        error = "\"manual\" must be true or false";
        return false;
    }
    std::lock_guard lock(state_->mutex);
    state_->networkGames = *games;
    // A file without "manual" clears an earlier choice; it does not keep it.
    state_->manualPromotion = manual != file->end() ? std::optional<bool>(manual->get<bool>()) : std::nullopt;
    return true;
}

bool Service::LoadVerses(std::string_view json, std::string& error) {
    // Loaded into a separate book and moved in at the end. A file that fails leaves the current
    // verses alone, and other requests are not held up while it is read.
    DailyVerseBook book;
    if (!book.Load(json, error)) return false;
    std::lock_guard lock(state_->mutex);
    state_->verses = std::move(book);
    return true;
}

// Needs no session; the answer depends on the date and the language.
Reply Service::DailyVerses(std::string_view date, std::string_view lang) {
    std::lock_guard lock(state_->mutex);
    return state_->verses.Answer(date, lang);
}

Reply Service::SetNetworkGames(std::string_view body) {
    std::string error;
    // Called without the lock, which LoadNetworkGames takes itself.
    if (!LoadNetworkGames(body, error)) return ErrorReply(400, error);
    return JsonReply(Json{{"success", true}});
}

Reply Service::ReadErrorReports() {
    std::lock_guard lock(state_->mutex);
    Json reports = Json::array();
    // Copies the reports, oldest first, and leaves the kept list as it is, so reading twice gives
    // the same answer.
    for (const Json& report : state_->errorReports) reports.push_back(report);
    return JsonReply(Json{{"success", true}, {"reports", std::move(reports)}});
}

// ---- expert records ----

namespace {

// {"user_id": text, "experts": [records]}, checked; `error` holds the 400 otherwise.
std::optional<Json> ExpertsBody(std::string_view body, Reply& error) {
    // The common check of SaveExperts and UpdateExperts. Whoever gets a value back may read
    // "user_id" as text and pass "experts" on without testing again.
    auto request = ParseJsonObject(body, error);
    if (!request || !RequireText(*request, "user_id", error)) return std::nullopt;
    auto experts = request->find("experts");
    if (experts == request->end()) {
        error = ErrorReply(400, "\"experts\" must be a list");
        return std::nullopt;
    }
    std::string reason;
    if (!ExpertCardStore::CheckRecords(*experts, reason)) {
        error = ErrorReply(400, reason);
        return std::nullopt;
    }
    return request;
}

}  // namespace

Reply Service::ExpertCollection(std::string_view session, std::string_view userId) {
    // Answered here so that a missing id gives a 400 about the request and not a session error
    // from CallingPlayer.
    if (userId.empty()) return ErrorReply(400, "\"user_id\" must be a non-empty text");
    return Guarded("expert collection", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        auto caller = s.CallingPlayer(session, userId);
        if (!caller.player) return caller.denied;
        return s.experts.Collection(caller.player->id);
    });
}

namespace {

// Both expert writes check the same body and caller and differ only in how the list lands.
template <class State, class Write>
Reply ChangeExperts(State& s, const char* what, std::string_view session, std::string_view body, Write write) {
    // Takes the differing step as a callable that gets the player id and the list. It runs with
    // the mutex held and a transaction open, so it must neither lock again nor open its own.
    Reply error;
    auto request = ExpertsBody(body, error);
    if (!request) return error;
    return Guarded(what, [&] {
        std::lock_guard lock(s.mutex);
        auto caller = s.CallingPlayer(session, (*request)["user_id"].get<std::string>());
        if (!caller.player) return caller.denied;
        Transaction tx(s.db);
        Reply reply = write(caller.player->id, (*request)["experts"]);
        // Reached when the write returned normally; if it throws, the transaction is dropped and
        // Guarded answers with a 500.
        tx.Commit();
        return reply;
    });
}

}  // namespace

Reply Service::SaveExperts(std::string_view session, std::string_view body) {
    auto& s = *state_;
    return ChangeExperts(s, "save experts", session, body,
                         [&](const std::string& id, const Json& experts) { return s.experts.Replace(id, experts); });
}

Reply Service::UpdateExperts(std::string_view session, std::string_view body) {
    auto& s = *state_;
    return ChangeExperts(s, "update experts", session, body,
                         [&](const std::string& id, const Json& experts) { return s.experts.Update(id, experts); });
}

Reply Service::ReadExperts(std::string_view id) {
    return Guarded("read experts", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        // Without this test an unknown player could not be told from one without cards.
        if (!s.players.IdTaken(std::string(id))) return ErrorReply(404, "unknown player");
        return s.experts.Collection(std::string(id));
    });
}

// Test control: skips the session, and lands the list through ReplaceAll, where SaveExperts uses
// Replace.
Reply Service::WriteExperts(std::string_view id, std::string_view body) {
    Reply error;
    auto request = ParseJsonObject(body, error);
    if (!request) return error;
    auto experts = request->find("experts");
    std::string reason;
    // CheckRecords runs only if the key is there. With the key absent the reason is still empty,
    // which is how the next line knows to use the general text.
    if (experts == request->end() || !ExpertCardStore::CheckRecords(*experts, reason))
        return ErrorReply(400, reason.empty() ? "\"experts\" must be a list" : reason);
    return Guarded("write experts", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        if (!s.players.IdTaken(std::string(id))) return ErrorReply(404, "unknown player");
        Transaction tx(s.db);
        Reply reply = s.experts.ReplaceAll(std::string(id), *experts);
        tx.Commit();
        return reply;
    });
}

}  // namespace backend

// ---- the live-event schedule ----

namespace backend {
namespace {

// "p" "a" and "v" "9": the schedule protocol the game speaks.
bool ProtocolOk(const Json& params, Reply& error) {
    // Both values are compared as texts, so a number 9 for "v" is refused as well.
    auto p = params.find("p"), v = params.find("v");
    if (p == params.end() || !p->is_string() || *p != "a" || v == params.end() || !v->is_string() || *v != "9") {
        error = ErrorReply(400, "\"p\" must be \"a\" and \"v\" must be \"9\"");
        return false;
    }
    return true;
}

// Reads a decimal id from the path. Ten digits are gathered in 64 bits, which cannot overflow, and
// the result is then held to 2147483647, the largest 32-bit signed number: "9999999999" has a
// permitted length but gives nothing. Leading zeros are allowed, so "007" is 7.
std::optional<std::int64_t> EventId(std::string_view text) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    std::int64_t value = 0;
    for (char ch : text) {
        if (!std::isdigit(static_cast<unsigned char>(ch))) return std::nullopt;
        value = value * 10 + (ch - '0');
    }
    if (value > 2147483647) return std::nullopt;
    return value;
}

// The `key` list of a loaded file, or nothing with `error` saying what is wrong.
std::optional<Json> ListOfFile(std::string_view json, const char* key, const char* missing, std::string& error) {
    // Makes sure that the key is there and no more. Whether its value is a usable list is judged
    // by the Replace of the store it goes to, which gives its own error text.
    Reply bad;
    auto file = ParseJsonObject(json, bad);
    if (!file) {
        error = Json::parse(bad.body)["error"].get<std::string>();
        return std::nullopt;
    }
    auto list = file->find(key);
    if (list == file->end()) {
        error = missing;
        return std::nullopt;
    }
    return *list;
}

}  // namespace

// Returns a bool for the loader and so catches the storage error itself. Leaving before Commit,
// through a refusal or an exception, keeps the old schedule.
bool Service::LoadGameEvents(std::string_view json, std::string& error) {
    auto events = ListOfFile(json, "events", "the events file needs an \"events\" list", error);
    if (!events) return false;
    auto& s = *state_;
    std::lock_guard lock(s.mutex);
    try {
        Transaction tx(s.db);
        // The present time goes along because the schedule may give its times relative to now;
        // they count from this moment.
        if (!s.gameEvents.Replace(*events, s.NowSeconds(), error)) return false;
        tx.Commit();
    } catch (const DatabaseError& e) {
        error = e.what();
        return false;
    }
    return true;
}

Reply Service::GameEvents(std::string_view session, std::string_view query) {
    Reply error;
    auto params = ParseJsonObject(query, error);
    if (!params) return error;
    if (!ProtocolOk(*params, error)) return error;
    return Guarded("game events", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        std::string playerId;
        // "user_id" is optional. Without it no session is needed and the list is made for no
        // player in particular; with it, the session has to be that player's.
        if (auto it = params->find("user_id"); it != params->end() && it->is_string()) playerId = it->get<std::string>();
        if (!playerId.empty()) {
            auto caller = s.CallingPlayer(session, playerId);
            if (!caller.player) return caller.denied;
        }
        const std::int64_t now = s.NowSeconds();
        std::string name = "Player";
        if (!playerId.empty())
            if (auto row = s.players.Find(playerId)) name = ProfileNameOf(row->record);
        Json answer{{"success", true},
                    {"srv_time", s.ServerTimeAnswer()},
                    {"game_events", s.gameEvents.List(playerId, now, name)}};
        return JsonReply(answer);
    });
}

// Records progress in an event. The body is checked before the lock; then come the session, the
// event, the player's level and the write, so a caller without a session learns nothing about
// which events exist.
Reply Service::PutGameEvent(std::string_view session, std::string_view id, std::string_view body) {
    Reply error;
    auto request = ParseJsonObject(body, error);
    if (!request) return error;
    if (!ProtocolOk(*request, error)) return error;
    auto user = request->find("user_id");
    if (user == request->end() || !user->is_string() || user->get_ref<const std::string&>().empty())
        return ErrorReply(400, "\"user_id\" must be a non-empty text");
    // Stays 0 when the request leaves it out, so a client can report just the reward.
    std::int64_t apples = 0;
    if (auto it = request->find("apples"); it != request->end()) {
        if (!it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > 1000000000)
            return ErrorReply(400, "\"apples\" must be a whole number of at least 0");
        apples = it->get<std::int64_t>();
    }
    bool rewarded = false;
    if (auto it = request->find("rewarded"); it != request->end()) {
        if (!it->is_boolean()) return ErrorReply(400, "\"rewarded\" must be true or false");
        rewarded = it->get<bool>();
    }
    // Passed on as absent when not given, so the event store can tell a numbered report from one
    // without a number.
    std::optional<std::int64_t> reportId;
    if (auto it = request->find("report_id"); it != request->end()) {
        if (!it->is_number_integer()) return ErrorReply(400, "\"report_id\" must be a whole number");
        reportId = it->get<std::int64_t>();
    }
    // Worked out here, but a bad id is reported after the session check, together with an unknown
    // event.
    auto eventId = EventId(id);
    return Guarded("game event progress", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        const std::string playerId = user->get<std::string>();
        auto caller = s.CallingPlayer(session, playerId);
        if (!caller.player) return caller.denied;
        if (!eventId || !s.gameEvents.Exists(*eventId)) return ErrorReply(404, "unknown event");
        // Taken from the stored record, not from the request. A missing or unreadable level counts
        // as 0, and an event that opens at level 5 is open to a player of exactly level 5.
        const double level = NumberOf(caller.player->record, "level").value_or(0);
        if (s.gameEvents.UnlockLevel(*eventId) > level) return ErrorReply(403, "this event is not open to the player");
        Transaction tx(s.db);
        s.gameEvents.AddProgress(*eventId, playerId, apples, rewarded, reportId);
        // Read back inside the same transaction, so the answer shows the progress that was just
        // added.
        auto record = s.gameEvents.Record(*eventId, playerId, s.NowSeconds(), ProfileNameOf(caller.player->record));
        tx.Commit();
        Json answer{{"success", true}};
        // Spreads the fields of the record over the top level of the answer, beside "success",
        // instead of nesting them.
        for (auto it = record->begin(); it != record->end(); ++it) answer[it.key()] = it.value();
        return JsonReply(answer);
    });
}

Reply Service::SetGameEvents(std::string_view body) {
    Reply error;
    auto request = ParseJsonObject(body, error);
    if (!request) return error;
    return Guarded("set game events", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        // Tried first: if both keys are given, "events" is not looked at. The list skips the
        // checks of Replace, so tests can serve entries the schedule would refuse.
        if (auto raw = request->find("raw"); raw != request->end()) {
            if (!raw->is_array()) return ErrorReply(400, "\"raw\" must be a list");
            s.gameEvents.SetRaw(*raw);
            return JsonReply(Json{{"success", true}});
        }
        auto events = request->find("events");
        if (events == request->end()) return ErrorReply(400, "give \"events\" or \"raw\"");
        std::string why;
        Transaction tx(s.db);
        // A refusal returns before Commit, so the earlier schedule stays in place.
        if (!s.gameEvents.Replace(*events, s.NowSeconds(), why)) return ErrorReply(400, why);
        tx.Commit();
        return JsonReply(Json{{"success", true}});
    });
}

Reply Service::ReadEventProgress(std::string_view id, std::string_view playerId) {
    auto eventId = EventId(id);
    return Guarded("read event progress", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        if (!eventId || !s.gameEvents.Exists(*eventId)) return ErrorReply(404, "unknown event");
        return JsonReply(Json{{"success", true}, {"progress", s.gameEvents.Progress(*eventId, std::string(playerId))}});
    });
}

Reply Service::EditEventProgress(std::string_view id, std::string_view playerId, std::string_view body) {
    Reply error;
    auto fields = ParseJsonObject(body, error);
    if (!fields) return error;
    auto eventId = EventId(id);
    return Guarded("edit event progress", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        if (!eventId || !s.gameEvents.Exists(*eventId)) return ErrorReply(404, "unknown event");
        std::string why;
        Transaction tx(s.db);
        // All or nothing: if one field is refused, the transaction is dropped and the stored
        // progress is unchanged.
        if (!s.gameEvents.MergeProgress(*eventId, std::string(playerId), *fields, why)) return ErrorReply(400, why);
        tx.Commit();
        // Read after the merge while the lock is still held, so the answer is exactly what was
        // stored.
        return JsonReply(Json{{"success", true}, {"progress", s.gameEvents.Progress(*eventId, std::string(playerId))}});
    });
}

Reply Service::SetTestClock(std::string_view body) {
    Reply error;
    auto request = ParseJsonObject(body, error);
    if (!request) return error;
    auto offset = request->find("offset_seconds"), advance = request->find("advance_seconds");
    // Comparing the two tests for equality catches both wrong cases at once, neither key given and
    // both given.
    if ((offset == request->end()) == (advance == request->end()))
        return ErrorReply(400, "give one of \"offset_seconds\" and \"advance_seconds\"");
    const Json& value = offset != request->end() ? *offset : *advance;
    // The limit holds for one value; it keeps the time well inside what NowSeconds can turn into a
    // 64-bit whole number.
    if (!value.is_number() || !std::isfinite(value.get<double>()) || std::fabs(value.get<double>()) > 1e10)
        return ErrorReply(400, "the seconds must be a number");
    auto& s = *state_;
    std::lock_guard lock(s.mutex);
    // "offset_seconds" replaces the shift and "advance_seconds" adds to it. Example: an offset of
    // 3600 followed by an advance of 86400 makes 90000, and an offset of 0 goes back to the real
    // time. A negative advance moves the clock back.
    if (offset != request->end())
        s.clockOffset = value.get<double>();
    else
        s.clockOffset += value.get<double>();
    engine::Log::Info("backend: the server clock runs " + std::to_string(s.clockOffset) + " s off the system clock");
    return JsonReply(Json{{"success", true}, {"offset_seconds", s.clockOffset}});
}

}  // namespace backend

// ---- account restore ----

namespace backend {
namespace {

// For account restore requests that are well formed but not granted. It goes out with status 200
// and without a reason, so an invalid address, a wrong code and a missing offer all look the same.
Json Refused() { return Json{{"success", false}}; }

}  // namespace

// First step of an account restore: a code for the given address goes to the outbox. ImportVerify
// takes the code, and ImportDecide settles an offer if one was made.
Reply Service::ImportLogin(std::string_view session, std::string_view id, std::string_view body) {
    Reply error;
    auto request = ParseJsonObject(body, error);
    if (!request) return error;
    auto email = request->find("email");
    // If this key is present "email" is not needed and not looked at; the request is refused
    // further down, once the caller is known.
    const bool platform = request->contains("apple_user_id");
    if (!platform && (email == request->end() || !email->is_string()))
        return ErrorReply(400, "give \"email\" as a text");
    return Guarded("import login", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        // Looked up first so that an unknown id gives a 404; CallingPlayer alone would answer it
        // with a 401 or 403.
        if (!s.players.Find(std::string(id))) return ErrorReply(404, "unknown player");
        auto caller = s.CallingPlayer(session, id);
        if (!caller.player) return caller.denied;
        // A bare platform id proves nothing.
        if (platform) return JsonReply(Refused());
        const std::string address = email->get<std::string>();
        if (!engine::EmailAddress::IsValid(address)) return JsonReply(Refused());
        Transaction tx(s.db);
        auto code = s.imports.NewCode(caller.player->id, address, s.NowSeconds());
        // No code was made. The transaction is left uncommitted, so nothing of the attempt
        // remains.
        if (!code) return JsonReply(Refused());
        tx.Commit();
        // The log names the player and leaves out both the address and the code.
        engine::Log::Info("backend: a sign-in code went to the outbox of player " + caller.player->id);
        return JsonReply(Json{{"success", true}, {"status", "email_confirmation"}});
    });
}

// Second step: checks the code and finds out who holds the address. If nobody else does, the
// address is linked to the caller at once. Otherwise the other player's progress is offered, and
// the link stays where it is until ImportDecide.
Reply Service::ImportVerify(std::string_view session, std::string_view id, std::string_view body) {
    Reply error;
    auto request = ParseJsonObject(body, error);
    if (!request) return error;
    auto code = request->find("code"), email = request->find("email");
    if (code == request->end() || !code->is_string() || email == request->end() || !email->is_string())
        return ErrorReply(400, "give \"code\" and \"email\" as texts");
    return Guarded("import verification", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        if (!s.players.Find(std::string(id))) return ErrorReply(404, "unknown player");
        auto caller = s.CallingPlayer(session, id);
        if (!caller.player) return caller.denied;
        const PlayerRow& me = *caller.player;
        Transaction tx(s.db);
        const auto check = s.imports.Verify(me.id, email->get<std::string>(), code->get<std::string>(), s.NowSeconds());
        if (check != ImportStore::Check::Ok) {
            tx.Commit();  // a wrong code uses its try
            return JsonReply(Refused());
        }
        // Brought to one form before it is looked up or stored, so differently written capitals
        // lead to the same link.
        const std::string address = ImportStore::Lower(email->get<std::string>());
        auto holder = s.imports.LinkedPlayer(address);
        std::optional<PlayerRow> other;
        // An address already linked to the caller leaves `other` empty and so counts as settled,
        // with nothing to import.
        if (holder && *holder != me.id) other = s.players.Find(*holder);
        // Also taken when the address is linked to a player that can no longer be found; the link
        // then moves to the caller.
        if (!other) {
            s.imports.Link(address, me.id, s.NowSeconds());
            // The empty second field means that no player is offered, which ImportDecide tests
            // for.
            s.imports.SetSignIn(me.id, {address, ""});
            tx.Commit();
            return JsonReply(Json{{"success", true}, {"verified", true}, {"status", "new_user"}});
        }
        // Remembers whose progress was offered. ImportDecide reads the player from here and not
        // from the request, so a client cannot name the player it wants to import.
        s.imports.SetSignIn(me.id, {address, other->id});
        tx.Commit();
        // Whole amounts go out as integers: the game reads the level as one.
        auto amount = [&other](const char* key) -> Json {
            const double value = NumberOf(other->record, key).value_or(0);
            // Below 9.0e15 a double still holds whole numbers exactly, as its limit is 2^53, about
            // 9.007e15, so the conversion loses nothing. The text "12" goes out as 12, a missing
            // value as 0, and 3.5 stays 3.5.
            if (std::trunc(value) == value && std::fabs(value) < 9.0e15) return static_cast<std::int64_t>(value);
            return value;
        };
        // The names differ between record and answer: "credits" goes out as "coins" and "stars" as
        // "golden_currency".
        Json progression{{"last_played", other->updatedAt},
                         {"level", amount("level")},
                         {"coins", amount("credits")},
                         {"golden_currency", amount("stars")}};
        return JsonReply(
            Json{{"success", true}, {"verified", true}, {"status", "progression"}, {"progression", progression}});
    });
}

// Last step, valid only after ImportVerify has made an offer. 1 takes over the offered progress, 0
// declines it. In both cases the address ends up with the caller and the offer is used up.
Reply Service::ImportDecide(std::string_view session, std::string_view id, std::string_view body, std::string_view title) {
    Reply error;
    auto request = ParseJsonObject(body, error);
    if (!request) return error;
    auto choice = request->find("import");
    if (choice == request->end() || !choice->is_number_integer() || (*choice != 0 && *choice != 1))
        return ErrorReply(400, "\"import\" must be 1 or 0");
    return Guarded("import decision", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        if (!s.players.Find(std::string(id))) return ErrorReply(404, "unknown player");
        auto caller = s.CallingPlayer(session, id);
        if (!caller.player) return caller.denied;
        // A copy that is changed and stored at the end. Keys which the old record lacks keep this
        // player's values, as the import writes over the record and does not empty it first.
        PlayerRow me = *caller.player;
        auto signIn = s.imports.SignInOf(me.id);
        // Without an open offer there is nothing to decide. This also refuses a second decision,
        // since the first one clears the offered player below.
        if (!signIn || signIn->offeredPlayer.empty()) return JsonReply(Refused());
        auto other = s.players.Find(signIn->offeredPlayer);
        if (!other) return JsonReply(Refused());
        Transaction tx(s.db);
        // Done before the choice is looked at, because the address was verified either way. From
        // now on it leads to this player and no longer to the old one.
        s.imports.Link(signIn->email, me.id, s.NowSeconds());
        s.imports.SetSignIn(me.id, {signIn->email, ""});
        if (*choice == 0) {
            tx.Commit();
            return JsonReply(Json{{"success", true}, {"verified", true}, {"status", "new_user"}});
        }
        // The offer's progress, less what the server decides and the old
        // account's identity, replaces this player's; the verified address
        // is this player's now, as the sign-in the game keeps.
        for (auto it = other->record.begin(); it != other->record.end(); ++it)
            if (!IsServerOwned(it.key()) && !IsNotKept(it.key()) && !IsAccountIdentity(it.key()))
                me.record[it.key()] = it.value();
        // Written after the copy from the old record, so the sign-in kept is the address that was
        // just verified.
        me.record["email"] = signIn->email;
        me.record["verified_email"] = "True";
        me.updatedAt = s.NowSeconds();
        s.players.Update(me);
        // Notes on the old player where its progress went. The key is server-owned, so a later
        // sync of the old device does not remove or change it. The rest of the old record stays.
        other->record["merged_into"] = me.id;
        s.players.Update(*other);
        // Asks for no delivery: awards waiting for this player are left in the queue and come with
        // its next sync.
        Json answer = s.SyncAnswer(s.UserAnswer(me, false), title);
        Json reply{{"success", true}, {"status", "imported"}, {"old_support_id", other->support}};
        // Puts the parts of an ordinary sync answer beside the import's own fields, so the game
        // can take over the new record straight from this reply.
        for (auto it = answer.begin(); it != answer.end(); ++it) reply[it.key()] = it.value();
        tx.Commit();
        return JsonReply(reply);
    });
}

namespace {

// The device facts of an invite request: texts, possibly empty.
bool DeviceFacts(const Json& body, std::string (&out)[3], Reply& error) {
    // This order fixes which position in `out` holds which fact. ClaimClick and QueueClick are
    // both called with positions 0, 1 and 2, and a click can only be matched if the two sides
    // agree.
    const char* keys[] = {"platform", "os", "device_model"};
    for (int i = 0; i < 3; ++i) {
        auto it = body.find(keys[i]);
        if (it == body.end() || !it->is_string()) {
            error = ErrorReply(400, std::string("\"") + keys[i] + "\" must be a text");
            return false;
        }
        out[i] = it->get<std::string>();
    }
    return true;
}

// A member id from a link's decimal text or a typed code's whole number.
std::optional<std::int64_t> MemberCode(const Json& code) {
    if (code.is_number_integer()) return code.get<std::int64_t>();
    if (!code.is_string()) return std::nullopt;
    const std::string& text = code.get_ref<const std::string&>();
    // Eighteen digits always fit in 64 bits, so the loop below cannot overflow. Leading zeros do
    // not matter: "0012" gives 12.
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Sent with status 200. The reason stands under "error_status", not under "error" as in
// ErrorReply, so the game can tell a refused code from a failed request.
Json InviteRefusal(const char* why) { return Json{{"success", false}, {"error_status", why}}; }

}  // namespace

// Answers with the player's own member number and, for each player it recruited, that player's
// number and level.
Reply Service::InviteProfile(std::string_view session, std::string_view body) {
    Reply error;
    auto request = FeatureBody(body, error);
    if (!request || !RequireText(*request, "id", error)) return error;
    const std::string id = (*request)["id"].get<std::string>();
    return Guarded("invite profile", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        Reply denied;
        // The session, then the player, then the ownership: this order gives 401 without a
        // session, 404 for an unknown id and 403 for another player's.
        if (!s.SessionPlayer(session, denied)) return denied;
        if (!s.players.Find(id)) return ErrorReply(404, "unknown player");
        auto caller = s.CallingPlayer(session, id);
        if (!caller.player) return caller.denied;
        // MemberOf runs inside the transaction, here as in Recruit, so that anything it stores for
        // the player stands together with the answer.
        Transaction tx(s.db);
        const std::int64_t member = s.invites.MemberOf(id);
        Json invites = Json::array();
        for (const std::string& recruit : s.invites.RecruitsOf(member)) {
            auto row = s.players.Find(recruit);
            // A recruit whose row is gone or whose level cannot be read is still listed, with
            // level 0. A fraction is cut off in the answer, so 7.9 goes out as 7.
            const double level = row ? NumberOf(row->record, "level").value_or(0) : 0;
            invites.push_back(Json{{"m_id", s.invites.MemberOf(recruit)}, {"level", static_cast<std::int64_t>(level)}});
        }
        tx.Commit();
        return JsonReply(Json{{"profile", {{"m_id", member}}}, {"invites", std::move(invites)}});
    });
}

// Looks for an invite link click that matches the device facts, so a freshly installed game can
// learn which code brought it here. QueueAmbassadorClick puts the clicks in. The session shows
// that a player is asking, but the match goes by the device facts alone.
Reply Service::AmbassadorQueue(std::string_view session, std::string_view query) {
    Reply error;
    auto request = ParseJsonObject(query, error);
    std::string facts[3];
    if (!request || !DeviceFacts(*request, facts, error)) return error;
    return Guarded("ambassador queue", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        Reply denied;
        if (!s.SessionPlayer(session, denied)) return denied;
        Transaction tx(s.db);
        auto code = s.invites.ClaimClick(facts[0], facts[1], facts[2]);
        tx.Commit();
        if (!code) return JsonReply(Json{{"success", false}});
        return JsonReply(Json{{"success", true}, {"amb_code", *code}});
    });
}

// Enters the player as the recruit of the member behind "amb_code". Refusals that concern the code
// go out with status 200 and a reason; those about the request or the session carry a failure
// status.
Reply Service::Recruit(std::string_view session, std::string_view body) {
    Reply error;
    auto request = FeatureBody(body, error);
    std::string facts[3];
    if (!request || !RequireText(*request, "id", error) || !DeviceFacts(*request, facts, error)) return error;
    if (!request->contains("amb_code")) return ErrorReply(400, "give \"amb_code\"");
    const std::string id = (*request)["id"].get<std::string>();
    // Worked out before the lock, but an unreadable code is answered after the session checks,
    // like a code nobody has.
    const std::optional<std::int64_t> inviter = MemberCode((*request)["amb_code"]);
    return Guarded("recruit", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        Reply denied;
        if (!s.SessionPlayer(session, denied)) return denied;
        if (!s.players.Find(id)) return ErrorReply(404, "unknown player");
        auto caller = s.CallingPlayer(session, id);
        if (!caller.player) return caller.denied;
        if (!inviter) return JsonReply(InviteRefusal("invalid code"));
        // A player is recruited once. This comes before the tests of the code itself, so a
        // recruited player gets this reason for any readable code.
        if (s.invites.InviterOf(id)) return JsonReply(InviteRefusal("code already exists"));
        // Uses FindMember, which may come back empty, and not MemberOf. A player without a number
        // cannot have typed its own code, and the test is then passed over.
        const std::optional<std::int64_t> own = s.invites.FindMember(id);
        if (own && *own == *inviter) return JsonReply(InviteRefusal("own code"));
        if (!s.invites.MemberExists(*inviter)) return JsonReply(InviteRefusal("invalid code"));
        Transaction tx(s.db);
        s.invites.AddRecruit(id, *inviter);
        // The result is not needed here; the call sees to the new recruit's own member number
        // within the same transaction.
        s.invites.MemberOf(id);
        tx.Commit();
        engine::Log::Info("backend: player " + id + " joined member " + std::to_string(*inviter));
        return JsonReply(Json{{"success", true}});
    });
}

// Test control for a click on an invite link. The code is kept as the text given, without a check
// that a member has it; Recruit does that when the game sends it back.
Reply Service::QueueAmbassadorClick(std::string_view body) {
    Reply error;
    auto request = ParseJsonObject(body, error);
    std::string facts[3];
    if (!request || !DeviceFacts(*request, facts, error) || !RequireText(*request, "amb_code", error)) return error;
    return Guarded("queue ambassador click", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        s.invites.QueueClick(facts[0], facts[1], facts[2], (*request)["amb_code"].get<std::string>());
        return JsonReply(Json{{"success", true}});
    });
}

Reply Service::ImportLogout(std::string_view session, std::string_view id) {
    return Guarded("import logout", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        if (!s.players.Find(std::string(id))) return ErrorReply(404, "unknown player");
        auto caller = s.CallingPlayer(session, id);
        if (!caller.player) return caller.denied;
        Transaction tx(s.db);
        // The sign-in and the address link go together. Ending just one of them would leave the
        // address leading to a player that is no longer signed in, or the reverse.
        s.imports.EndSignIn(caller.player->id);
        s.imports.Unlink(caller.player->id);
        tx.Commit();
        return JsonReply(Json{{"success", true}, {"status", "logout"}});
    });
}

// Test control that stands in for reading the mail: it gives the codes that ImportLogin made for
// an address.
Reply Service::ReadOutbox(std::string_view email) {
    return Guarded("outbox", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        Json codes = Json::array();
        for (auto& c : s.imports.Outbox(std::string(email))) codes.push_back(c);
        return JsonReply(Json{{"success", true}, {"codes", codes}});
    });
}

bool Service::LoadSpecialCategories(std::string_view json, std::string& error) {
    auto list = ListOfFile(json, "special_categories",
                           "the special categories file needs a \"special_categories\" list", error);
    if (!list) return false;
    auto& s = *state_;
    std::lock_guard lock(s.mutex);
    // The time goes along because an entry may give its end relative to now, counted from this
    // call. A refusal is reported through the text in `error`.
    return s.specialCategories.Replace(*list, s.NowSeconds(), error);
}

Reply Service::SpecialCategories(std::string_view session, std::string_view id, std::string_view query) {
    Reply error;
    auto params = ParseJsonObject(query, error);
    if (!params) return error;
    return Guarded("special categories", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        auto caller = s.CallingPlayer(session, id);
        if (!caller.player) return caller.denied;
        // Has to be there as a non-empty text, but the list itself is made from the player and the
        // time.
        auto platform = params->find("platform");
        if (platform == params->end() || !platform->is_string() || platform->get_ref<const std::string&>().empty())
            return ErrorReply(400, "\"platform\" is required");
        Json answer{{"success", true},
                    {"special_categories", s.specialCategories.List(std::string(id), s.NowSeconds())}};
        return JsonReply(answer);
    });
}

// Notes that the player completed a special category and took the reward. Every field is checked
// before the store is asked.
Reply Service::PutSpecialCategory(std::string_view session, std::string_view id, std::string_view body) {
    return Guarded("special category completion", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        auto caller = s.CallingPlayer(session, id);
        if (!caller.player) return caller.denied;
        Reply error;
        auto request = ParseJsonObject(body, error);
        if (!request) return error;
        auto promo = request->find("special_category_id");
        if (promo == request->end() || !promo->is_number_integer())
            return ErrorReply(400, "\"special_category_id\" must be a whole number");
        auto rewarded = request->find("rewarded");
        // A request that says false is refused: there is nothing to record until the reward has
        // been given.
        if (rewarded == request->end() || !rewarded->is_boolean() || !rewarded->get<bool>())
            return ErrorReply(400, "\"rewarded\" must be true");
        auto platform = request->find("platform");
        auto bucket = request->find("bucket");
        if (platform == request->end() || !platform->is_string())
            return ErrorReply(400, "\"platform\" must be a text");
        if (bucket == request->end() || !bucket->is_string()) return ErrorReply(400, "\"bucket\" must be a text");
        const std::int64_t promoId = promo->get<std::int64_t>();
        const std::int64_t now = s.NowSeconds();
        const std::string player(id);
        // The three tests from here on depend on their order: unknown, then already completed,
        // then ended. A client that lost the answer and repeats its request after the end is still
        // told that it succeeded, while a first completion after the end is refused with 403.
        const auto state = s.specialCategories.Find(promoId, now);
        if (state == SpecialCategoryStore::State::Unknown) return ErrorReply(404, "unknown special category");
        // A repeat is harmless: the completion is kept once.
        if (s.specialCategories.Completed(player, promoId)) return JsonReply(Json{{"success", true}});
        if (state == SpecialCategoryStore::State::Ended) return ErrorReply(403, "this special category has ended");
        // Reached once for each player and category, as a repeat has already returned above. The
        // platform and bucket are kept as the request gave them.
        s.specialCategories.Complete(player, promoId, platform->get<std::string>(), bucket->get<std::string>(), now);
        return JsonReply(Json{{"success", true}});
    });
}

Reply Service::SetSpecialCategories(std::string_view body) {
    Reply error;
    auto request = ParseJsonObject(body, error);
    if (!request) return error;
    auto list = request->find("special_categories");
    if (list == request->end()) return ErrorReply(400, "give \"special_categories\"");
    auto& s = *state_;
    std::lock_guard lock(s.mutex);
    std::string why;
    // The whole catalogue is replaced, and the time given here is the one relative ends count
    // from.
    if (!s.specialCategories.Replace(*list, s.NowSeconds(), why)) return ErrorReply(400, why);
    return JsonReply(Json{{"success", true}});
}

// Test control: the id is used as given and not looked up among the players.
Reply Service::ReadSpecialCategoryCompletions(std::string_view id) {
    return Guarded("read special category completions", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        return JsonReply(Json{{"success", true}, {"completions", s.specialCategories.Completions(std::string(id))}});
    });
}

}  // namespace backend

namespace backend {

// ---- leaderboards ----

namespace {

// A whole number the record holds as a number or as its text; 0 otherwise.
std::int64_t RecordStars(const Json& record) {
    // Stricter than NumberOf, as the result is a score: negative numbers give 0, and so do texts
    // with anything but digits, so "-5" and "12.5" both give 0 while "12" gives 12.
    auto it = record.find("stars");
    if (it == record.end()) return 0;
    if (it->is_number_integer()) return std::max<std::int64_t>(0, it->get<std::int64_t>());
    if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        // A text of more than 18 digits counts as 0; anything shorter fits in 64 bits, so the sum
        // below cannot overflow.
        if (text.empty() || text.size() > 18) return 0;
        std::int64_t value = 0;
        for (char c : text) {
            if (c < '0' || c > '9') return 0;
            value = value * 10 + (c - '0');
        }
        return value;
    }
    return 0;
}

}  // namespace

// Has to come before SyncLeaderboard and LeaderboardRanking, which answer 404 for a player that is
// not registered.
Reply Service::RegisterLeaderboard(std::string_view session, std::string_view body) {
    Reply error;
    auto request = ParseJsonObject(body, error);
    if (!request) return error;
    auto user = request->find("user_id");
    if (user == request->end() || !user->is_string() || user->get_ref<const std::string&>().empty())
        return ErrorReply(400, "\"user_id\" must be a non-empty text");
    const std::string id = user->get<std::string>();
    return Guarded("leaderboard registration", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        auto caller = s.LeaderboardPlayer(session, id);
        if (!caller.player) return caller.denied;
        s.leaderboards.Register(id, s.NowSeconds());
        return JsonReply(Json{{"success", true}});
    });
}

// Reports a player's stars in one of two ways. Normally "value" is added to the current month;
// with "update_lifetime" the lifetime total is set from the player's stored record.
Reply Service::SyncLeaderboard(std::string_view session, std::string_view id, std::string_view body) {
    Reply error;
    auto request = ParseJsonObject(body, error);
    if (!request) return error;
    auto value = request->find("value");
    // Tested for lifetime updates as well, so "value" has to be valid even though such a request
    // does not use it.
    if (value == request->end() || !value->is_number_integer() || value->get<std::int64_t>() < 0 ||
        value->get<std::int64_t>() > 1'000'000'000)
        return ErrorReply(400, "\"value\" must be a whole number from 0");
    bool lifetime = false;
    // Comes either as a boolean or as the text "true" or "false"; anything else is refused and not
    // read as false.
    if (auto flag = request->find("update_lifetime"); flag != request->end()) {
        if (flag->is_boolean())
            lifetime = flag->get<bool>();
        else if (flag->is_string() && (*flag == "true" || *flag == "false"))
            lifetime = *flag == "true";
        else
            return ErrorReply(400, "\"update_lifetime\" must be \"true\" or \"false\"");
    }
    return Guarded("leaderboard resync", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        auto caller = s.LeaderboardPlayer(session, id);
        if (!caller.player) return caller.denied;
        const std::string pid(id);
        if (!s.leaderboards.IsRegistered(pid)) return ErrorReply(404, "not registered on the leaderboards");
        if (lifetime) {
            // Taken from the record of the last sync, not from the request. A client therefore
            // syncs first if it wants its newest count here; the answer returns the number used.
            const std::int64_t stars = RecordStars(caller.player->record);
            s.leaderboards.SetLifetime(pid, stars, s.NowSeconds());
            return JsonReply(Json{{"success", true}, {"lifetime_value", stars}});
        }
        // An addition and not a new total: 30 followed by 20 raises the month by 50.
        s.leaderboards.AddToMonth(pid, value->get<std::int64_t>(), s.NowSeconds());
        return JsonReply(Json{{"success", true}});
    });
}

Reply Service::LeaderboardRanking(std::string_view session, std::string_view id, std::string_view query) {
    Reply error;
    auto params = ParseJsonObject(query, error);
    if (!params) return error;
    // Gives the empty text for a missing or non-text parameter. As neither pair of allowed values
    // contains it, the checks below refuse it without a separate test.
    auto text = [&](const char* key) -> std::string {
        auto it = params->find(key);
        return it != params->end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const std::string type = text("type"), interval = text("interval");
    if (type != "global" && type != "country") return ErrorReply(400, "\"type\" must be global or country");
    if (interval != "monthly" && interval != "lifetime")
        return ErrorReply(400, "\"interval\" must be monthly or lifetime");
    return Guarded("leaderboard ranking", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        auto caller = s.LeaderboardPlayer(session, id);
        if (!caller.player) return caller.denied;
        const std::string pid(id);
        if (!s.leaderboards.IsRegistered(pid)) return ErrorReply(404, "not registered on the leaderboards");
        // Called back by the store while it builds the ranking, with the mutex already held, which
        // is why LeaderboardFacts must not lock.
        auto facts = [&s](const std::string& playerId) { return s.LeaderboardFacts(playerId); };
        return JsonReply(s.leaderboards.Ranking(pid, type == "country", interval == "lifetime", s.NowSeconds(), facts));
    });
}

}  // namespace backend

namespace backend {

// ---- portrait collections ----

Reply Service::ReadPortraitCollections(std::string_view session, std::string_view query) {
    // The player is named in the query here, so the id is checked first and then compared with the
    // session like a path id.
    Reply error;
    auto params = ParseJsonObject(query, error);
    if (!params) return error;
    auto id = params->find("id");
    if (id == params->end() || !id->is_string() || id->get_ref<const std::string&>().empty())
        return ErrorReply(400, "\"id\" must be a non-empty text");
    const std::string pid = id->get<std::string>();
    return Guarded("portrait collections read", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        auto caller = s.LeaderboardPlayer(session, pid);
        if (!caller.player) return caller.denied;
        return JsonReply(Json{{"success", true}, {"portrait_collections", s.portraits.Read(pid)}});
    });
}

Reply Service::WritePortraitCollections(std::string_view session, std::string_view id, std::string_view body) {
    Reply error;
    auto request = ParseJsonObject(body, error);
    if (!request) return error;
    auto collections = request->find("portrait_collections");
    if (collections == request->end()) return ErrorReply(400, "\"portrait_collections\" is missing");
    std::string why;
    // Checks the collections and brings them to the form that is stored, before the lock is taken.
    // A refused request changes nothing.
    auto normalised = PortraitCollectionStore::Normalise(*collections, why);
    if (!normalised) return ErrorReply(400, why);
    const std::string pid(id);
    return Guarded("portrait collections write", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        auto caller = s.LeaderboardPlayer(session, pid);
        if (!caller.player) return caller.denied;
        s.portraits.Write(pid, *normalised);
        // Answers with the form that was stored, which may differ from what the client sent, so
        // the client can take it over.
        return JsonReply(Json{{"success", true}, {"portrait_collections", *normalised}});
    });
}

}  // namespace backend

namespace backend {

// ---- tournaments ----

namespace {

// Tournaments use the same name and picture as the leaderboards; the country is left out.
TournamentStore::Facts TournamentFacts(const LeaderboardStore::Facts& facts) { return {facts.name, facts.avatar}; }

// The one wrapper for the four tournament answers, so the game can read each of them the same way.
Json TournamentAnswer(Json info) { return Json{{"success", true}, {"tournament_info", std::move(info)}}; }

}  // namespace

Reply Service::Tournament(std::string_view session, std::string_view id) {
    const std::string pid(id);
    return Guarded("tournament read", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        auto caller = s.LeaderboardPlayer(session, pid);
        if (!caller.player) return caller.denied;
        const auto facts = TournamentFacts(s.LeaderboardFacts(pid));
        // The facts are worked out anew for each request, so a changed name or picture shows up
        // without a separate update.
        return JsonReply(TournamentAnswer(s.tournaments.Info(pid, s.NowSeconds(), facts)));
    });
}

Reply Service::AddTournamentPoints(std::string_view session, std::string_view id, std::string_view body) {
    Reply error;
    auto request = ParseJsonObject(body, error);
    if (!request) return error;
    auto points = request->find("points");
    // The upper limit is a constant, while the message spells it out as a number: whoever changes
    // the constant has to change the text as well.
    if (points == request->end() || !points->is_number_integer() || points->get<std::int64_t>() < 1 ||
        points->get<std::int64_t>() > TournamentStore::kMaxPoints)
        return ErrorReply(400, "\"points\" must be a whole number from 1 to 100000");
    const std::string pid(id);
    return Guarded("tournament points", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        auto caller = s.LeaderboardPlayer(session, pid);
        if (!caller.player) return caller.denied;
        const auto facts = TournamentFacts(s.LeaderboardFacts(pid));
        s.tournaments.AddPoints(pid, points->get<std::int64_t>(), s.NowSeconds(), facts);
        // Read after the points were added, so the answer already shows the new standing.
        return JsonReply(TournamentAnswer(s.tournaments.Info(pid, s.NowSeconds(), facts)));
    });
}

Reply Service::TournamentRewarded(std::string_view session, std::string_view id, std::string_view body) {
    Reply error;
    auto request = ParseJsonObject(body, error);
    if (!request) return error;
    auto rewarded = request->find("rewarded");
    if (rewarded == request->end() || !rewarded->is_boolean() || !rewarded->get<bool>())
        return ErrorReply(400, "\"rewarded\" must be true");
    const std::string pid(id);
    return Guarded("tournament rewarded", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        auto caller = s.LeaderboardPlayer(session, pid);
        if (!caller.player) return caller.denied;
        // A repeated acknowledgement succeeds as well. The answer carries the
        // current tournament, as every tournaments answer the game reads does.
        s.tournaments.Acknowledge(pid);
        const auto facts = TournamentFacts(s.LeaderboardFacts(pid));
        return JsonReply(TournamentAnswer(s.tournaments.Info(pid, s.NowSeconds(), facts)));
    });
}

Reply Service::ArrangeTournament(std::string_view id, std::string_view body) {
    Reply error;
    auto request = ParseJsonObject(body, error);
    if (!request) return error;
    // Reads one optional whole number. An absent key succeeds and leaves `out` empty, which means
    // "leave this as it is"; a wrong type or a value out of range gives false, and the caller
    // words the message.
    auto whole = [&](const char* key, std::int64_t low, std::int64_t high,
                     std::optional<std::int64_t>& out) -> bool {
        auto it = request->find(key);
        if (it == request->end()) return true;
        if (!it->is_number_integer() || it->get<std::int64_t>() < low || it->get<std::int64_t>() > high) return false;
        out = it->get<std::int64_t>();
        return true;
    };
    std::optional<std::int64_t> rank, priority, endsIn;
    // The player's place is counted among the rivals, so the lowest rank is one more than their
    // number. The messages here repeat the limits as plain numbers and have to follow the
    // constants.
    if (!whole("rank", 1, TournamentStore::kRivals + 1, rank))
        return ErrorReply(400, "\"rank\" must be a whole number from 1 to 50");
    if (!whole("tier_priority", 1, TournamentStore::kLowestPriority, priority))
        return ErrorReply(400, "\"tier_priority\" must be a whole number from 1 to 20");
    // At most a year: 365 * 24 * 3600 = 31,536,000 seconds. 0 is allowed and puts the end at the
    // present moment.
    if (!whole("ends_in_s", 0, 365LL * 24 * 3600, endsIn))
        return ErrorReply(400, "\"ends_in_s\" must be a whole number of seconds from 0");
    const std::string pid(id);
    return Guarded("tournament arrangement", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        if (!s.players.Find(pid)) return ErrorReply(404, "unknown player");
        const auto facts = TournamentFacts(s.LeaderboardFacts(pid));
        std::optional<int> r, p;
        // The cast to int loses nothing, since the range was checked above.
        if (rank) r = static_cast<int>(*rank);
        if (priority) p = static_cast<int>(*priority);
        s.tournaments.Arrange(pid, r, p, endsIn, s.NowSeconds(), facts);
        return JsonReply(TournamentAnswer(s.tournaments.Info(pid, s.NowSeconds(), facts)));
    });
}

// ---- the debug pages' server test calls ----

Reply Service::RemoteNotificationsHack(std::string_view session, std::string_view body) {
    // Records a test call from the debug pages. The body is read first, then the session, the
    // tester mark and the ownership are checked; the call is written to a log that ReadHacks
    // shows.
    Reply error;
    auto hack = ParseNotificationHack(body, error);
    if (!hack) return error;
    return Guarded("remote notifications hack", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        Reply denied;
        auto caller = s.SessionPlayer(session, denied);
        if (!caller) return denied;
        if (!s.players.IsTester(caller->id)) return ErrorReply(403, "test calls are for testers only");
        const bool game = hack->server == NotificationHack::Server::Game;
        // The game server's form names the player by its id, the admin form by its support code.
        // Each is compared with the caller's own.
        const bool own = game ? hack->userId == caller->id : hack->support == caller->support;
        if (!own) {
            // Looked up just to choose between 403 and 404; either way the call is refused.
            const bool known = game ? s.players.IdTaken(hack->userId) : s.players.SupportTaken(hack->support);
            return known ? ErrorReply(403, "test calls act on the caller's own player only")
                         : ErrorReply(404, "unknown player");
        }
        // The last field is the number of cleared recruits, which this kind of call does not have.
        s.hacks.Add({"remote_notifications", game ? "game" : "admin", caller->id, std::nullopt});
        return JsonReply(Json{{"success", true}});
    });
}

// Removes the recruits of the calling tester, so the invite flow can be tried again from the
// start.
Reply Service::ResetRecruitsHack(std::string_view session, std::string_view id) {
    return Guarded("recruits reset", [&] {
        auto& s = *state_;
        std::lock_guard lock(s.mutex);
        Reply denied;
        auto caller = s.SessionPlayer(session, denied);
        if (!caller) return denied;
        if (!s.players.IsTester(caller->id)) return ErrorReply(403, "test calls are for testers only");
        if (id != caller->id)
            return s.players.IdTaken(std::string(id)) ? ErrorReply(403, "test calls act on the caller's own player only")
                                                      : ErrorReply(404, "unknown player");
        Transaction tx(s.db);
        int cleared = 0;
        // A caller without a member number cannot have recruits. The count then stays 0 and the
        // call still succeeds.
        if (auto member = s.invites.FindMember(caller->id)) cleared = s.invites.ClearRecruitsOf(*member);
        tx.Commit();
        // Logged after Commit, so the log holds resets that were really stored.
        s.hacks.Add({"reset_recruits", "game", caller->id, cleared});
        return JsonReply(Json{{"success", true}, {"cleared", cleared}});
    });
}

Reply Service::ReadHacks() { return JsonReply(Json{{"success", true}, {"hacks", state_->hacks.List()}}); }

}  // namespace backend
