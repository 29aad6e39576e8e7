#pragma once
// The live-event controller: a scene singleton that fans the game's hooks out to
// the current event handlers. No handlers exist yet; the live-event issue adds them.
#include "core/app/Singletons.h"
#include "engine/json/JsonFwd.h"

class KavelinEventsController : public MonoSingleton<KavelinEventsController> {
public:
    // Tells every current handler that golden currency was awarded.
    virtual void OnAppleAwarded(int amount);
    // Lets every current handler add its fields to the gem-spent properties.
    virtual void InjectGemSpentTrackingInfo(engine::Json& properties);
};
