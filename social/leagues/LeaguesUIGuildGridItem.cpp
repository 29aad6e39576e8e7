/*
 * Draws one club into a list row that can be refilled with another club later. The overload taking
 * an id only looks up the record and passes it on; the one taking a club does the drawing. It has
 * two layouts: the ranking view shows points and a coloured rank, the plain view shows the tier.
 * Because rows are reused, parts are switched off as well as on, and a null club hides the row.
 */
#include "social/leagues/LeaguesUIGuildGridItem.h"

#include "core/app/App.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "framework/economy/GameEcon.h"
#include "social/leagues/AvatarConfig.h"
#include "social/leagues/Guild.h"
#include "social/leagues/LeaguesEconomy.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesUIGuildTierDisplay.h"
#include "social/leagues/LeaguesUIManager.h"
#include "social/leagues/SeasonReward.h"

namespace MXR::Social::Leagues {

namespace {

// Gives null when the manager has no instance, which callers handle.
LeaguesDataController* Data() { return LeaguesManager::Instance() ? LeaguesManager::DAO() : nullptr; }

std::string WholeNumber(const engine::Decimal& value) {
    GameEcon* econ = App::getGameEcon();
    return value.ToString(econ ? econ->numberFormatInt : std::string("#,##0"));
}

// Keeps the six colour digits and drops the two for alpha: the default promotionColor is 00FF01FF
// and gives 00FF01.
std::string Hex(engine::Color colour) { return colour.ToHtmlRGBA().substr(0, 6); }

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}
void Show(const engine::Ref<engine::Text>& text, bool on) {
    if (text) text->gameObject().SetActive(on);
}

}  // namespace

// Tier 1 is the top and 15 the bottom. In tier 5, rank 2 is Promotion, ranks 3 to 11 are Normal
// and rank 12 is Demotion; rank 1 in tier 1 and rank 14 in tier 15 are both Normal.
LeaguesUIGuildGridItem::RankZone LeaguesUIGuildGridItem::ZoneOf(int tier, int rank) {
    if (tier != 1 && rank <= 2) return RankZone::Promotion;
    if (tier != 15 && rank >= 12) return RankZone::Demotion;
    return RankZone::Normal;
}

// The rank bands are 1 to 2, 3 to 5, 6 to 11, and 12 onward. Rank 5 gets the second category and
// rank 6 the third. The checks run upward, so their order matters.
engine::Decimal LeaguesUIGuildGridItem::SeasonRewardFor(int tier, int rank) {
    const SeasonReward reward = LeaguesEconomy::GetSeasonRewardForTier(static_cast<GuildTier>(tier));
    if (rank <= 2) return reward.GetCategory1Reward();
    if (rank <= 5) return reward.GetCategory2Reward();
    if (rank <= 11) return reward.GetCategory3Reward();
    return reward.GetCategory4Reward();
}

void LeaguesUIGuildGridItem::UpdateUIFromGuild(int guildId, bool rankingView, bool showMemberCount,
                                               int finalSeasonRank) {
    LeaguesDataController* data = Data();
    // Id -1 and missing data both become a null club, so they take the same hiding path as an
    // unknown id.
    UpdateUIFromGuild(guildId == -1 || !data ? nullptr : data->GetGuild(guildId), rankingView, showMemberCount,
                      finalSeasonRank);
}

void LeaguesUIGuildGridItem::ShowRank(int tier, int rank) {
    const RankZone zone = ZoneOf(tier, rank);
    const engine::Color colour =
        zone == RankZone::Promotion ? promotionColor : zone == RankZone::Demotion ? demotionColor : normalColor;
    if (Rank) Rank->SetText(engine::Format("<color=#{0}>{1}</color>", Hex(colour), rank));
    // Both arrows are set on each call, so one left on by the row's previous club goes off.
    Show(up_arrow_promotion, zone == RankZone::Promotion);
    Show(down_arrow_demotion, zone == RankZone::Demotion);
    Show(rankMarker, true);
}

void LeaguesUIGuildGridItem::UpdateUIFromGuild(const std::shared_ptr<Guild>& club, bool rankingView,
                                               bool showMemberCount, int finalSeasonRank) {
    if (!club) {
        gameObject().SetActive(false);
        // Clears the old club too, so a hidden row does not hold on to its record or its id.
        guild.reset();
        guildDisplaying = -1;
        return;
    }
    // The row may have been hidden by an earlier update with no club.
    gameObject().SetActive(true);
    guild = club;
    guildDisplaying = club->ServerId;
    if (GuildImage)
        if (auto avatars = LeaguesUIManager::guildAvatarHandler())
            GuildImage->SetSprite(avatars->GetAvatarSpriteByID(club->AvatarId));
    if (GuildNameText) GuildNameText->SetText(engine::rich_text::Literal(club->Name));
    if (GuildMemberCountText) {
        Show(GuildMemberCountText, showMemberCount);
        if (showMemberCount) GuildMemberCountText->SetText(engine::Format("{0}", club->MemberCount));
    }
    // Hidden first; only ShowRank turns it back on, so rows in the plain view carry no rank.
    Show(rankMarker, false);
    if (rankingView) {
        Show(GuildTierText, false);
        Show(GuildTierTextMesh, false);
        Show(league_points_section, true);
        if (LeaguePointsAmount) LeaguePointsAmount->SetText(WholeNumber(club->LeaguePointsFinal()));
        // Only the sign of finalSeasonRank matters here: the default -1 means the running season,
        // 0 or more the season-end standings. The rank that is shown comes from club->rank.
        const bool seasonEnd = finalSeasonRank >= 0;
        LeaguesDataController* data = Data();
        // The season-end standings belong to last season's tier, which may differ from the tier
        // the club is in now.
        const int tier = seasonEnd && data ? data->LastSeasonTier : club->tier;
        Show(member_count_section, false);
        if (seasonEnd) {
            if (!seasonRewardPointsText) return;
            seasonRewardPointsText->SetText(WholeNumber(SeasonRewardFor(tier, club->rank)));
        }
        ShowRank(tier, club->rank);
    } else {
        Show(league_points_section, false);
        const int tier = club->tier;
        // The top tier has a text object of its own, and the other tiers share GuildTierText.
        // Showing one therefore hides the other.
        if (tier == 1) {
            Show(GuildTierTextMesh, true);
            Show(GuildTierText, false);
            if (GuildTierTextMesh) GuildTierTextMesh->SetText(GuildTierLoc::GetLocalizedTier(GuildTier::Master_I));
        } else if (tier == 0) {
            engine::Log::Error("Tier is 0");
        } else {
            Show(GuildTierText, true);
            Show(GuildTierTextMesh, false);
            if (GuildTierText) GuildTierText->SetText(LeaguesUIGuildTierDisplay::ColouredTierName(tier));
        }
    }
    LeaguesDataController* data = Data();
    Guild* mine = data ? data->MyGuild() : nullptr;
    // Compares ids, not pointers, because the row may be given a copy of my club's record, as the
    // ranking list does.
    const bool isMine = mine && mine->ServerId == club->ServerId;
    if (YourClubObject && isMine) {
        YourClubObject->SetActive(true);
        clickable = true;
        // A background whose sprite name is not set keeps its current picture.
        if (bgImage && !you.empty()) bgImage->SetSprite(you);
        if (bgTileImage && !youBG.empty()) bgTileImage->SetSprite(youBG);
    } else {
        if (YourClubObject) YourClubObject->SetActive(false);
        if (bgImage && !notYou.empty()) bgImage->SetSprite(notYou);
        if (bgTileImage && !notYouBG.empty()) bgTileImage->SetSprite(notYouBG);
    }
}

void LeaguesUIGuildGridItem::OnClickGuildItem() {
    // Set through SetClickable by lists whose rows should not open the popup.
    if (!clickable) return;
    if (LeaguesUIManager* screen = LeaguesUIManager::Instance()) screen->ShowGuildInfoPopup(guildDisplaying);
}

void LeaguesUIGuildGridItem::OnClick_JoinButton() {
    if (LeaguesDataController* data = Data()) data->RespondToClubInvite(guildDisplaying, true);
}

// Declines the invitation, then drops it from the local invites, and hides the row at once without
// waiting for a list update.
void LeaguesUIGuildGridItem::OnClick_IgnoreButton() {
    if (LeaguesDataController* data = Data()) {
        data->RespondToClubInvite(guildDisplaying, false);
        data->RemoveGuildInviteById(guildDisplaying);
    }
    gameObject().SetActive(false);
}

}  // namespace MXR::Social::Leagues
