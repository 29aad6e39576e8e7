#pragma once
// The leaderboard live event's handler. `instance` is the running one: set by
// Init, cleared when it ends, is disposed or goes. The event's rounds, scores
// and screens come with the leaderboard event itself.
#include <string>

#include "events/framework/KVEventHandler.h"

class LeaderboardEventHandler : public KVEventHandler {
public:
    static inline LeaderboardEventHandler* instance = nullptr;

    ~LeaderboardEventHandler() override { Forget(); }

    bool SupportsGoldenApples() override { return true; }
    void Init(const Record& record) override {
        KVEventHandler::Init(record);
        instance = this;
    }
    void OnEventEnded() override { Forget(); }
    // The player's rank, and its text for the buttons; the event's rounds fill them.
    virtual int GetCurrentRank() { return 0; }
    virtual std::string GetCurrentRankText() { return std::to_string(GetCurrentRank()); }
    void Dispose() override { Forget(); }

private:
    void Forget() {
        if (instance == this) instance = nullptr;
    }
};
