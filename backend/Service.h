#pragma once
// What the back-end answers, independent of HTTP: every route takes the request
// body as text and gives a status and a JSON body. Thread-safe; one lock keeps
// each request's reads and writes together.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

struct Reply {
    int status = 200;
    std::string body;  // JSON text
    // Test control: hold the answer back this long before sending it.
    int delayMs = 0;
    // A session token the answer hands to the caller as its session cookie.
    std::string session = {};
};

// {"success": false, "error": message}
Reply ErrorReply(int status, std::string_view message);

class Service {
public:
    // Opens (or creates) the database; throws DatabaseError when it cannot.
    explicit Service(const std::string& dbPath);
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    // Seconds since 1970-01-01 UTC; the answers' "srv_time" and the row stamps.
    using Clock = std::function<double()>;
    void SetClock(Clock clock);

    // The title whose knob sections a title without its own set gets.
    static constexpr const char* kMainTitle = "Zorbalee";
    // A title name as the game sends it: letters and digits, at most 32.
    static bool IsTitleName(std::string_view title);

    // The knob sections a title's sync answers carry (the main title's when
    // `title` is empty), replacing all of that title's current ones: a JSON
    // object of section id -> object. False, with the reason, otherwise.
    bool LoadKnobs(std::string_view json, std::string& error) { return LoadKnobs(kMainTitle, json, error); }
    bool LoadKnobs(std::string_view title, std::string_view json, std::string& error);
    // The feature settings every player gets and the experiment list the
    // debug pages see: {"features": {feature: object, ...}, "debug_experiments": [...]}.
    bool LoadSettings(std::string_view json, std::string& error);

    // The public key of the installation's reward-link pair; the settings
    // answer hands it to the game as "deeplink_signing_key".
    void SetDeeplinkPublicKey(std::string publicKeyBase64);
    // The file holding the store's receipt key (Base64), read at each check;
    // without one every receipt is refused.
    void SetStoreKeyFile(std::string path);

    // The game's routes. `title` names the calling title (empty: the main one)
    // and picks the knob sections of the sync answers.
    //
    // Who calls: each answered user sync sets the caller's session (Reply::session;
    // see Sessions.h). An update keeps the caller's live session of that
    // player and device, else it opens a new one.
    //
    // A route that acts on a player's records takes the request's session token
    // (`session`, which Server reads from the cookie) and starts, under the lock, with
    //     auto caller = s.CallingPlayer(session, id);
    //     if (!caller.player) return caller.denied;
    // which answers 401 without a live session (the game syncs, then retries
    // once) and 403 with another player's. Settings is the example to copy.
    Reply CreateUser(std::string_view body, std::string_view title = {});  // POST /api/users
    // PUT /api/users/{id}; with `viaPost` the body must carry "_method": "PUT".
    // The user-sync routes check the device instead (403 for another one).
    Reply UpdateUser(std::string_view id, std::string_view body, bool viaPost, std::string_view title = {},
                     std::string_view session = {});
    // GET /api/settings/{id}; `debug` ("?d=q7v") adds "debug_experiments". Player-scoped.
    Reply Settings(std::string_view session, std::string_view id, bool debug = false);
    // GET /api/hacks/experiments/{id}, testers only. Player-scoped.
    Reply Experiments(std::string_view session, std::string_view id);
    // The player of a live session when it is marked a tester; otherwise none,
    // with the 401 (no live session) or 403 (not a tester) it gets instead.
    std::optional<std::string> TesterPlayer(std::string_view session, Reply& denied);
    // The database file the service was opened on.
    const std::string& DbPath() const { return dbPath_; }
    Reply Gdpr();                         // GET /api/gdpr
    // Every /api/league/ route (see Leagues.h), for the session's player (401
    // without one). `path` follows "/api/league"; `params` is the query as a
    // JSON object (GET, DELETE) or the body (POST, PUT).
    Reply League(std::string_view method, std::string_view path, std::string_view params, std::string_view session);
    // The leagues economy file (backend/leagues.json); the built-in one until then.
    bool LoadLeagues(std::string_view json, std::string& error);
    // The cross-promotion catalogue (backend/network_games.json): {"manual"?:
    // bool, "network_games": [{"name", "package_name", "asset"}, ...]}; every
    // title's until then. Both routes leave out the caller's own title.
    bool LoadNetworkGames(std::string_view json, std::string& error);
    // The verses of the day (backend/verses.json, see DailyVerses.h); none
    // until then, so every date answers an empty list.
    bool LoadVerses(std::string_view json, std::string& error);

    // The stars leaderboards (see Leaderboards.h), player-scoped: 401 without a
    // live session, 404 for an unknown player, 403 for another player's, 400
    // for a body or query of the wrong shape.
    // POST /api/leaderboards {"user_id"}: registers the player (idempotent).
    Reply RegisterLeaderboard(std::string_view session, std::string_view body);
    // PUT /api/leaderboards/{id} {"value": n >= 0, "update_lifetime"?: "true"}:
    // with the flag, the all-time value becomes the stored record's "stars"
    // (answered as "lifetime_value"); without it "value" adds to the month.
    Reply SyncLeaderboard(std::string_view session, std::string_view id, std::string_view body);
    // GET /api/leaderboards/{id}?type=global|country&interval=monthly|lifetime;
    // `query` as a JSON object of texts.
    Reply LeaderboardRanking(std::string_view session, std::string_view id, std::string_view query);

    // The unlocked portraits (see PortraitCollections.h), player-scoped as the
    // leaderboards: 401, 404, 403, and 400 for a malformed request.
    // GET /api/portrait_collections?id={id}; `query` as a JSON object of texts.
    Reply ReadPortraitCollections(std::string_view session, std::string_view query);
    // PUT /api/portrait_collections/{id} {"portrait_collections": {...}}:
    // replaces the map; answers it in its stored form.
    Reply WritePortraitCollections(std::string_view session, std::string_view id, std::string_view body);

    // The tournaments (see Tournaments.h), player-scoped as the leaderboards:
    // 401, 404, 403, and 400 for a malformed body. Each answer is
    // {"success": true, "tournament_info": {...}}.
    // GET /api/tournaments/{id}
    Reply Tournament(std::string_view session, std::string_view id);
    // PUT /api/tournaments/{id} {"points": 1 to 100000}
    Reply AddTournamentPoints(std::string_view session, std::string_view id, std::string_view body);
    // POST /api/tournaments/{id}/rewarded {"rewarded": true}; idempotent.
    Reply TournamentRewarded(std::string_view session, std::string_view id, std::string_view body);

    // Cross-promotion, social credentials and error reports. Each body is at
    // most kMaxFeatureBody bytes (413 otherwise); a "user_id" must be the
    // session's player.
    static constexpr size_t kMaxFeatureBody = 64 * 1024;
    static constexpr size_t kMaxErrorEntries = 20;
    static constexpr size_t kMaxAccessToken = 512;
    // POST /api/gotd {"user_id", "platform", "ad_clicked_at"?}: the promoted game and the player's status.
    Reply GameOfTheDay(std::string_view session, std::string_view body, std::string_view title = {});
    // GET /api/network_games: the maker's other titles; any live session.
    Reply NetworkGames(std::string_view session, std::string_view title = {});
    // GET /api/qotds/{yyyy-MM-dd}?lang=...: that date's verse and the six
    // before it; public, no session needed.
    Reply DailyVerses(std::string_view date, std::string_view lang);
    // POST /facebook/credentials {"user_id", "access_token"}: keeps only that they arrived.
    Reply SocialCredentials(std::string_view session, std::string_view body);
    // POST /api/errors: an error report; one without "user_id" needs no session.
    Reply ErrorReport(std::string_view session, std::string_view body);

    // Store receipts, player-scoped. POST /api/purchases/{id} with {"sku",
    // "package", "transaction_id", "purchase_json", "signature"}: 422 for a
    // receipt that does not verify, "pending" (nothing kept) for a payment not
    // through yet, "verified" for a new or not yet granted transaction of this
    // player, "already_granted" once granted, 409 for another player's.
    Reply VerifyPurchase(std::string_view session, std::string_view id, std::string_view body);
    // PUT /api/purchases/{id}/{transactionId} with {"granted": true}; idempotent,
    // 404 for a transaction that is not this player's.
    Reply MarkPurchaseGranted(std::string_view session, std::string_view id, std::string_view transactionId,
                              std::string_view body);

    // The live-event schedule (see GameEvents.h). `query` is the GET's query
    // as a JSON object: "p" "a" and "v" "9" (400 otherwise); a non-empty
    // "user_id" is player-scoped, an empty one gets the schedule alone.
    Reply GameEvents(std::string_view session, std::string_view query);  // GET /api/game_events
    // PUT /api/game_events/{id}: {"p", "v", "user_id", "apples"?, "rewarded"?}
    // for the session's own player on an event open to its level.
    Reply PutGameEvent(std::string_view session, std::string_view id, std::string_view body);
    // {"events": [...]} with times relative to now (the --events file).
    bool LoadGameEvents(std::string_view json, std::string& error);
    // The special categories (see SpecialCategories.h), player-scoped.
    // GET /api/special_categories/{id}?platform&bucket: "platform" required (400);
    // {"success": true, "special_categories": [...]} without the ended and the
    // player's completed ones.
    Reply SpecialCategories(std::string_view session, std::string_view id, std::string_view query);
    // PUT /api/special_categories/{id} {"special_category_id": int, "rewarded": true,
    // "platform": text, "bucket": text}: the completion, kept once; 404 for an
    // unknown promo, 403 for an ended one.
    Reply PutSpecialCategory(std::string_view session, std::string_view id, std::string_view body);
    // {"special_categories": [...]} with "end_in" relative to now (the --promos file).
    bool LoadSpecialCategories(std::string_view json, std::string& error);
    // The golden and silver tickets, player-scoped (see Subscriptions.h):
    // GET /api/subscriptions/{id}?platform&v, PUT (the daily collect) and POST
    // (a store delivery registered). 404 for an unknown player.
    Reply SubscriptionState(std::string_view session, std::string_view id, std::string_view platform,
                            std::string_view version);
    Reply CollectSubscription(std::string_view session, std::string_view id, std::string_view body);
    Reply RegisterSubscription(std::string_view session, std::string_view id, std::string_view body);
    // The economy file (backend/subscriptions.json); the built-in one until then.
    bool LoadSubscriptionEconomy(std::string_view json, std::string& error);

    // Account restore (see Imports.h), each for the session's own player in
    // the path (404 unknown, 401/403 as the other player-scoped routes, 400
    // for malformed bodies). Refusals are {"success": false} with status 200.
    // POST /api/imports/{id}/login {"email"}: a code to the outbox; a bare
    // {"apple_user_id"} is refused.
    Reply ImportLogin(std::string_view session, std::string_view id, std::string_view body);
    // PUT /api/imports/{id}/verification {"code", "email"}.
    Reply ImportVerify(std::string_view session, std::string_view id, std::string_view body);
    // PUT /api/imports/{id}/login {"import": 1 or 0}.
    Reply ImportDecide(std::string_view session, std::string_view id, std::string_view body,
                       std::string_view title = {});
    // DELETE /api/imports/{id}/login.
    Reply ImportLogout(std::string_view session, std::string_view id);

    // Friend invites (see Invites.h), for the session's player (401 without a
    // valid session; 404/403 for a named player that is unknown or another's).
    // POST /api/word/profiles {"id"}: {"profile": {"m_id"}, "invites": [{"m_id", "level"}]}.
    Reply InviteProfile(std::string_view session, std::string_view body);
    // GET /api/ambassador_queues?platform&os&device_model: the oldest unclaimed
    // link click with those facts, claimed ({"success": true, "amb_code"}), or {"success": false}.
    Reply AmbassadorQueue(std::string_view session, std::string_view query);
    // POST /api/recruits {"id", "amb_code", "platform", "os", "device_model"}:
    // refusals are {"success": false, "error_status"} with status 200.
    Reply Recruit(std::string_view session, std::string_view body);

    // The debug pages' server test calls (see Hacks.h), for a tester's own
    // player: 401 without a valid session, 403 for a caller not marked a
    // tester, 404 for a named player that is unknown, 403 for another's, 400
    // for a malformed body. Each is recorded for ReadHacks.
    // POST /api/hacks/remote_notifications {"valid", "user_id" | "support"}: {"success": true}.
    Reply RemoteNotificationsHack(std::string_view session, std::string_view body);
    // POST /api/word/resets/{id}/recruits: the player's recruits forgotten,
    // {"success": true, "cleared": n}.
    Reply ResetRecruitsHack(std::string_view session, std::string_view id);
    // {"success": true, "hacks": [...]}: the calls received, oldest first.
    Reply ReadHacks();

    // Test control.
    // The player's ticket records and counters, read or set.
    Reply ReadSubscriptions(std::string_view id);
    Reply EditSubscriptions(std::string_view id, std::string_view body);
    Reply SetSubscriptionEconomy(std::string_view body);  // as the economy file
    // {"success": true, "codes": [...]}: the codes sent to the address, newest first.
    Reply ReadOutbox(std::string_view email);
    // {"success": true, "purchases": [row, ...]}: the player's receipts.
    Reply ReadPurchases(std::string_view id);
    // {"events": [...]} replaces the schedule; {"raw": [...]} is served as it stands.
    Reply SetGameEvents(std::string_view body);
    // {"special_categories": [...]} replaces the catalogue, entries served as given.
    Reply SetSpecialCategories(std::string_view body);
    // {"success": true, "completions": [...]}: the player's, oldest first.
    Reply ReadSpecialCategoryCompletions(std::string_view id);
    Reply ReadEventProgress(std::string_view id, std::string_view playerId);
    Reply EditEventProgress(std::string_view id, std::string_view playerId, std::string_view body);
    // PUT /test/tournaments/{id} {"rank"?, "tier_priority"?, "ends_in_s"?}:
    // the rivals fall around the player at that rank, the tier and the end move.
    Reply ArrangeTournament(std::string_view id, std::string_view body);
    // {"offset_seconds": n} sets, {"advance_seconds": n} adds to the server
    // clock's shift from the system clock; answers the total.
    Reply SetTestClock(std::string_view body);

    // The expert records of the session's player (see ExpertCards.h); each
    // "user_id" must be that player (403 otherwise, known or not).
    // GET /api/words/expert_cards?user_id=<id>
    Reply ExpertCollection(std::string_view session, std::string_view userId);
    // POST /api/words/expert_cards {"user_id", "experts": [full records]}
    Reply SaveExperts(std::string_view session, std::string_view body);
    // PUT /api/words/expert_cards/update {"user_id", "experts": [change records]}
    Reply UpdateExperts(std::string_view session, std::string_view body);

    // Test control.
    // A player's stored expert records, as the game's GET answers them (404 for an unknown player).
    Reply ReadExperts(std::string_view id);
    // {"experts": [full records]} replaces every stored record of the player.
    Reply WriteExperts(std::string_view id, std::string_view body);
    // {section: object, ...} into a title's set (empty: the main title's, which
    // titles without their own set share); a title without a set starts from
    // a copy of the main one.
    Reply SetKnobs(std::string_view body, std::string_view title = {});
    Reply ReadPlayer(std::string_view id);                                // the stored player
    Reply EditPlayer(std::string_view id, std::string_view body);        // {"user": {...}}
    // {"awards": [], "notices": [], "override_user_data": bool, "no_server_data": bool,
    //  "delay_ms": int, "status": int}: awards and notices wait for the next answer
    // the client reads; the override flag is stored with the record; the rest
    // shape the player's next update answer only.
    Reply QueueForPlayer(std::string_view id, std::string_view body);
    Reply SetSettings(std::string_view body);                             // {feature: value, ...}
    Reply SetTester(std::string_view id, std::string_view body);          // {"tester": bool}
    Reply SetGdpr(std::string_view body);                                 // {"show": bool} or {"show_value": any}, "success": bool
    Reply SetSync(std::string_view body);                                 // {"no_server_data": bool}
    Reply ClearSessions();                                                // every session ends
    // {"user_id", "status"?, "promos"?}: the player's next game-of-the-day answers.
    Reply SetGameOfTheDay(std::string_view body);
    // {"network_games": [...]}: the list every caller gets from now on.
    Reply SetNetworkGames(std::string_view body);
    // {"platform", "os", "device_model", "amb_code"}: a link click waiting for its install.
    Reply QueueAmbassadorClick(std::string_view body);
    // {"success": true, "reports": [...]}: the error reports received, oldest first.
    Reply ReadErrorReports();
    Reply LeagueRollover();                                   // the season ends now
    Reply SetLeagueEconomy(std::string_view body);            // as the economy file
    Reply ReadLeagueClub(std::string_view id);                // club, members, requests, chat
    Reply EditLeagueClub(std::string_view id, std::string_view body);        // "points", "tier", "level"
    Reply EditLeagueMembership(std::string_view id, std::string_view body);  // "contributed_at", "points", "active"

private:
    struct State;
    std::unique_ptr<State> state_;
    std::string dbPath_;
};

}  // namespace backend
