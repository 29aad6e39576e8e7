#pragma once
// The portrait collection event: for a fixed number of hours the stars the
// player earns fill a counter towards the next portrait of one drawn
// collection; each time the counter reaches that portrait's price, the price
// is taken off and the portrait unlocks. Stars gathered towards a collection
// are kept when the event moves on and come back when it is drawn again.
#include <climits>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/app/Singletons.h"
#include "engine/json/JsonFwd.h"
#include "engine/text/DateTime.h"

namespace engine {
class Random;
class Scene;
}  // namespace engine
struct PortraitCollectionEcon;

// The running event, stored as one JSON document.
struct OMBPortraitProgress {
    engine::DateTime collectionStartTime;
    // Kept in the document for local-notification set-ups; nothing sets it.
    engine::DateTime LastLPNSetupTime = engine::DateTime::MinValue;
    std::string chosenCollection;
    int starsCollected = 0;
    bool collectionCompleted = false;
    // A portrait unlocked and its popup not shown yet.
    bool showUnlockedPortrait = false;
    // The start popup was seen, or stars were gained in this event.
    bool hasStartedInstance = false;

    // The keys in field order; dates as ISO 8601 (UTC) texts.
    engine::Json ToJson() const;
    // Null when a key is missing or of the wrong type.
    static std::optional<OMBPortraitProgress> FromJson(const engine::Json& json);
    // Six lines for the debug pages.
    std::string ToString() const;
};

class OMBPortraitCollectionController : public MonoSingleton<OMBPortraitCollectionController> {
public:
    static constexpr const char* SPECIAL_REWARDS = "Special Rewards";
    static constexpr const char* REWARDED_VIDEO_PRIMER = "RewardVideoPrimer";
    static constexpr const char* COLLECTION_ACTIVE_DATA = "collectionActive";
    static constexpr const char* COLLECTION_INACTIVE_DATA = "collectionInActive";

    // The running event, or none.
    std::optional<OMBPortraitProgress> progress;
    // The last star count of every collection that had an event, the running one included.
    std::map<std::string, int> inactiveCollectionProgress;
    // No event was stored at start: the first is drawn after the data
    // controller's first server reply.
    bool waitingForServerResponse = false;
    // The draw's source; null: the class-wide one when set, else the shared one.
    engine::Random* random = nullptr;
    static inline engine::Random* drawSource = nullptr;

    OMBPortraitProgress* currentProgress() { return progress ? &*progress : nullptr; }
    const OMBPortraitProgress* currentProgress() const { return progress ? &*progress : nullptr; }
    void currentProgress(std::optional<OMBPortraitProgress> value) { progress = std::move(value); }

    // The data controller's collections asset (null without one).
    std::shared_ptr<PortraitCollectionEcon> myEcon() const;
    bool HasAnySpecialRewards() const;

    // The level is met and some collection besides "Special Rewards" is incomplete.
    bool IsEnabled() const;
    bool isEventActive();
    // Drops an expired event and starts a new one when allowed.
    void CheckAndUpdateCollection();
    // Draws a collection among the incomplete ones but "Special Rewards" and starts an event on it.
    void SetupNewCollectionProgress();
    // Counts awarded stars into the running event and unlocks what they pay for.
    void OnStarsGained(int stars);

    // The next portrait's price in the event's collection; INT_MAX without an event.
    int GetCollectionNextUnlockCost() const;
    int GetCollectionNextUnlockCost(const std::string& collection) const;
    int GetCollectionPreviousUnlockCost(const std::string& collection) const;
    int GetCollectionCurrentProgress(const std::string& collection) const;
    std::string GetNextUnlockedPortrait() const;
    std::string GetNextUnlockedPortrait(const std::string& collection) const;
    std::string GetCollectionRewardPotrait(const std::string& collection) const;
    // Sprite name of the collection's banner; empty for none.
    std::string GetCollectionBanner(const std::string& collection) const;
    // Left of the running event; a negative span without one.
    engine::TimeSpan GetTimeRemaining();

    void OnProgressSeen();
    void OnEventStartSeen();
    void SaveProgress();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Random& Rng();
    int UnlockedCount(const std::string& collection) const;

    int awardToken_ = 0;
    enum class Feed { None, Stars, Apples } feed_ = Feed::None;
    int sceneToken_ = 0;
};
