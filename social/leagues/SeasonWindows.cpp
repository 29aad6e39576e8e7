/*
 * Runs the two popups at a season's turn. The result window reads last season's data through
 * Data(), pays the reward when the player collects it, and after any payout animation opens the
 * begin window and closes itself. The begin window first shows the old tier, then a promotion or
 * demotion badge if there is one, then the club's present tier, using timed calls. Both windows
 * share the leagues data controller: the result window zeroes its reward amount and the begin
 * window clears its promotion flags, so neither is presented twice. The BuildTemplate functions
 * must fill the window fields, since the runtime methods skip whatever is unset.
 */
#include "social/leagues/SeasonWindows.h"

#include <algorithm>
#include <string>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "core/util/Anchor.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollRect.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "social/leagues/Guild.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesTracker.h"
#include "social/leagues/LeaguesUIGuildListView.h"
#include "social/leagues/LeaguesUIGuildTierDisplay.h"
#include "social/leagues/LeaguesWidgets.h"
#include "social/leagues/LeaguesWindowManager.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"

namespace MXR::Social::Leagues {

namespace {

using namespace WidgetStyle;
using engine::GameObject;

const engine::Color kInk = Hex(0x1B1440);
const engine::Color kDarkPill = Hex(0x2B2168);

// Instance() is tested before DAO() is asked, so callers get null while there is no manager. Every
// caller has to handle that null.
LeaguesDataController* Data() { return LeaguesManager::Instance() ? LeaguesManager::DAO() : nullptr; }

// Last season's tier when the back-end sent one, else the club's tier now.
int SeasonTier(const LeaguesDataController& data, const Guild& club) {
    // Tier 0 counts as a real tier; only a negative LastSeasonTier means that none was sent. With
    // LastSeasonTier 0 and club.tier 2 the result is 0.
    return data.LastSeasonTier >= 0 ? data.LastSeasonTier : club.tier;
}

// Builds a dark pill with two labels and hands both to the display component. The second label
// sits under its own "Top" child, because both labels are called "Text" and would otherwise be
// siblings of the same name. The texts start empty and stay so until a window's Show() calls
// UpdateTierUI.
LeaguesUIGuildTierDisplay& TierPill(GameObject& parent, const std::string& name, engine::Vector2 at,
                                    engine::Vector2 size, int fontSize) {
    GameObject& go = At(parent, name, {0.5f, 1}, at, size);
    PillImage(go, kDarkPill, size.y).SetRaycastTarget(false);
    auto& display = go.AddComponent<LeaguesUIGuildTierDisplay>();
    display.tierNameText = &Label(go, "Text", "", fontSize);
    GameObject& top = At(go, "Top", {0.5f, 0.5f}, {0, 0}, size);
    display.tierNameTextMesh = &Label(top, "Text", "", fontSize, Hex(0xFFDA58));
    return display;
}

}  // namespace

// ---- result ----

float SeasonResult_Window::ListPosition(int rank, int clubs) {
    // With one club the divisor below would be zero, so short lists simply stand at the top.
    if (clubs < 2) return 1;
    // Rank counts from 1. Rank 3 of 11 clubs gives 1 - 2/10 = 0.8, rank 1 gives 1 and rank 11
    // gives 0.
    const float position = 1.0f - static_cast<float>(rank - 1) / static_cast<float>(clubs - 1);
    // A rank outside the list, such as 0 when no rank is known, would fall outside 0 to 1 and is
    // pulled back to the nearest end.
    return std::clamp(position, 0.0f, 1.0f);
}

void SeasonResult_Window::Awake() {
    MXRWindow::Awake();
    // The callbacks below are held by other objects and can fire after this window is gone, so
    // each one captures a Ref and tests it before use.
    engine::Ref<SeasonResult_Window> self(this);
    if (collectButton)
        collectButton->onClick().AddListener([self] {
            if (self) self->OnCollectClicked();
        });
    if (listView)
        listView->OnGuildListFinishedUIUpdate = [self](engine::ScrollRect* scroll) {
            if (self) self->OnListViewUpdate(scroll);
        };
    // Coin and gem payouts end in the same handler; only one of them plays for a given collect.
    auto finished = [self] {
        if (self) self->OnCoinsAnimFinished();
    };
    if (coinsAnimControl) coinsAnimControl->OnCompleteCallback = finished;
    if (gemAnimControl) gemAnimControl->OnCompleteCallback = finished;
}

// Enabling the window is what fills it. Show() ignores repeated calls, so enabling it again
// doesn't reload the reward.
void SeasonResult_Window::OnEnable() {
    MXRWindow::OnEnable();
    Show();
}

// Runs when the list reports that its rows are laid out. The scroll position is a fraction of the
// content's height, so setting it before the rows exist would not bring the player's club into
// view.
void SeasonResult_Window::OnListViewUpdate(engine::ScrollRect* scrollRect) {
    LeaguesDataController* data = Data();
    if (!scrollRect || !data) return;
    scrollRect->SetVerticalNormalizedPosition(
        ListPosition(data->LastSeasonRank, static_cast<int>(data->LastSeasonGuildRanking.size())));
}

void SeasonResult_Window::Show() {
    // isShowing is not reset in this class, so one window instance presents one season result.
    if (isShowing) return;
    isShowing = true;
    LeaguesDataController* data = Data();
    // The amount is copied into the window, because the controller's amount is zeroed on collect
    // while the payout and its animation still need the figure.
    reward = data ? data->SeasonRewardAmount : engine::Decimal(0);
    GameEcon* econ = App::getGameEcon();
    if (rewardAmount) rewardAmount->SetText(reward.ToString(econ ? econ->numberFormatInt : std::string("#,##0")));
    Guild* club = data ? data->MyGuild() : nullptr;
    if (!club) {
        // A player who left before collecting has no reward to take.
        if (data) data->SeasonRewardAmount = 0;
        // This path closes the window without going through OnCoinsAnimFinished(), so the begin
        // window doesn't follow.
        MXRWindow::CloseWindow();
        return;
    }
    // A club can only come from existing data, so both pointers are set here.
    if (tierText) tierText->UpdateTierUI(SeasonTier(*data, *club));
    if (collectButton) collectButton->SetInteractable(true);
}

void SeasonResult_Window::OnCollectClicked() {
    // The button goes dead before anything is paid. The window's own reward field keeps its value,
    // so a second click would otherwise pay it again.
    if (collectButton) collectButton->SetInteractable(false);
    LeaguesTracker::TrackSeasonRollover();
    ::Player* player = App::Player();
    // Read again at click time, not remembered from BuildTemplate. If the template was built for
    // coins and the mode is gems now, gemAnimControl is unset and the gems are paid without an
    // animation.
    const bool coins = MetaGameBehavior::Current().leaguesRewardsCoins();
    int gems = 0;
    if (player) {
        if (coins) {
            player->AddCredits(reward, kRewardSource, "", nullptr, true);
        } else {
            // Gems are whole numbers, so a fraction is dropped: a reward of 12.7 pays 12 gems.
            gems = engine::Decimal::Truncate(reward).ToInt();
            player->AddGems(gems, kRewardSource, "");
        }
    }
    // Clearing the stored amount marks the reward as taken; a result window shown later reads 0.
    if (LeaguesDataController* data = Data()) data->SeasonRewardAmount = 0;
    // A reward of 1 or less skips the animation and goes straight to the finish.
    if (player && reward > engine::Decimal(1)) {
        if (coins && coinsAnimControl) {
            if (!coinsAnimControl->created()) coinsAnimControl->Create();
            // The balance already contains the reward, so the count runs from the balance less the
            // reward up to the balance. With 500 credits after a reward of 200 it counts from 300
            // to 500.
            coinsAnimControl->Play(player->credits - reward, player->credits, -1, -1, true);
            return;
        }
        if (!coins && gemAnimControl) {
            // The gem object is left inactive by BuildTemplate and has to be switched on before it
            // can play.
            gemAnimControl->gameObject().SetActive(true);
            if (!gemAnimControl->created()) gemAnimControl->Create();
            gemAnimControl->Play(player->gems - gems, engine::Decimal(player->gems));
            return;
        }
    }
    // Reached when there is no player, the reward is too small or the matching animation is
    // absent. Without this call the window would stay open with a dead button.
    OnCoinsAnimFinished();
}

void SeasonResult_Window::OnCoinsAnimFinished() {
    // The finish can be reached from two animation callbacks and from OnCollectClicked() directly;
    // the latch lets the begin window open once.
    if (finished_) return;
    finished_ = true;
    if (LeaguesWindowManager* windows = LeaguesWindowManager::Instance())
        windows->ShowUGUIMonolith("MXR::Social::Leagues::SeasonBegin_Window", true);
    MXRWindow::CloseWindow();
}

void SeasonResult_Window::BuildTemplate(GameObject& root) {
    auto& window = root.AddComponent<SeasonResult_Window>();
    // The reward mode picks the icon here and decides whether the gem animation is built at all.
    const bool coins = MetaGameBehavior::Current().leaguesRewardsCoins();
    GameObject& panel = PopupCard(root, {980, 1500}, {0, 0},
                                  Localization::Localize("season_results_upper", "SEASON RESULTS"), Hex(0xE1A325), 640);
    GameObject& number = At(panel, "SeasonNumber", {0.5f, 1}, {0, -205}, {800, 60});
    window.seasonNumber = &Label(number, "Text", Localization::Localize("season_over_upper", "THE SEASON IS OVER"), 36, kInk);
    window.tierText = &TierPill(panel, "Tier", {0, -300}, {520, 100}, 48);

    GameObject& rewardRow = At(panel, "Reward", {0.5f, 1}, {0, -430}, {560, 120});
    PillImage(rewardRow, Hex(0xE9E1C8), 120).SetRaycastTarget(false);
    GameObject& icon = At(rewardRow, "Icon", {0, 0.5f}, {80, 0}, {96, 96});
    ShapeImage(icon, coins ? "shape/coin" : "shape/gem", coins ? engine::Color::white() : Hex(0xB46BFF))
        .SetRaycastTarget(false);
    GameObject& amount = At(rewardRow, "Amount", {0.5f, 0.5f}, {40, 0}, {380, 100});
    window.rewardAmount = &Label(amount, "Text", "", 64, kInk);

    // Last season's final standing of my group.
    GameObject& standings = At(panel, "Standings", {0.5f, 1}, {0, -900}, {900, 680});
    ShapeImage(standings, "shape/rounded_panel/24", Hex(0x1B1440)).SetRaycastTarget(false);
    GameObject& list = Child(standings, "List");
    Place(list, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-30, -30});
    engine::RectTransform* content = nullptr;
    engine::ScrollRect& scroll = ScrollColumn(list, 12, content);
    auto& view = list.AddComponent<LeaguesUIGuildListView>();
    // Makes the list show the season's final ranking, the same standings whose size
    // OnListViewUpdate() uses to place the scroll.
    view.viewType = GuildsListType::season_end_ranking;
    view.gridRootTransform = content;
    view.scrollView = &scroll;
    view.actionableItems = false;
    window.listView = &view;

    engine::Button& collect =
        PopupButton(panel, "SeasonCollect", "Label", Localization::Localize("collect_upper", "COLLECT"), 110, {480, 130}, 54);
    window.collectButton = &collect;

    // The payouts' balance views, over the card's top edge where the player sees them fill.
    GameObject& coinAnim = At(root, "GridCoinCollectAnimationInstantiator", {0.5f, 1}, {0, -130}, {300, 96});
    // The object is inactive while the component is added and set up, so the anchor settings are
    // in place by the time it becomes active.
    coinAnim.SetActive(false);
    auto& coinControl = coinAnim.AddComponent<GridCoinCollectAnimationInstantiator>();
    coinControl.SetEnabledByDefault(false);
    coinControl.anchorOverride = Anchor::none;
    coinControl.useNewAnchorsAndStatViews = true;
    coinAnim.SetActive(true);
    window.coinsAnimControl = &coinControl;
    if (!coins) {
        GameObject& gemAnim = At(root, "GemsCollectAnimationInstantiator", {0.5f, 1}, {0, -130}, {300, 96});
        // Set up inactive like the coin object, but it stays off until OnCollectClicked() needs
        // it.
        gemAnim.SetActive(false);
        auto& gemControl = gemAnim.AddComponent<GemsCollectAnimationInstantiator>();
        gemControl.anchorOverride = Anchor::none;
        gemControl.useNewAnchorsAndStatViews = true;
        window.gemAnimControl = &gemControl;
    }
}

// ---- begin ----

void SeasonBegin_Window::Awake() {
    MXRWindow::Awake();
    engine::Ref<SeasonBegin_Window> self(this);
    if (closeButton)
        closeButton->onClick().AddListener([self] {
            if (self) self->CloseWindow();
        });
}

void SeasonBegin_Window::OnEnable() {
    MXRWindow::OnEnable();
    Show();
}

// Clears the promotion flags once the window has been seen, so that the next opening doesn't
// announce the same change again. Show() has copied them by then, and the later phases use those
// copies.
void SeasonBegin_Window::OnDisable() {
    if (LeaguesDataController* data = Data()) {
        data->SeasonPromotion = false;
        data->SeasonDemotion = false;
    }
    MXRWindow::OnDisable();
}

void SeasonBegin_Window::Show() {
    LeaguesDataController* data = Data();
    wasPromoted = data && data->SeasonPromotion;
    wasDemoted = data && data->SeasonDemotion;
    Guild* club = data ? data->MyGuild() : nullptr;
    // Starts on last season's tier, so that ShowNewRank() has a visible change to make.
    if (tierDisplay && club) tierDisplay->UpdateTierUI(SeasonTier(*data, *club));
    if (promotionGroup) promotionGroup->SetActive(false);
    if (demotionGroup) demotionGroup->SetActive(false);
    // Drops phases still pending from an earlier Show(), which could otherwise jump ahead in the
    // restarted sequence.
    CancelInvoke();
    engine::Ref<SeasonBegin_Window> self(this);
    Invoke([self] {
        if (self) self->NextPhase();
    }, kFirstPhaseSeconds);
}

// Second step of the sequence. With a promotion or demotion the badge appears after 1.25 s and the
// new tier 0.5 s later, at 1.75 s; with neither, the new tier appears at 1.25 s directly.
void SeasonBegin_Window::NextPhase() {
    if (!wasPromoted && !wasDemoted) {
        ShowNewRank();
        return;
    }
    if (promotionGroup) promotionGroup->SetActive(wasPromoted);
    if (demotionGroup) demotionGroup->SetActive(wasDemoted);
    engine::Ref<SeasonBegin_Window> self(this);
    Invoke([self] {
        if (self) self->ShowNewRank();
    }, kNewRankSeconds);
}

// Uses the club's present tier and not SeasonTier(), which would go on returning last season's.
// The club is looked up afresh, as the player may have left it since Show().
void SeasonBegin_Window::ShowNewRank() {
    LeaguesDataController* data = Data();
    Guild* club = data ? data->MyGuild() : nullptr;
    if (tierDisplay && club) tierDisplay->UpdateTierUI(club->tier);
}

void SeasonBegin_Window::BuildTemplate(GameObject& root) {
    auto& window = root.AddComponent<SeasonBegin_Window>();
    GameObject& panel = PopupCard(root, {900, 900}, {0, 0},
                                  Localization::Localize("new_season_upper", "A NEW SEASON"), Hex(0x6C5CE7), 640);
    Label(At(panel, "Caption", {0.5f, 1}, {0, -230}, {800, 60}), "Text",
          Localization::Localize("your_club_league", "Your club's league"), 38, kInk);
    window.tierDisplay = &TierPill(panel, "Tier", {0, -340}, {560, 110}, 52);
    // One row for each badge. The member pointer tells the loop which window field receives the
    // object it built.
    struct Group {
        const char* name;
        const char* key;
        const char* text;
        uint32_t colour;
        engine::Ref<GameObject> SeasonBegin_Window::*field;
    };
    const Group groups[] = {
        {"PromotionGroup", "promoted_upper", "PROMOTED!", 0x2ECC71, &SeasonBegin_Window::promotionGroup},
        {"DemotionGroup", "demoted_upper", "DEMOTED", 0xE74C3C, &SeasonBegin_Window::demotionGroup},
    };
    for (const Group& g : groups) {
        // Both badges take the same spot and start hidden; NextPhase() switches each by its own
        // flag.
        GameObject& go = At(panel, g.name, {0.5f, 1}, {0, -500}, {520, 110});
        PillImage(go, Hex(g.colour), 110).SetRaycastTarget(false);
        Label(go, "Text", Localization::Localize(g.key, g.text), 56);
        go.SetActive(false);
        window.*g.field = &go;
    }
    window.closeButton =
        &PopupButton(panel, "SeasonBeginClose", "Label", Localization::Localize("continue_upper", "CONTINUE"), 110,
                     {460, 130}, 52);
}

// Registers each window's component type and the builder for its template path. A window added to
// this file needs both entries.
void RegisterSeasonWindows() {
    engine::TypeRegistry::Register<SeasonResult_Window>("SeasonResult_Window");
    engine::TypeRegistry::Register<SeasonBegin_Window>("SeasonBegin_Window");
    engine::Templates::Register(SeasonResult_Window::kTemplatePath, &SeasonResult_Window::BuildTemplate);
    engine::Templates::Register(SeasonBegin_Window::kTemplatePath, &SeasonBegin_Window::BuildTemplate);
}

}  // namespace MXR::Social::Leagues
