#pragma once
// My club's season standing: its points and multiplier, its rank in the tier,
// my place in the club and my own points, and the race track of the tier's
// clubs with the promotion and demotion zones.
#include <vector>

#include <string>

#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/text/Decimal.h"

class Notification;

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace MXR::Social::Leagues {

class LeaguesUIGuildTierDisplay;
class LeaguesUIProfileExtraData;

class LeaguesUI_MyClubDetails : public engine::Behaviour {
public:
    static constexpr int MAX_CLUBS = 15;
    // Racers nearer than this on the track hide the later one.
    static constexpr float kOverlapDistance = 4.5f;

    engine::Ref<engine::Text> leaguePointsText;
    engine::Ref<engine::Text> leaguePointsBonusText;
    engine::Ref<engine::Text> leaguePointsTotalText;
    engine::Ref<engine::Text> leaguePointsMultiplierText;
    engine::Ref<engine::Text> myRankText;
    engine::Ref<engine::Text> clubRankText;
    engine::Ref<engine::Text> mySeasonPoints;
    engine::Ref<LeaguesUIGuildTierDisplay> tierDisplay;
    engine::Ref<engine::Button> increaseMultiplierButton;
    // The racer template (a club racer item).
    std::string clubRacer;
    engine::Ref<engine::RectTransform> raceTrack;
    engine::Ref<engine::GameObject> seasonRolloverInfo;
    engine::Ref<engine::RectTransform> greenZone;
    engine::Ref<engine::RectTransform> redZone;
    // My own standing in the club, set up with my profile at each UpdateUI.
    engine::Ref<LeaguesUIProfileExtraData> myExtraData;

    float greenZoneFudge = 5;
    float redZoneFudge = -5;
    std::vector<engine::Ref<engine::GameObject>> clubRacerList;

    void UpdateUI();
    void CheckRaceTrackUpdate();
    void OnIncreaseMultiplierButtonClicked();
    engine::Vector2 GetPosInTrack(const engine::Decimal& points) const;
    float CalculateRaceTrackBounds(const engine::Decimal& points) const;
    static bool RacersOverlapping(float xA, float xB);

    void OnMyGuildUpdate(const Notification& notification);
    void OnMyProfileUpdate(const Notification& notification);
    void OnGuildListUpdate(const Notification& notification);

    static void Register();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void RaceTrackRoutine();
    // The racer's x in the track's own space.
    float LocalX(const engine::GameObject& racer) const;
    bool observing_ = false;
};

}  // namespace MXR::Social::Leagues
