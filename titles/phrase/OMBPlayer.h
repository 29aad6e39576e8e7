#pragma once
// The phrase title's player record: the base record with three counters of
// standard levels, soft-saved in the plain preferences under the keys the
// guess-the-answers record uses too.
#include <memory>
#include <string>

#include "core/persistence/Player.h"

class OMBPlayer : public Player {
public:
    static constexpr const char* PREFKEY_STN_LVL_PLAYED = "omb_stn_lvl_played";
    static constexpr const char* PREFKEY_STN_LVL_SUCCESS = "omb_stn_lvl_success";
    static constexpr const char* PREFKEY_TUTORIAL_COMPLETED = "omb_tuts";

    OMBPlayer();
    ~OMBPlayer() override;

    // ---- overrides, in slot order ----
    // The lite set, then a coalesced store write.
    void SoftSave() override;
    // Every soft-saved member, then a coalesced store write.
    void Save() override;
    void AddHardSaves(engine::Json& dictionary) override;
    void TrustServerData(const engine::Json& diff) override;
    // The base load, then the counters; a counter not stored keeps its value.
    void LoadFromLocal() override;
    void BuildReflectedLists() override;
    // The base creation; the stars start at the title's initial golden
    // currency and the counters at 0.
    void CreateNewPlayer(const std::string& newId) override;
    std::shared_ptr<Player> CreateOfSameClass() const override;

    // App's record as this title's, or null.
    static OMBPlayer* Instance();

    // Won ÷ played × 100; not a number before the first counted level.
    float SuccessPercentageStandardMode() const;
    // That share with at most two decimals ("75", "66.67").
    std::string SuccessPercentageStandardModeString() const;
    // Counts one level played, and one won on success.
    void TrackLevelCompleteSuccessRate(bool isSuccess);

    static const SavedMemberTable<OMBPlayer>& SavedMembers();

    int standardLevelsPlayed = 0;
    int standardLevelsCompleteSuccess = 0;
    int tutorialCompleted = 0;

private:
    EasySaver<OMBPlayer>& Saver();

    std::unique_ptr<EasySaver<OMBPlayer>> saver_;
};
