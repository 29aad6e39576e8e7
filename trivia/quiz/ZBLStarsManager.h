#pragma once
// The one way stars are granted. Missions, leagues, tournaments and live
// events listen to OnStarAwarded for every grant, bonus included.
#include <functional>
#include <string>

#include "core/app/Singletons.h"
#include "engine/json/JsonFwd.h"
#include "engine/runtime/Event.h"

class ZBLStarsManager : public MonoSingleton<ZBLStarsManager> {
public:
    // Class-wide: the stars just granted.
    static int SubscribeStarAwarded(std::function<void(int)> listener);
    static bool UnsubscribeStarAwarded(int token);
    static int StarAwardedSubscribers();

    // Adds "Base Award" (and "Bonus Level Bonus" with the bonus level's share,
    // rounded up) to the properties, pays the player, raises the event and,
    // with a source, tracks the reward. Returns the amount paid.
    int AwardStar(int earnedAmount, const std::string& source, const std::string& subSource,
                  const engine::Json* additionalParam);

    static void ResetStatics();

private:
    static engine::Event<int>& OnStarAwarded();
};
