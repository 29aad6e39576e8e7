#pragma once
// The client side of tournaments: whether the feature is on (knob "t_u_l"),
// the back-end's state of the player's tournament fetched on every sync and
// after every star award, the current tournament and the last finished one
// (kept in "lst_tnmt" until its reward is collected), the reward paid from the
// economy's tables with the results window, and the tournament-over reminder.
//
// A finished tournament is paid once: the credit and a "paid" mark are saved
// together, a paid record reopens its results without paying, and the record
// goes only when the back-end confirms the collection.
#include <memory>
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/json/JsonFwd.h"
#include "engine/runtime/Event.h"
#include "social/competition/TournamentInfo.h"

class Notification;

class TournamentsManager : public MonoSingleton<TournamentsManager> {
public:
    static constexpr const char* kTemplatePath = "Managers/TournamentsManager";
    static constexpr const char* tournaments_api = "/api/tournaments/";
    static constexpr const char* pp_last_tournament = "lst_tnmt";
    static constexpr const char* tracked_reward_source = "Tournament Reward";
    static constexpr const char* kUnlockKnob = "t_u_l";
    static constexpr const char* kRolloverEvent = "Tournament Rollover";
    static constexpr const char* kNotificationMessage = "Tournament Over! Collect your reward now!";
    static constexpr int kTimeout = 20;

    // Set by ReadFromKnobs only (tests set it directly).
    static inline bool IsEnabled = false;
    // The tier-ladder layout of the tournament window; nothing changes it.
    static inline bool V2_Enabled = true;

    int unlockLevel = -1;
    int GetUnlockLevel() const { return unlockLevel; }
    // The running tournament, none between tournaments.
    std::shared_ptr<TournamentInfo> currentTournamentInfo;
    const std::shared_ptr<TournamentInfo>& CurrentTournamentInfo() const { return currentTournamentInfo; }
    // First rank of the current tournament's demotion zone.
    int DemotionRank = 0;
    // The finished tournament awaiting collection; see LastTournamentInfo().
    std::shared_ptr<TournamentInfo> lastTournamentInfo;
    // Raised after a reply that gave a current tournament holding the player.
    engine::Event<> OnTournamentUpdate;

    void InitMonoSingleton() override;
    void OnServerSync(const Notification&);
    void ReadFromKnobs();
    static void OnAppleAwarded(int amount);
    void UpdateGoldenCurrency(int amount);
    void OnTournamentDataResponse(const std::string& path, const std::shared_ptr<engine::Json>& reply);
    void TrackTournamentRollover();
    // Grants the last tournament's reward (once) and opens its results; true when it did.
    bool ShowTournamentResults();
    // Acknowledges the collection; the record goes once the back-end confirms it.
    void HandleTournamentResultsCollected();
    // The held record, else the one in "lst_tnmt" (loaded and held), else null.
    TournamentInfo* LastTournamentInfo();

    // Debug entry points: a random finished tournament, not stored, shown.
    void Hack_1_thru_3();
    void Hack_4_thru_10();
    void Hack_11_thru_30();
    void Hack_31_thru_50();
    void Hack_Master_Promoted();
    void Hack_BronzeVII_Demoted();

    // "/api/tournaments/<id>" with the id percent-encoded.
    static std::string PlayerPath(const std::string& playerId);
    // The coins, gems and cards of a tier and rank (1 = first); false outside the tables.
    struct Reward {
        int coins = 0, gems = 0, cards = 0;
    };
    static bool RewardFor(int tierIndex, int rank, Reward& out);

    static void Register();
    static void ResetStatics() {
        IsEnabled = false;
        V2_Enabled = true;
    }

    // Going to the background schedules the tournament-over reminder.
    void OnApplicationPause(bool paused) override;

protected:
    void OnDestroy() override;

private:
    void SendGet();
    void SendRewarded(bool fromCollection);
    void Request(const std::string& method, const std::string& path, const engine::Json* body);
    void StoreLast();
    void ForgetLast();
    void Hack(int rankFrom, int rankTo, int tierFrom, int tierTo);

    int starToken_ = 0;
    bool observing_ = false;
    // A collection whose acknowledgement failed: sent again at the next sync.
    bool acknowledgementPending_ = false;
    // The held last tournament is the one in "lst_tnmt" (debug records are not).
    bool lastIsStored_ = false;
};
