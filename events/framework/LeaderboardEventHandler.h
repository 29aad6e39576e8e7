#pragma once
// The leaderboard live event's handler. `instance` is the running one: set by
// Init, cleared when it ends, is disposed or goes. The event's rounds, scores
// and screens come with the leaderboard event itself.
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
    void Dispose() override { Forget(); }

private:
    void Forget() {
        if (instance == this) instance = nullptr;
    }
};
