#pragma once
// The engine vendor's online services: one initialisation with an environment
// name, which succeeds or fails on command.
#include <functional>
#include <string>

#include "platform/Completion.h"

namespace platform {

class OnlineServices {
public:
    enum class State { NotStarted, Initializing, Initialized, Failed };
    using Done = std::function<void(bool ok, const std::string& error)>;

    void Initialize(const std::string& environment, Done done);
    State state() const { return state_; }
    std::string Environment() const { return environment_; }
    int InitializeCalls() const { return calls_; }

    // Control surface.
    void SetOutcome(bool succeed, std::string error = "online services unavailable") {
        succeed_ = succeed;
        error_ = std::move(error);
    }
    void SetCompletion(Completion c) { completion_ = c; }
    void Release();

private:
    void Finish();
    State state_ = State::NotStarted;
    std::string environment_;
    int calls_ = 0;
    bool succeed_ = true;
    std::string error_ = "online services unavailable";
    Completion completion_ = Completion::Immediate;
    Done pending_;
};

}  // namespace platform
