/*
 * Drives the small controls of the club panels. The timer and the member's standing read the
 * leagues data and write it into text fields, while a reward row turns its row number and the
 * club's tier into a place, a target tier and an amount. The buttons share one Start, which hooks
 * the click to a virtual OnClickAction, and each subclass passes the action on to the screen or
 * window manager. RegisterClubWidgets makes the types and the row template known by name.
 */
#include "social/leagues/LeaguesUIClubWidgets.h"

#include "framework/behaviour/MetaGameBehavior.h"

#include "core/app/Localization.h"
#include "core/util/MetricSystem.h"
#include "core/util/Ordinal.h"
#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "social/leagues/Guild.h"
#include "social/leagues/GuildTier.h"
#include "social/leagues/LeaguesEconomy.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesUIGuildTierDisplay.h"
#include "social/leagues/LeaguesUIManager.h"
#include "social/leagues/LeaguesWindowManager.h"
#include "social/leagues/Profile.h"

namespace MXR::Social::Leagues {

namespace {

// Null while there is no LeaguesManager; callers have to allow for that.
LeaguesDataController* Data() { return LeaguesManager::Instance() ? LeaguesManager::DAO() : nullptr; }

// The window is named by its full class name as text, which the compiler does not check, so
// renaming a window class means changing the callers too. Without a window manager the request is
// dropped.
void QueueLeaguesWindow(const char* type) {
    if (LeaguesWindowManager* windows = LeaguesWindowManager::Instance()) windows->ShowUGUIMonolith(type, false);
}

}  // namespace

// ---- season timer ----

void LeaguesUISeasonTimer::UpdateLogic() {
    if (!timerText) return;
    const engine::TimeSpan left = LeaguesManager::GetSeasonTimeRemaining();
    // Exactly zero already counts as over, so the clock never shows all zeros and goes straight to
    // the rewards text.
    if (left > engine::TimeSpan::Zero) {
        // With 1 day, 2 hours, 3 minutes and 4 seconds left this gives "01:02:03:04", or
        // "01:02:03" without seconds.
        timerText->SetText(showSeconds ? engine::Format(timeFormat_dhms, left.Days(), left.Hours(), left.Minutes(),
                                                        left.Seconds())
                                       : engine::Format(timeFormat_dhm, left.Days(), left.Hours(), left.Minutes()));
    } else {
        timerText->SetText(Localization::Localize("league_calculating_rewards", "CALCULATING REWARDS"));
    }
}

// ---- a member's standing ----

void LeaguesUIProfileExtraData::Setup(const MXR::Social::Profile& profile) {
    // Ends in one of three states: inactive text, place and points, or the whole group hidden.
    // Another player's profile is tried in any case, the player's own only while leagues are
    // available and they are in a club.
    LeaguesDataController* data = Data();
    // Without a data controller nobody counts as own; an active member then finds no club below
    // and ends up hidden.
    const bool own = data && profile.ServerId == data->MyProfile().ServerId;
    if (!own || LeaguesManager::IsAvailableAndInGuild()) {
        if (extraDataCategory) extraDataCategory->SetActive(true);
        if (activePlayerBox) activePlayerBox->SetActive(profile.isMemberActive);
        if (inactivePlayerBox) inactivePlayerBox->SetActive(!profile.isMemberActive);
        // An inactive member gets no place or points, so those texts are left untouched. A club
        // leader reads "LEADER - INACTIVE".
        if (!profile.isMemberActive) {
            const std::string inactive = Localization::Localize("inactive_upper", "INACTIVE");
            if (inactiveText)
                inactiveText->SetText(profile.GuildMaster
                                          ? engine::Format("{0} - {1}", Localization::Localize("leader_upper", "LEADER"),
                                                           inactive)
                                          : inactive);
            return;
        }
        // The place is worked out by the club, so an active member whose club is not found falls
        // through to the last line, which hides the group switched on above.
        if (std::shared_ptr<Guild> club = data ? data->GetGuild(profile.GuildServerId) : nullptr) {
            const int place = club->GetRankInGuildById(profile.ServerId);
            if (rankText) rankText->SetText(std::to_string(place));
            if (pointsText) pointsText->SetText(profile.leaguePoints.ToString());
            if (ordinalText) ordinalText->SetText(Ordinal::AddOrdinal(place));
            return;
        }
    }
    if (extraDataCategory) extraDataCategory->SetActive(false);
}

// ---- season rewards row ----

void LeaguesUI_TierRewardDisplay::ShowArrows(const std::vector<engine::Ref<engine::GameObject>>& arrows, bool active) {
    for (const auto& arrow : arrows)
        if (arrow) arrow->SetActive(active);
}

// Rows 1 to 5 are single places, row 6 stands for places 6-11 and row 7 for 12-15. Tier 1 is the
// top and 15 the bottom, so going up means a smaller number.
void LeaguesUI_TierRewardDisplay::UpdateFromLeagueTier(int row, int tier) {
    const SeasonReward reward = LeaguesEconomy::GetSeasonRewardForTier(static_cast<GuildTier>(tier));
    if (rankText) rankText->SetText("");
    // Both sets are cleared first, because each case turns on at most one of them and the row may
    // have shown another tier before.
    ShowArrows(upArrows, false);
    ShowArrows(downArrows, false);
    engine::Decimal amount;
    std::string rank;
    int shownTier = tier;
    bool showTier = true;
    switch (row) {
        case 1:
        case 2:
            rank = std::to_string(row);
            amount = reward.GetCategory1Reward();
            // The first two places show the tier they move up to: at tier 5 the row names tier 4
            // with up arrows. At tier 1 there is nothing higher, so it names tier 1 without
            // arrows.
            if (tier >= 2) shownTier = tier - 1;
            ShowArrows(upArrows, tier >= 2);
            break;
        case 3:
        case 4:
        case 5:
            rank = std::to_string(row);
            amount = reward.GetCategory2Reward();
            // Places 3 to 11 keep their tier, so shownTier stays as given and no arrows appear.
            break;
        case 6:
            rank = "6-11";
            amount = reward.GetCategory3Reward();
            break;
        case 7:
            rank = "12-15";
            amount = reward.GetCategory4Reward();
            // The mirror of the first case: at tier 14 the row names tier 15 with down arrows,
            // while tier 15 stays as it is.
            if (tier <= 14) shownTier = tier + 1;
            ShowArrows(downArrows, tier <= 14);
            break;
        default:
            // A row outside 1 to 7 gets an empty rank and leaves the tier display alone.
            showTier = false;
            break;
    }
    if (rankText) rankText->SetText(rank);
    if (showTier && leagueText) leagueText->UpdateTierUI(shownTier);
    if (rewardText)
        rewardText->SetText(MetricSystem::Abbreviate(amount, 3, true, true, engine::Decimal(1000), true, false));
}

void LeaguesUI_TierRewardDisplay::BuildTemplate(engine::GameObject& root) {
    using namespace WidgetStyle;
    Place(root, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 110});
    ShapeImage(root, "shape/rounded_panel/24", Hex(0x342A7A)).SetRaycastTarget(false);
    auto& row = root.AddComponent<LeaguesUI_TierRewardDisplay>();
    engine::GameObject& rank = At(root, "Rank", {0, 0.5f}, {90, 0}, {150, 80});
    row.rankText = &Label(rank, "Text", "", 40);
    engine::GameObject& tier = At(root, "League", {0.5f, 0.5f}, {-70, 0}, {330, 70});
    auto& tierDisplay = tier.AddComponent<LeaguesUIGuildTierDisplay>();
    tierDisplay.tierNameText = &Label(tier, "Text", "", 36);
    // A second label on the same spot and of the same size as the first; one tier display owns
    // both.
    engine::GameObject& top = At(root, "LeagueTop", {0.5f, 0.5f}, {-70, 0}, {330, 70});
    tierDisplay.tierNameTextMesh = &Label(top, "Text", "", 36, Hex(0xFFDA58));
    row.leagueText = &tierDisplay;
    // The arrows follow the tier name; the reward keeps the row's right end.
    for (int i = 0; i < 2; ++i) {
        // Up and down arrows share the same places, at x 120 and 158. That works because
        // UpdateFromLeagueTier never shows both kinds at once.
        engine::GameObject& up = At(root, "Up" + std::to_string(i), {0.5f, 0.5f}, {120.0f + 38 * i, 0}, {34, 34});
        ShapeImage(up, "shape/circle", Hex(0x2ECC71)).SetRaycastTarget(false);
        Label(up, "Arrow", "^", 26);
        row.upArrows.emplace_back(&up);
        engine::GameObject& down = At(root, "Down" + std::to_string(i), {0.5f, 0.5f}, {120.0f + 38 * i, 0}, {34, 34});
        ShapeImage(down, "shape/circle", Hex(0xE74C3C)).SetRaycastTarget(false);
        Label(down, "Arrow", "v", 26);
        row.downArrows.emplace_back(&down);
        // Both kinds start hidden, so a row that has not been filled yet shows no movement.
        up.SetActive(false);
        down.SetActive(false);
    }
    engine::GameObject& reward = At(root, "Reward", {1, 0.5f}, {-110, 0}, {180, 70});
    // The currency is picked while the row is being built; UpdateFromLeagueTier changes the amount
    // but not this icon.
    const bool coins = MetaGameBehavior::Current().leaguesRewardsCoins();
    engine::GameObject& icon = At(reward, coins ? "Coin" : "Gem", {0, 0.5f}, {-22, 0}, {50, 50});
    ShapeImage(icon, coins ? "shape/coin" : "shape/gem", coins ? engine::Color::white() : Hex(0xB46BFF))
        .SetRaycastTarget(false);
    row.rewardText = &Label(reward, "Text", "", 38, Hex(0xFFDA58));
}

// ---- one-action buttons ----

void LeaguesUI_OnClickButton::Start() {
    // The Button must sit on the same object as this component. Without one the error is logged
    // and the action is never hooked up.
    auto* button = gameObject().GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("No Button Component Found On: " + gameObject().name());
        return;
    }
    engine::Ref<LeaguesUI_OnClickButton> self(this);
    button->onClick().AddListener([self] {
        // A virtual call, so this one listener runs the action of whichever subclass is attached.
        if (self) self->OnClickAction();
    });
}

// Reached only when the base class itself is attached or a subclass does not override the action.
void LeaguesUI_OnClickButton::OnClickAction() { engine::Log::Error("No Override"); }

void LeaguesUI_ShowHasClubButton::OnClickAction() {
    if (LeaguesUIManager* screen = LeaguesUIManager::Instance()) screen->ShowHasGuildContainer();
}

void LeaguesUI_ShowNoClubButton::OnClickAction() {
    if (LeaguesUIManager* screen = LeaguesUIManager::Instance()) screen->ShowNoGuildContainer();
}

void LeaguesUI_ShowTierStandingsButton::OnClickAction() {
    if (LeaguesUIManager* screen = LeaguesUIManager::Instance()) screen->ShowTierStandingsContainer();
}

void LeaguesUI_ShowTierRewardsButton::OnClickAction() {
    QueueLeaguesWindow("MXR::Social::Leagues::LeaguesRewards_Window");
}

void LeaguesUI_ShowLeaguesHelpButton::OnClickAction() {
    LeaguesDataController* data = Data();
    // No data controller counts as no club. The options window opens only for a club member whose
    // button does not have showLeaguesHelp set; the condition before the question mark covers both
    // tests.
    const bool noClub = !data || !data->MyGuild();
    QueueLeaguesWindow(noClub || showLeaguesHelp ? "MXR::Social::Leagues::LeaguesHelp_Window"
                                                 : "MXR::Social::Leagues::LeaguesUI_OptionsWindow");
}

void LeaguesUI_UnloadSceneButton::OnClickAction() { LeaguesUIManager::LeaveLeaguesScene(); }

// Every button class has its own line, the base included; a new subclass needs one too if it is to
// be found by name.
void RegisterClubWidgets() {
    using engine::TypeRegistry;
    TypeRegistry::Register<LeaguesUISeasonTimer>("LeaguesUISeasonTimer");
    TypeRegistry::Register<LeaguesUIProfileExtraData>("LeaguesUIProfileExtraData");
    TypeRegistry::Register<LeaguesUI_TierRewardDisplay>("LeaguesUI_TierRewardDisplay");
    TypeRegistry::Register<LeaguesUI_OnClickButton>("LeaguesUI_OnClickButton");
    TypeRegistry::Register<LeaguesUI_ShowHasClubButton>("LeaguesUI_ShowHasClubButton");
    TypeRegistry::Register<LeaguesUI_ShowNoClubButton>("LeaguesUI_ShowNoClubButton");
    TypeRegistry::Register<LeaguesUI_ShowTierStandingsButton>("LeaguesUI_ShowTierStandingsButton");
    TypeRegistry::Register<LeaguesUI_ShowTierRewardsButton>("LeaguesUI_ShowTierRewardsButton");
    TypeRegistry::Register<LeaguesUI_ShowLeaguesHelpButton>("LeaguesUI_ShowLeaguesHelpButton");
    TypeRegistry::Register<LeaguesUI_UnloadSceneButton>("LeaguesUI_UnloadSceneButton");
    // Registers the function and not a finished row, under the path held in kRowTemplate.
    engine::Templates::Register(LeaguesUI_TierRewardDisplay::kRowTemplate, &LeaguesUI_TierRewardDisplay::BuildTemplate);
}

}  // namespace MXR::Social::Leagues
