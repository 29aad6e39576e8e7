#pragma once
// One club row of a club list: picture, name, member count or league points,
// tier, rank with its promotion or demotion colour and arrow, the season
// reward in the season-end standings, and the "YOUR CLUB" badge.
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/text/Decimal.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace MXR::Social::Leagues {

class Guild;

class LeaguesUIGuildGridItem : public engine::Behaviour {
public:
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::Image> bgTileImage;
    engine::Ref<engine::Image> GuildImage;
    engine::Ref<engine::Text> GuildNameText;
    engine::Ref<engine::Text> GuildMemberCountText;
    engine::Ref<engine::Text> LeaguePointsAmount;
    engine::Ref<engine::GameObject> league_points_section;
    engine::Ref<engine::GameObject> member_count_section;
    engine::Ref<engine::Text> GuildTierText;
    engine::Ref<engine::Text> GuildTierTextMesh;
    engine::Ref<engine::Text> Rank;
    engine::Ref<engine::GameObject> rankMarker;
    engine::Ref<engine::GameObject> YourClubObject;
    std::string notYou, you, notYouBG, youBG;
    engine::Ref<engine::GameObject> up_arrow_promotion;
    engine::Ref<engine::GameObject> down_arrow_demotion;
    engine::Ref<engine::Text> seasonRewardPointsText;
    engine::Color normalColor{1, 1, 1, 1};
    engine::Color promotionColor{0, 1, 1.0f / 255.0f, 1};
    engine::Color demotionColor{253.0f / 255.0f, 0, 0, 1};

    int guildDisplaying = -1;
    std::shared_ptr<Guild> guild;
    bool clickable = true;
    void SetClickable(bool value) { clickable = value; }

    enum class RankZone { Normal, Promotion, Demotion };
    // Ranks 1 and 2 go up except from the top tier; 12 and below go down
    // except from the bottom one.
    static RankZone ZoneOf(int tier, int rank);
    // A tier's season reward for a 1-based final rank.
    static engine::Decimal SeasonRewardFor(int tier, int rank);

    // Id -1 (or an unknown club) hides the row.
    void UpdateUIFromGuild(int guildId, bool rankingView, bool showMemberCount, int finalSeasonRank = -1);
    void UpdateUIFromGuild(const std::shared_ptr<Guild>& club, bool rankingView, bool showMemberCount,
                           int finalSeasonRank = -1);
    void OnClickGuildItem();
    void OnClick_JoinButton();
    void OnClick_IgnoreButton();

private:
    void ShowRank(int tier, int rank);
};

}  // namespace MXR::Social::Leagues
