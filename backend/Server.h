#pragma once
// The back-end's HTTP face. Listens on loopback only. Errors answer
// {"success": false, "error": text}; unknown routes 404.
//
// Game:     POST /api/users, PUT /api/users/{id} (or POST with "_method": "PUT"),
//           GET /api/settings/{id}, GET /api/gdpr, GET /content/{file}
//           GET /api/game_events, PUT /api/game_events/{id}
//           GET, PUT /api/special_categories/{id} (see SpecialCategories.h)
//           POST, PUT, DELETE /api/imports/{id}/login, PUT /api/imports/{id}/verification
//           POST /sweepstakes/v1/{endpoint} (signed; see Sweepstakes.h)
//           GET, PUT and POST /api/subscriptions/{id} (the tickets; see Subscriptions.h)
//           POST /api/hacks/remote_notifications, POST /api/word/resets/{id}/recruits
//           (testers' own player only; see Hacks.h)
//           The user syncs answer the knob sections of the title named by the
//           "X-Game-Title" header (the main title's without one).
//           Every user-sync answer sets the session cookie; a route that acts
//           on a player's records hands the request's session to the service
//           (Session(req) in Server.cpp, CallingPlayer in Service.h).
// Test control (with `testControl`, loopback peers only):
//   PUT    /test/knobs[?title=NAME]  {section: object, ...} replaced in the title's set (the
//                                    main title's without one); version bumped
//   POST   /test/faults              {"path": "/x" or "/x*", "delay_ms", "status" | "malformed" | "drop"}
//   DELETE /test/faults              clears them all
//   GET    /test/players/{id}        the stored player: device, record, pending awards
//   PUT    /test/players/{id}        {"user": {...}} merged as the server's own values
//   POST   /test/players/{id}/queue  {"awards": [...], "notices": [...]} for the next sync;
//                                    "override_user_data": true stored with the record;
//                                    "no_server_data", "delay_ms", "status" (400-599) for
//                                    the player's next update answer only
//   PUT    /test/settings            {feature: value, ...} for GET /api/settings/{id}
//   PUT    /test/gdpr                {"show": bool}
//   PUT    /test/sync                {"no_server_data": bool}
//   DELETE /test/sessions            ends every session (the next player-scoped call is 401)
//   any    /test/echo                the request as received: method, target, query, headers, body
//   GET    /test/cookie?name=value   answers with one Set-Cookie per parameter
//   PUT    /test/sweepstakes         the sweepstakes key, secret, campaign, prizes, coupons,
//                                    "disable" and clock (see Sweepstakes.h)
//   GET    /test/sweepstakes         its verified requests (no key or secret) and refusals
//   POST   /test/leagues/rollover    the leagues season ends now
//   PUT    /test/leagues/economy     the leagues economy file's content
//   GET    /test/leagues/clubs/{id}  club, members, requests, chat
//   PUT    /test/leagues/clubs/{id}  {"points", "tier", "level"}
//   PUT    /test/leagues/memberships/{id}  {"contributed_at", "points", "active", "reward_day"}
//   PUT    /test/game_events         {"events": [...]} replaces the schedule (times relative to now);
//                                    {"raw": [...]} is served as it stands
//   GET    /test/game_events/{id}/players/{pid}  the player's stored progress in the event
//   PUT    /test/game_events/{id}/players/{pid}  keys merged into it
//   PUT    /test/special_categories  {"special_categories": [...]} replaces the catalogue
//                                    ("end_in" relative to now; entries served as given)
//   GET    /test/special_categories/{id}  the player's completions
//   GET    /test/outbox?email=A      the sign-in codes sent to the address, newest first
//   PUT    /test/clock               {"offset_seconds": n} sets, {"advance_seconds": n} adds to the
//                                    server clock's shift; answers {"offset_seconds": total}
//   GET    /test/requests            the game's /api/ requests as received: method, path, query, body text
//   DELETE /test/requests            forgets them
//   GET, DELETE /test/automated_tests/events       the QA bot's event batches (see AutomatedTests.h)
//   GET, DELETE /test/automated_tests/screenshots  its screenshots: fields, size, SHA-256, width, height
//   GET    /test/hacks               the debug pages' server test calls received, in order:
//                                    {"kind", "server" ("game"/"admin"), "player_id", "cleared"}
#include <memory>
#include <string>

namespace backend {

class Service;

struct ServerOptions {
    // Folder served under "/content/"; empty serves nothing there.
    std::string contentDir;
    // Routes under "/test/" that change knobs, inject faults and read players.
    bool testControl = false;
};

class Server {
public:
    Server(Service& service, ServerOptions options);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds 127.0.0.1:port (0 picks a free port) and starts listening; the
    // bound port, or -1.
    int Bind(int port);
    // The test-automation routes alone, over TLS, on 127.0.0.1:port of their
    // own (0 picks one); served by Run beside the main port. The bound port,
    // or -1 (also when the certificate or key cannot be loaded).
    int BindAutomationTls(int port, const std::string& certFile, const std::string& keyFile);
    // Serves until Stop(); false when it could not serve at all.
    bool Run();
    // Safe from any thread; wakes requests held back by an injected delay.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace backend
