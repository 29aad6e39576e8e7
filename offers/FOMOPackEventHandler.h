#pragma once
// The FOMO pack event. Least form: the running event's handler, its level
// gate and its popup request; the offers issue adds the event record and the
// popup itself.
#include <vector>

class FOMOPackEventHandler {
public:
    // Preference of the player level the popup last showed at.
    static constexpr const char* kShowedLevelKey = "FOMOPackShowedLevel";

    // The running event's handler; none while no FOMO event runs.
    static FOMOPackEventHandler* Instance() { return instance; }
    static inline FOMOPackEventHandler* instance = nullptr;

    // The event record is valid and its pack was not bought yet.
    bool eventValid = true;
    bool eventCompleted = false;
    bool AvailableShow() const { return eventValid && !eventCompleted; }
    // The player gained at least the economy's FOMO level interval since the
    // level the popup last showed at.
    bool CanLevelShow() const;
    // Records the current level as the one the popup showed at, and saves it.
    void SetShowedLevel();
    int ShowedLevel() const;

    // `outOfContext`: asked outside an out-of-currency flow. Each request is
    // recorded with its flag; true when the popup showed (while the event has
    // no popup of its own yet, whenever the event is available).
    bool TryShowPopup(bool outOfContext) {
        popupRequests.push_back(outOfContext);
        return AvailableShow();
    }
    std::vector<bool> popupRequests;

    static void ResetStatics() { instance = nullptr; }
};
