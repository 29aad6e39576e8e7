#pragma once
// The experts a player owns (a scene singleton of the lobby and of the game
// scene, one object each): loads and saves them under "ExpertsData", sets up
// a new player's default experts, keeps them in step with the back-end's
// collection at "/api/words/expert_cards", rolls reward cards, upgrades
// experts and answers which experts are ready and which category they know.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/json/JsonFwd.h"
#include "framework/economy/GiftRewardSource.h"
#include "trivia/progression/ZBLExpertProgressData.h"

namespace engine {
class Random;
}
struct Notification;

// The owned experts by name, in the order they were first recorded.
class ZBLExpertProgressMap {
public:
    size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }
    bool contains(const std::string& name) const { return records_.count(name) != 0; }
    ZBLExpertProgressData* find(const std::string& name);
    const ZBLExpertProgressData* find(const std::string& name) const;
    // Adds (or replaces) the record under `name`, keeping its first place.
    ZBLExpertProgressData& put(const std::string& name, ZBLExpertProgressData record);
    void clear();
    // Names in order.
    const std::vector<std::string>& names() const { return order_; }
    // Records in order; stable while no record is added or removed.
    std::vector<ZBLExpertProgressData*> records();

private:
    std::vector<std::string> order_;
    std::map<std::string, ZBLExpertProgressData> records_;
};

class ZBLExpertsController : public MonoSingleton<ZBLExpertsController> {
public:
    static constexpr const char* kSaveKey = "ExpertsData";
    // Where a save that is not a JSON object is kept, for support to recover.
    static constexpr const char* kUnreadableSaveKey = "ExpertsData_unreadable";
    static constexpr const char* kCollectionPath = "/api/words/expert_cards";
    static constexpr const char* kUpdatePath = "/api/words/expert_cards/update";
    static constexpr int kTimeoutSeconds = 20;
    static constexpr const char* kUpgradeSource = "ExpertUpgrade";
    // The lobby's and the game scene's piece.
    static constexpr const char* kPieceName = "ZBLExpertsController";

    // ---- fields, in declared order ----
    std::shared_ptr<ZBLExpertEcon> myEcon;
    bool initd = false;
    bool awaitingServerResponse = false;
    std::map<std::string, const ZBLExpert*> expertBaseData;
    ZBLExpertProgressMap myExperts;

    // Every draw of the card rolls and upgrades; the shared source when null.
    engine::Random* random = nullptr;

    ZBLExpertsController();
    ~ZBLExpertsController() override;

    static void Register();

    // ---- loading and saving ----
    // Once per object: LoadData, then initd.
    void Init();
    void LoadData();
    void SaveData();
    void SetupNewPlayer();
    // The catalogue (the title's packaged one unless set); never null.
    ZBLExpertEcon& getEcon();
    ZBLExpertProgressMap& getProgress() { return myExperts; }

    // ---- the catalogue and the owned experts ----
    // Creates the progress of an expert not yet owned; the catalogue expert, or null (logged).
    const ZBLExpert* AddNewExpertProgress(const std::string& name, bool save, bool autoUnlock);
    const ZBLExpert* getExpertBaseData(const std::string& name);
    bool ExpertHasProgressData(const std::string& name) const { return myExperts.contains(name); }
    ZBLExpertProgressData* GetProgressData(const std::string& name) { return myExperts.find(name); }

    // ---- the back-end ----
    void GetExpertCollectionFromServer();
    // POST of the full records of the listed experts the player owns.
    void CreateAndUpdateExperts(const std::vector<const ZBLExpert*>& experts);
    // PUT of the change records of the listed experts the player owns.
    void UpdateExperts(const std::vector<const ZBLExpert*>& experts);
    void UpdateExperts(const std::vector<ZBLExpertProgressData*>& records);
    void UpdateExpertOnServer(const ZBLExpert& expert);
    // The one reply handler: `method` is "GET", "POST" or "PUT"; `reply` may be null.
    void requestResponse(const std::string& method, const engine::Json* reply);

    // ---- cards, upgrades, readiness, categories ----
    // Rolls `cardsToPull` cards (0: the source's slot chances), grants them,
    // saves, tracks and pushes; one catalogue expert per card, in draw order.
    std::vector<const ZBLExpert*> DetermineExpertCards(GiftRewardSource source, bool& expertNowReadyToUpgrade,
                                                       std::vector<const ZBLExpert*>& expertsNowReadyToUnlock,
                                                       int cardsToPull, const std::string& trackingOption);
    // Spends the next step's cards and coins; false, with nothing changed, when it cannot.
    bool UpgradeExpert(const std::string& name);
    bool AnyExpertReadyToUpgrade();
    std::vector<const ZBLExpert*> GetAllExpertsReadyToUpgrade();
    std::vector<const ZBLExpert*> GetExpertsWithProf(const std::string& subcat);
    // The sub-category experts are asked about for a quiz category.
    std::string GetOverridenCategoryName(const std::string& baseName);
    // The advice roll of an owned expert on `subcat`: the outcome drawn from
    // the weights of its stars there (always GiveAnswer at the powerup's
    // first-use level); the advice is used, saved and pushed. False (logged)
    // when the player does not own the expert, it knows nothing of `subcat`
    // or its stars have no weights; nothing changes then. The cooldown is the
    // caller's to check.
    bool AskExpert(const ZBLExpert& expert, const std::string& subcat, ZBLExpertOutcomes& outcome);
    // The tracking text of a card source; the caller's for sources without one.
    static std::string TrackingTextFor(GiftRewardSource source, const std::string& trackingOption);

    // A request is out or waiting to go.
    bool HasRequestsUnderWay() const { return inFlight_ || !pending_.empty(); }

    // Heard when a user sync answered: the held requests may go now.
    void OnServerResponded(const Notification& notification);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // A request waiting for the player's id and this run's first answered sync.
    struct Pending {
        std::string method;  // "GET", "POST", "PUT"
        std::unique_ptr<engine::Json> experts;  // the records of a POST or PUT
    };

    engine::Random& Rng();
    // Next step of an owned expert, or none.
    bool NextStep(const ZBLExpertProgressData& progress, ExpertCardEcon::ExpertLevelReq& step);
    bool ReadyToUpgrade(ZBLExpertProgressData& progress);
    const ZBLExpert* DrawExpert();
    void Send(const std::string& method, std::unique_ptr<engine::Json> experts);
    bool CanSend() const;
    void FlushPending();
    void Dispatch(Pending request);
    void OnUpdateFailed(const engine::Json& sent);

    std::vector<Pending> pending_;
    // A request is out; the next waits for its answer.
    bool inFlight_ = false;
    bool listening_ = false;
};
