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
    // The main window queue started showing (true) or emptied (false): when the
    // title runs events and they are displayable, every current handler hears it.
    virtual void OnWindowStateChanged(bool anyActiveWindows);

    // The game scene began (the lobby loaded): when the title runs events and
    // they are displayable (and, in the game scene, the title allows event
    // updates there), tells every current handler; true when one showed
    // something. No handler types exist yet; `handlerShows` stands for what
    // the current handlers would answer.
    virtual bool OnGameSceneBegan();
    virtual bool OnMenuLoaded();
    bool handlerShows = false;
    bool wordRegionLoaded = false;
    int gameSceneBeganCalls = 0;
    int menuLoadedCalls = 0;
};
