#pragma once
// User sync with the back-end: uploads the device, its bucket and description
// and, for a known player, the encoded record; applies the answer (merge,
// awards and notices, knobs, server clock, save) and posts "OnServerResponded".
// It also owns the server clock and the switch that silences every request of
// the run. One handler lives on a kept object made in the first scene, so its
// clock and in-flight flag last for the run.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "core/net/Award.h"
#include "core/net/MessageParams.h"
#include "engine/json/JsonFwd.h"
#include "engine/text/DateTime.h"

class ServerHandler : public DefaultHandler<ServerHandler> {
public:
    static constexpr const char* kOnServerResponded = "OnServerResponded";
    static constexpr const char* kOnServerFailed = "OnServerFailed";
    static constexpr const char* kUsersPath = "/api/users";
    static constexpr const char* kNoServerDataWarning = "NO SERVER DATA ALLOWED RESPONSE RECEIVED";
    // The social-network id waiting to go out once, and its sent mark.
    static constexpr const char* kFacebookIdKey = "facebook_app_user_id";
    static constexpr const char* kFacebookSentKey = "sent_facebook_app_user_id";
    static constexpr int kTimeoutSeconds = 20;

    ServerHandler();

    // The held or found handler; null when none exists (makes none).
    static ServerHandler* Existing();

    // Starts a sync. A normal one is dropped while another normal one is in
    // flight; `immediate` goes out beside it with "no_update" and its answer is
    // ignored; `reset` adds "hard_reset". Nothing is sent when the back-end's
    // host does not resolve; the next trigger tries again.
    virtual void RequestDataFlush(bool immediate, bool reset);
    // The answer of a normal sync (a transport failure arrives as an answer too).
    void OnRequestResponse(const std::string& url, const std::shared_ptr<engine::Json>& answer);
    // Runs `then` once the next normal sync has ended: true when the back-end
    // answered it (and so set this run's session cookie). Before the run's
    // first answered sync it waits for the start-up sync instead of sending one
    // early; later it starts a sync unless one is in flight, and answers false
    // at once when none could be sent.
    void SyncThen(std::function<void(bool answered)> then);
    // A sync of this run has been answered (so the session cookie is set).
    bool AnsweredOnce() const { return answeredOnce_; }
    // Applies a users answer; the account restore calls it with `forceUpdate`.
    void UpdatedFromServer(const std::shared_ptr<engine::Json>& answer, bool forceUpdate);
    // Adds "deviceId" = the player's uuid to the encoded record.
    virtual void InjectAdditionalPlayerData(engine::Json& user);
    // Adds the stored social-network id as "fb_auid" while it has not been sent;
    // true when it did.
    bool AddFacebookParameters(engine::Json& body);

    // Pending awards and kept notices of the "user" object.
    void ProcessAwards(const engine::Json& user);
    void ProcessMessages(const engine::Json& user);

    // ---- the award queue and the kept notices (ServerHandlerAwards.cpp) ----
    static constexpr const char* kAwardsPref = "awards_available";
    static constexpr const char* kMessagesPref = "missed_messages";
    // The queue of the one handler; null while there is none.
    static std::vector<Award>* Awards();
    // Appends and saves.
    void AddAward(Award award);
    // Grants the first queued award with that id (source "Award"), removes it, saves.
    void CashOutAward(const std::string& id);
    void CashAward(const Award& award);
    // Appends the stored queue to the one in memory.
    void RefreshAwards();
    // Replaces the queue in memory with the stored one.
    void ParseCurrent();
    void SaveCurrent();
    // The debug pages' award: handled as if an answer had brought it.
    void HackAGoddamnAward(const Award& award);
    // The once-per-run start-up: the stored awards and notices into memory.
    void RestoreAwardsAndNotices();
    // "<year>-<MM>-<dd>_<millisecond>-<random below 999999999>", local time.
    static std::string NewAwardId();

    std::vector<Award> currentAwards;
    std::vector<MessageParams> _ParsedMessages;

    // The last server time, advanced by unscaled run time since it arrived; the
    // device's UTC time while no handler exists.
    static engine::DateTime ServerTime();
    // Whole seconds from 1970-01-01 UTC to ServerTime, cut toward zero.
    static int UnixServerTime();

    // False silences every request of the requester for the rest of the run.
    bool AllowServerConnection() const { return _allowServerConnect; }
    bool InRequesting() const { return inRequest; }

    // The handler's start hook: the base's, then the once-per-run start-up.
    void AwakeLogic() override;

    static inline const engine::DateTime epocStart = engine::DateTime::UnixEpoch;
    static inline bool initialized = false;

    // Type name and class-wide state for a fresh engine (RegisterNet).
    static void Register();
    static void ResetStatics();

protected:
    void Awake() override;

    bool inRequest = false;
    bool _allowServerConnect = true;
    engine::DateTime _serverTime;
    // Unscaled run time at which _serverTime was set; 0 until the first server time.
    double _lastServerTimeUpate = 0;
    // Handed to the player encoder as its last encode date, which it may move.
    engine::DateTime lastServerUpdate;

private:
    // One award of an answer with its arrival effect; nothing when the entry is unusable.
    std::optional<Award> ReadArrival(const engine::Json& entry);
    std::optional<Award> Skip(const engine::Json& entry, const char* why);
    void SaveMessages();
    // An answer that is a users answer: it holds "meta"."versions" and its URL's
    // fifth "/" piece is "users".
    static bool HasVersions(const engine::Json& answer);
    static bool IsUsersUrl(const std::string& url);
    void TakeServerTime(const engine::Json& answer);
    void MarkFacebookIdSent();

    void RunSyncWaiters(bool answered);

    bool awoken_ = false;
    bool answeredOnce_ = false;
    std::vector<std::function<void(bool)>> syncWaiters_;
};
