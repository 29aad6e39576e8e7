#pragma once
// The device back-key registry. Windows and screens register a close action
// while they are shown; in this game the registry accepts and forgets them and
// nothing polls the key, so the back key changes nothing through this path.
#include <functional>
#include <string>
#include <vector>

#include "engine/object/Component.h"

class DeviceKeypressManager : public engine::Behaviour {
public:
    // A back action and what it names for the log: "{target}.{method}".
    struct Action {
        std::string target;
        std::string method;
        std::function<void()> run;
        explicit operator bool() const { return static_cast<bool>(run); }
    };

    static std::vector<Action> BackStack;

    static void AddBackAction(const Action& action);
    static void RemoveBackAction(const Action& action);
    // Takes actions from the end of the stack, removing each, and runs the
    // first one that is set.
    static void DoFirstValidBackAction();
    static std::string FormatAction(const Action& action);

    static void ResetStatics() { BackStack.clear(); }
};
