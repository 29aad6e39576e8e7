#include "core/app/InitializeGameServices.h"

#include <memory>

#include "engine/base/Log.h"
#include "platform/Platform.h"
#include "platform/system/OnlineServices.h"

namespace {
// Filled by the service's completion, which may come in a later frame.
struct Outcome {
    bool done = false;
    bool ok = false;
    std::string error;
};
}  // namespace

void InitializeGameServices::Start() { StartRoutine(Initialize()); }

engine::Routine InitializeGameServices::Initialize() {
    environment = kEnvironment;
    engine::Log::Info("InitializeGameServices: initialising the online services (" + environment + ")");
    platform::Platform* device = platform::Platform::Current();
    platform::OnlineServices* services = device ? device->Online() : nullptr;
    auto outcome = std::make_shared<Outcome>();
    if (!services) {
        outcome->done = true;
        outcome->error = "the online services are not available on this device";
    } else {
        // The completion holds the outcome itself: it stays valid should this
        // component go before the service answers.
        services->Initialize(environment, [outcome](bool ok, const std::string& error) {
            outcome->done = true;
            outcome->ok = ok;
            outcome->error = error;
        });
    }
    // A plain pointer in the wait: the frame's own `outcome` keeps it alive, and
    // the predicate stays trivially copyable.
    const Outcome* state = outcome.get();
    co_await engine::Until{[state] { return state->done; }};
    // The service reports no stack, so its error text stands in for one.
    if (!outcome->ok)
        engine::Log::Error("InitializeGameServices: the online services failed to initialise\n" + outcome->error);
}
