/*
 * Presents a finished tournament and walks the player from collecting to closing. ShowResults
 * stores the payouts and the record, sets the ladder and arms one of two buttons; its click leads
 * through CollectRewardOnClick to OnCollectAnimsFinished, which reports the collection, picks the
 * ending and starts PlayEnding, directly or through the gift popup. For a promotion or demotion
 * MoveBadge then shifts the ladder, and ContinueReady finally enables the button that closes the
 * window. Tiers are counted two ways: ladder indices rise from the lowest tier, while TierNames
 * starts at "Master", and GetV2TierIndex converts in both directions.
 */
#include "social/competition/TournamentsV2ResultsPopup.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Decimal.h"
#include "engine/text/Unicode.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Slider.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GiftRewardSource.h"
#include "social/competition/TournamentInfo.h"
#include "social/competition/TournamentsButton.h"
#include "social/competition/TournamentsEconomy.h"
#include "social/competition/TournamentsManager.h"
#include "social/competition/TournamentsMembersListView.h"
#include "social/competition/TournamentsPopup.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "trivia/progression/ZBLGiftRewardPopup.h"
#include "ui/currency/CoinCurrencyCollectAnimationInstantiator.h"

namespace {

// These names tie the observers added in Awake to the handlers bound in Register, so both sides
// must use the same string.
constexpr const char* kProfileUpdate = "OnMyProfileUpdate";
constexpr const char* kFacebookUpdate = "OnFacebookPluginUpdate";

// The ladder's length follows the name table, so a tier added there lengthens the track, the
// slider's range and the badge row together.
int TierCount() { return static_cast<int>(TournamentsEconomy::TierNames.size()); }

// The upper-case name of the tier at a ladder index, its first word localised.
std::string LadderTierName(int ladderIndex) {
    // Takes a ladder index, so it has to be converted before TierName, which counts from "Master"
    // at 0.
    return engine::ToUpper(TournamentsEconomy::GetLocalizedTierNameForTierName(
        TournamentsEconomy::TierName(TournamentsEconomy::GetV2TierIndex(ladderIndex))));
}

void Interactable(const engine::Ref<engine::Button>& button, bool on) {
    if (button) button->SetInteractable(on);
}

}  // namespace

// ---- life ----

void TournamentsV2ResultsPopup::Awake() {
    KVWindow::Awake();
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
        center->AddObserver(this, kProfileUpdate);
        center->AddObserver(this, kFacebookUpdate);
        // Remembers that the observers were really added, so OnDestroy removes them only in that
        // case.
        observing_ = true;
    }
}

void TournamentsV2ResultsPopup::OnDestroy() {
    if (observing_)
        if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
            center->RemoveObserver(this, kProfileUpdate);
            center->RemoveObserver(this, kFacebookUpdate);
        }
    observing_ = false;
    // The ending may still be running when the window goes, so its tween is stopped before
    // KVWindow's own teardown.
    endingTween_.Kill();
    KVWindow::OnDestroy();
}

void TournamentsV2ResultsPopup::OnMyProfileUpdate(const Notification&) { RefreshUI(false); }
void TournamentsV2ResultsPopup::OnFacebookPluginUpdate(const Notification&) { RefreshUI(false); }

// ---- the results ----

void TournamentsV2ResultsPopup::ShowResults(int coinReward, int gemReward, std::vector<GiftReward> gifts,
                                            std::shared_ptr<TournamentInfo> info) {
    coins = coinReward;
    gemsOrPetFood = gemReward;
    giftRewards = std::move(gifts);
    // Gift cards count as a reward too: no coins, no gems and two gifts give 2, so the collect
    // button is shown.
    canCollect = coins + gemsOrPetFood + static_cast<int>(giftRewards.size()) > 0;
    tournamentInfo = std::move(info);
    // The record counts tiers from "Master" at 0, the badges from the bottom: on the ladder of 20,
    // tier 0 becomes ladder index 19. Without a record, tier 0 is taken as well and the rank is 0.
    lastTourneyTier = TournamentsEconomy::GetV2TierIndex(tournamentInfo ? tournamentInfo->tierIndex : 0);
    currentRank = tournamentInfo ? tournamentInfo->myRank : 0;

    // Badge l sits at (l - 1) * 300 inside the container, so the opposite offset brings it to the
    // middle: for ladder index 5 the badge is at 1200 and the container moves to -1200.
    if (progressionContainer)
        progressionContainer->SetAnchoredPosition({(lastTourneyTier - 1) * -TournamentsPopup::kBadgeSpacing, 0});
    // One step of 1.06 covers one badge spacing, and the offset carries the fill past the badge's
    // centre: index 5 gives 5 * 1.06 + 0.38 = 5.68, about 108 units beyond it.
    if (progressionSlider)
        progressionSlider->SetValueWithoutNotify(lastTourneyTier * TournamentsPopup::kSliderStep +
                                                 TournamentsPopup::kSliderOffset);
    if (lastTourneyTier >= 0 && lastTourneyTier < static_cast<int>(rankingBadges.size()) &&
        rankingBadges[size_t(lastTourneyTier)])
        rankingBadges[size_t(lastTourneyTier)]->SetSizeDelta(tierBadgeBigSize);

    engine::Ref<TournamentsV2ResultsPopup> self(this);
    if (continueButton) {
        // Cleared first, so that a second ShowResults on the same window does not make one click
        // run the handler twice.
        continueButton->onClick().RemoveAllListeners();
        continueButton->onClick().AddListener([self] {
            if (self) self->CloseWindow();
        });
        // Stays off until ContinueReady, so the window cannot be closed from this button in the
        // middle of the ending.
        continueButton->SetInteractable(false);
    }
    engine::Button* shown = canCollect ? collectButton.get() : noRewardContinueButton.get();
    if (collectButton) collectButton->gameObject().SetActive(canCollect);
    if (noRewardContinueButton) noRewardContinueButton->gameObject().SetActive(!canCollect);
    // Only the visible button gets the handler. Both cases share it, and CollectRewardOnClick
    // tells them apart by canCollect.
    if (shown) {
        shown->onClick().RemoveAllListeners();
        shown->onClick().AddListener([self] {
            if (self) self->CollectRewardOnClick();
        });
        shown->SetInteractable(true);
    }
    // These labels are in tier order, not ladder order, so i goes to TierName without conversion.
    for (size_t i = 0; i < rankNameTexts.size(); ++i)
        if (rankNameTexts[i])
            rankNameTexts[i]->SetText(
                TournamentsEconomy::GetLocalizedTierNameForTierName(TournamentsEconomy::TierName(static_cast<int>(i))));
    RefreshUI(true);
}

void TournamentsV2ResultsPopup::RefreshUI(bool refill) {
    TournamentsManager* manager = TournamentsManager::Instance();
    // The rows come from the manager's last tournament, not from the record kept by ShowResults.
    // When either the record or the list is missing, the list is left as it is.
    if (!manager || !manager->LastTournamentInfo() || !membersListView) return;
    membersListView->Refresh(&gameObject(), manager->lastTournamentInfo, refill);
}

// ---- collecting ----

void TournamentsV2ResultsPopup::CollectRewardOnClick() {
    if (collected_) return;
    // With nothing to collect, collected_ stays false; repeated clicks are then stopped by the
    // ending_ check in OnCollectAnimsFinished.
    if (!canCollect) {
        OnCollectAnimsFinished();
        return;
    }
    collected_ = true;
    Interactable(collectButton, false);
    Interactable(noRewardContinueButton, false);
    ::Player* player = App::Player();
    engine::Ref<TournamentsV2ResultsPopup> self(this);
    auto after = [self] {
        if (self) self->OnCollectAnimsFinished();
    };
    bool playing = false;
    if (coins > 0 && player) {
        // The balance already holds the reward, so the count starts below it: with 1500 credits
        // and a reward of 200, it runs from 1300 to 1500.
        const long long balance = player->credits.ToInt();
        // When gems follow, the coins get an empty callback and the later gem run carries `after`,
        // so the ending waits for the gems. Both branches test the same player, so the gem run is
        // sure to be started whenever the coins gave up the callback.
        StartRoutine(PlayAnimation(coinsAnimControl, 0, static_cast<int>(balance - coins), balance,
                                   gemsOrPetFood > 0 ? std::function<void()>() : after));
        playing = true;
    }
    if (gemsOrPetFood > 0 && player) {
        StartRoutine(PlayAnimation(gemAnimControl, kGemDelay, player->gems - gemsOrPetFood, player->gems, after));
        playing = true;
    }
    // Only gift cards: nothing to fly.
    if (!playing) OnCollectAnimsFinished();
}

// The parameters are taken by value because the coroutine outlives the call: its frame keeps its
// own view and callback across the wait.
engine::Routine TournamentsV2ResultsPopup::PlayAnimation(engine::Ref<CurrencyCollectAnimationInstantiator> view,
                                                         float delay, int from, long long to,
                                                         std::function<void()> done) {
    // Set before Play, so a completion reported at once would still reach `done`.
    if (view) view->OnCompleteCallback = done;
    if (delay > 0) co_await engine::Seconds{delay};
    // Tested after the wait, so it covers a view that is missing by then. That counts as finished,
    // and the ending still follows.
    if (!view) {
        if (done) done();
        co_return;
    }
    // The template leaves the view inactive, so it is switched on before it is created and played.
    view->gameObject().SetActive(true);
    if (!view->created()) view->Create();
    view->Play(from, engine::Decimal(to));
}

void TournamentsV2ResultsPopup::OnCollectAnimsFinished() {
    // Lets the acknowledgement and the ending run once, whichever path calls here first.
    if (ending_ != Ending::None) return;
    if (TournamentsManager* manager = TournamentsManager::Instance()) manager->HandleTournamentResultsCollected();
    // The finished tournament's own rows set the demotion zone; a record without them
    // falls back to the last ranking read.
    const int rows = tournamentInfo && !tournamentInfo->tournamentPlayers.empty()
                         ? static_cast<int>(tournamentInfo->tournamentPlayers.size())
                         : TournamentsEconomy::PlayersInTournament;
    // Fixed before the gift popup opens. ChooseEnding never returns None, so from here on the
    // check at the top turns further calls away.
    ending_ = ChooseEnding(lastTourneyTier, currentRank, rows);
    const bool demote = ending_ == Ending::Demotion;
    const bool noChange = ending_ == Ending::NoChange;
    engine::Ref<TournamentsV2ResultsPopup> self(this);
    auto play = [self, demote, noChange] {
        if (self) self->PlayEnding(demote, noChange);
    };
    // The gift popup is handed `play` and this method returns, leaving the ending to that
    // callback. Without gifts, or if no popup comes back, the ending starts right here.
    if (!giftRewards.empty()) {
        if (auto* gifts = MetaGameBehavior::Current().ShowUGUIFlyOut<ZBLGiftRewardPopup>(true)) {
            gifts->Setup(giftRewards, GiftRewardSource::Tournaments, play);
            return;
        }
    }
    play();
}

TournamentsV2ResultsPopup::Ending TournamentsV2ResultsPopup::ChooseEnding(int ladderIndex, int rank, int players) {
    // Ranks start at 1 and positions at 0, so first place is position 0.
    const int position = rank - 1;
    // Promotion is tested first, so it wins where a small tournament makes the two zones overlap.
    if (TournamentsEconomy::TierIndexCanPromote(ladderIndex) && TournamentsEconomy::RankIndexIsPromotion(position))
        return Ending::Promotion;
    // The zone is counted from the end: if it held 10 of 50 players, it would start at position
    // 40, which is rank 41.
    if (TournamentsEconomy::TierIndexCanDemote(ladderIndex) &&
        position >= players - TournamentsEconomy::BottomDemotionsCount)
        return Ending::Demotion;
    return Ending::NoChange;
}

std::string TournamentsV2ResultsPopup::EndingText(Ending ending, int ladderIndex) {
    switch (ending) {
        // The neighbouring tier is named without a range check here, so the caller must pass an
        // index that has a tier on that side; ChooseEnding asks TierIndexCanPromote and
        // TierIndexCanDemote for this.
        case Ending::Promotion:
            return Localization::Localize("tournament_v2_result_promotion", "You've been promoted to") + " " +
                   LadderTierName(ladderIndex + 1);
        case Ending::Demotion:
            return Localization::Localize("tournament_v2_result_demotion", "You've been demoted to") + " " +
                   LadderTierName(ladderIndex - 1);
        case Ending::NoChange:
        case Ending::None: break;
    }
    return Localization::Localize("tournament_v2_result_nochange", "You remain in") + " " + LadderTierName(ladderIndex);
}

// ---- the ending ----

void TournamentsV2ResultsPopup::ContinueReady() { Interactable(continueButton, true); }

// Runs on a fixed timeline: 1 second of fading out, 2 of shrinking, the swap to the ending
// section, then 1 of fading in. At 4 seconds it either enables the continue button or hands over
// to MoveBadge.
void TournamentsV2ResultsPopup::PlayEnding(bool demote, bool noChange) {
    engine::Ref<TournamentsV2ResultsPopup> self(this);
    engine::Button* way = canCollect ? collectButton.get() : noRewardContinueButton.get();
    engine::CanvasGroup* ranking = memberViewRect ? &memberViewRect->gameObject().GetOrAddComponent<engine::CanvasGroup>() : nullptr;
    engine::CanvasGroup* button = way ? &way->gameObject().GetOrAddComponent<engine::CanvasGroup>() : nullptr;
    engine::Sequence sequence = engine::Sequence::Create();
    if (ranking) sequence.Append(engine::tween::Fade(*ranking, 0, kFadeOut));
    // Joined rather than appended, so the button fades together with the ranking and adds no time.
    if (button) sequence.Join(engine::tween::Fade(*button, 0, kFadeOut));
    if (!ranking && !button) sequence.AppendInterval(kFadeOut);
    if (memberViewRect)
        sequence.Append(engine::tween::SizeDelta(*memberViewRect, {kShrunkWidth, kShrunkHeight}, kShrink));
    else
        sequence.AppendInterval(kShrink);
    sequence.AppendCallback([self, demote, noChange] {
        if (!self) return;
        if (self->memberViewRect) self->memberViewRect->gameObject().SetActive(false);
        engine::Button* shownWay = self->canCollect ? self->collectButton.get() : self->noRewardContinueButton.get();
        if (shownWay) shownWay->gameObject().SetActive(false);
        // noChange is looked at first, so `demote` matters only when the tier really changes.
        const Ending ending = noChange ? Ending::NoChange : demote ? Ending::Demotion : Ending::Promotion;
        if (self->promoteDemoteText) self->promoteDemoteText->SetText(EndingText(ending, self->lastTourneyTier));
        if (self->promotedSection) {
            // Made transparent before it is activated, so the section does not flash at full
            // strength ahead of its fade.
            self->promotedSection->SetAlpha(0);
            self->promotedSection->gameObject().SetActive(true);
        }
    });
    if (promotedSection)
        sequence.Append(engine::tween::Fade(*promotedSection, 1, kFadeIn));
    else
        sequence.AppendInterval(kFadeIn);
    // Continue is enabled at once when the tier stays; otherwise the badge moves one index, from 5
    // to 4 on a demotion, and MoveBadge enables it at its end.
    sequence.AppendCallback([self, demote, noChange] {
        if (!self) return;
        if (noChange)
            self->ContinueReady();
        else
            self->MoveBadge(demote ? self->lastTourneyTier - 1 : self->lastTourneyTier + 1, !demote);
    });
    sequence.SetTarget(this);
    endingTween_ = sequence;
}

void TournamentsV2ResultsPopup::MoveBadge(int to, bool up) {
    const int badges = static_cast<int>(rankingBadges.size());
    // With no badge to move to, the animation is skipped but the button is still enabled;
    // otherwise the player would be left without a way on.
    if (to < 0 || to >= badges || !progressionContainer) {
        ContinueReady();
        return;
    }
    engine::Ref<TournamentsV2ResultsPopup> self(this);
    const float step = up ? TournamentsPopup::kSliderStep : -TournamentsPopup::kSliderStep;
    engine::Sequence sequence = engine::Sequence::Create();
    if (progressionSlider) {
        engine::Ref<engine::Slider> slider = progressionSlider;
        // One step from the current value lands where ShowResults would put the new tier: from
        // 5.68 at index 5 up to 6.74, which is 6 * 1.06 + 0.38.
        const float from = slider->value();
        sequence.Append(engine::Tweens::Value(from, from + step, kMoveStep, [slider](float v) {
            if (slider) slider->SetValueWithoutNotify(v);
        }));
    } else {
        sequence.AppendInterval(kMoveStep);
    }
    // The old badge shrinks while the slider moves; lastTourneyTier itself keeps naming the
    // finished tournament's tier.
    const int old = lastTourneyTier;
    if (old >= 0 && old < badges && rankingBadges[size_t(old)])
        sequence.Join(engine::tween::SizeDelta(*rankingBadges[size_t(old)], tierBadgeSmallSize, kMoveStep));
    // The container moves against the badge: going up from index 5 it slides from -1200 to -1500,
    // which puts badge 6 in the middle.
    const float x = progressionContainer->anchoredPosition().x + (up ? -TournamentsPopup::kBadgeSpacing
                                                                     : TournamentsPopup::kBadgeSpacing);
    sequence.Append(engine::tween::AnchorPosX(*progressionContainer, x, kMoveStep));
    if (rankingBadges[size_t(to)])
        sequence.Append(engine::tween::SizeDelta(*rankingBadges[size_t(to)], tierBadgeBigSize, kMoveStep)
                            .SetEase(engine::Ease::InOutBack));
    sequence.AppendCallback([self] {
        if (self) self->ContinueReady();
    });
    sequence.SetTarget(this);
    // Replaces the PlayEnding sequence whose last callback led here, so OnDestroy stops the one
    // that is now running.
    endingTween_ = sequence;
}

// ---- template ----

namespace {

using namespace WidgetStyle;

const engine::Color kOrange = Hex(0xE07A1F);
const engine::Color kNight = Hex(0x2B2456);

engine::Button& WideButton(engine::GameObject& parent, const std::string& name, const std::string& caption,
                           engine::Vector2 anchor, float y, uint32_t colour) {
    engine::GameObject& go = At(parent, name, anchor, {0, y}, {560, 140});
    engine::Button& button = TintButton(go, PillImage(go, Hex(colour), 140));
    Label(go, "Caption", caption, 60);
    return button;
}

}  // namespace

void TournamentsV2ResultsPopup::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& panel = PopupCard(root, {1000, 1700}, {0, -70}, "TOURNAMENT RESULTS", kOrange, 800, 58);
    auto& popup = root.AddComponent<TournamentsV2ResultsPopup>();

    // The ladder, the finished tournament's tier in the middle.
    engine::GameObject& ladder = At(panel, "Ladder", {0.5f, 1}, {0, -340}, {960, 320});
    ShapeImage(ladder, "shape/rounded_panel/32", kNight).SetRaycastTarget(false);
    // Clips the long row to the 960-wide ladder: the middle badge and its neighbours at 300 to
    // either side fit, while those at 600 fall outside.
    ladder.AddComponent<engine::RectMask2D>();
    engine::GameObject& container = At(ladder, "ProgressionContainer", {0.5f, 0.5f}, {0, 0}, {0, 0});
    popup.progressionContainer = container.GetComponent<engine::RectTransform>();
    const int tiers = TierCount();
    const float badgeY = 34;
    const float length = tiers * TournamentsPopup::kBadgeSpacing;
    engine::GameObject& track = At(container, "ProgressionSlider", {0.5f, 0.5f}, {0, badgeY}, {length, 26});
    // Placed again with its pivot on the left edge, so the track starts at -300, the centre of
    // badge 0, and grows rightwards by one spacing for each tier.
    Place(track, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {-TournamentsPopup::kBadgeSpacing, badgeY}, {length, 26});
    PillImage(track, Hex(0x4A4380), 26).SetRaycastTarget(false);
    engine::GameObject& area = At(track, "FillArea", {0.5f, 0.5f}, {0, 0}, {0, 0});
    Place(area, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    engine::GameObject& fill = At(area, "Fill", {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* fillRect = &Place(fill, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    PillImage(fill, Hex(0xFFC93C), 26).SetRaycastTarget(false);
    auto& slider = track.AddComponent<engine::Slider>();
    slider.SetFillRect(fillRect);
    slider.SetMinValue(0);
    // As long in steps as the track is in spacings, so a step of 1.06 always moves the fill by
    // 300; 20 tiers give a maximum of 21.2.
    slider.SetMaxValue(tiers * TournamentsPopup::kSliderStep);
    slider.SetInteractable(false);
    popup.progressionSlider = &slider;
    // Filled in ladder order, so a position in rankingBadges is a ladder index; only the sprite
    // lookup needs the tier index.
    for (int l = 0; l < tiers; ++l) {
        engine::GameObject& badge = At(container, "Badge" + std::to_string(l), {0.5f, 0.5f},
                                       {(l - 1) * TournamentsPopup::kBadgeSpacing, badgeY}, popup.tierBadgeSmallSize);
        auto& image = badge.AddComponent<engine::Image>();
        image.SetSprite(TournamentsButton::BadgeSprite(TournamentsEconomy::GetV2TierIndex(l)));
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
        popup.rankingBadges.emplace_back(badge.GetComponent<engine::RectTransform>());
    }
    // Label i names tier i ("Master" first), under that tier's badge.
    for (int i = 0; i < tiers; ++i) {
        // Converted so that the label meets its badge: label 0, "Master", belongs to ladder index
        // 19 and lands at 18 * 300 = 5400.
        const float x = (TournamentsEconomy::GetV2TierIndex(i) - 1) * TournamentsPopup::kBadgeSpacing;
        engine::GameObject& name = At(container, "RankName" + std::to_string(i), {0.5f, 0.5f}, {x, -120}, {280, 56});
        popup.rankNameTexts.emplace_back(&Label(name, "Text", TournamentsEconomy::TierNames[size_t(i)], 38));
    }

    // The finished tournament's ranking.
    engine::GameObject& ranking = At(panel, "MemberView", {0.5f, 1}, {0, -1000}, {960, 1000});
    ShapeImage(ranking, "shape/rounded_panel/32", Hex(0xE3DDF4)).SetRaycastTarget(false);
    // Gives PlayEnding a group whose alpha fades the whole ranking at once.
    ranking.AddComponent<engine::CanvasGroup>();
    popup.memberViewRect = ranking.GetComponent<engine::RectTransform>();
    engine::GameObject& list = At(ranking, "Members", {0.5f, 0.5f}, {0, 0}, {940, 980});
    popup.membersListView = &TournamentsMembersListView::BuildList(list);
    if (auto* scroll = list.GetComponent<engine::ScrollRect>()) popup.rankingContent = scroll->content();

    // The ending: where the player goes next, then the way out.
    // It fills the card under the ladder; CONTINUE comes where COLLECT was.
    engine::GameObject& section = At(panel, "PromotedSection", {0.5f, 1}, {0, -1100}, {960, 1160});
    auto& group = section.AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0);
    popup.promotedSection = &group;
    engine::GameObject& text = At(section, "PromoteDemoteText", {0.5f, 1}, {0, -380}, {900, 320});
    popup.promoteDemoteText = &Label(text, "Text", "", 72, Hex(0x2A1F5C));
    popup.continueButton = &WideButton(section, "ContinueButton", "CONTINUE", {0.5f, 0}, 90, 0x3FB56B);
    popup.continueButton->SetInteractable(false);
    // Hidden until the swap in PlayEnding, which activates it after the ranking has gone.
    section.SetActive(false);

    popup.collectButton = &WideButton(panel, "CollectButton", "COLLECT", {0.5f, 0}, 110, 0x3FB56B);
    popup.noRewardContinueButton = &WideButton(panel, "NoRewardContinueButton", "CONTINUE", {0.5f, 0}, 110, 0x2F8FD6);
    // Only a starting state; ShowResults shows one of the two buttons according to canCollect.
    popup.noRewardContinueButton->gameObject().SetActive(false);

    // The balances the payouts count into, above the card.
    engine::GameObject& coinView = At(root, "CoinAnim", {0.5f, 1}, {-220, -80}, {320, 100});
    auto& coinsView = coinView.AddComponent<CoinCurrencyCollectAnimationInstantiator>();
    coinsView.anchorOverride = Anchor::none;
    // Points at the collect button, so that button has to be built before the payout views.
    coinsView.particlesStartPos = &popup.collectButton->transform();
    coinView.SetActive(false);
    popup.coinsAnimControl = &coinsView;
    engine::GameObject& gemView = At(root, "GemAnim", {0.5f, 1}, {220, -80}, {320, 100});
    auto& gemsView = gemView.AddComponent<GemsCollectAnimationInstantiator>();
    gemsView.anchorOverride = Anchor::none;
    gemsView.particlesStartPos = &popup.collectButton->transform();
    gemView.SetActive(false);
    popup.gemAnimControl = &gemsView;
}

void TournamentsV2ResultsPopup::Register() {
    engine::TypeRegistry::Register<TournamentsV2ResultsPopup>("TournamentsV2ResultsPopup");
    engine::Templates::Register(kTemplatePath, &TournamentsV2ResultsPopup::BuildTemplate);
    // Awake adds observers by name only; this binds each name to the method that handles it.
    NotificationCenter::RegisterHandler<TournamentsV2ResultsPopup>(kProfileUpdate,
                                                                  &TournamentsV2ResultsPopup::OnMyProfileUpdate);
    NotificationCenter::RegisterHandler<TournamentsV2ResultsPopup>(kFacebookUpdate,
                                                                  &TournamentsV2ResultsPopup::OnFacebookPluginUpdate);
}
