/*
 * Builds the tournament window and keeps it filled. BuildTemplate makes the objects and stores
 * references to them in the popup; Awake connects buttons, notifications and the timer. RefreshUI,
 * run when the window is enabled and on profile or Facebook notifications, takes the current
 * record from TournamentsManager and fills either the tier ladder or the single-tier layout, then
 * the ranking. Two numberings run through the code: the tier index of the record and the position
 * on the ladder, with GetV2TierIndex turning either into the other. Register makes the template
 * and the notification handlers known beforehand.
 */
#include "social/competition/TournamentsPopup.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/FrameSkipper.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "social/competition/TournamentInfo.h"
#include "social/competition/TournamentsButton.h"
#include "social/competition/TournamentsEconomy.h"
#include "social/competition/TournamentsManager.h"
#include "social/competition/TournamentsMemberGridItem.h"
#include "social/competition/TournamentsMembersListView.h"
#include "social/competition/TournamentsTierDisplay.h"
#include "social/leagues/LeaguesDataController.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesUIManager.h"
#include "social/leagues/Profile.h"
#include "ui/windows/KVMessagePopup.h"

namespace {

// Register, Awake and OnDestroy all use these constants, so that the name a handler is registered
// under is the one observed and later removed.
constexpr const char* kProfileUpdate = "OnMyProfileUpdate";
constexpr const char* kFacebookUpdate = "OnFacebookPluginUpdate";

// Badges, labels, info pages and the slider's range all follow this count. The reward tables in
// FillPrizes are indexed by the same range, so a new tier needs an entry in each of them too.
int TierCount() { return static_cast<int>(TournamentsEconomy::TierNames.size()); }

// Listeners add up, so a button must be wired once; a second call would make one tap act twice. A
// button the layout lacks is skipped.
void Wire(const engine::Ref<engine::Button>& button, std::function<void()> action) {
    if (button) button->onClick().AddListener(std::move(action));
}

// An index outside the list hides the image instead of failing. The info pages use this at both
// ends: on page 0 the left badge is asked for index -1 and disappears.
void ShowBadge(const engine::Ref<engine::Image>& image, const std::vector<std::string>& sprites, int index) {
    if (!image) return;
    const bool exists = index >= 0 && index < static_cast<int>(sprites.size());
    image->gameObject().SetActive(exists);
    if (exists) image->SetSprite(sprites[static_cast<size_t>(index)]);
}

}  // namespace

// ---- life ----

void TournamentsPopup::Awake() {
    KVWindow::Awake();
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
        center->AddObserver(this, kProfileUpdate);
        center->AddObserver(this, kFacebookUpdate);
        // Remembers that the observers were really added, since there may be no notification
        // center; OnDestroy removes them only then.
        observing_ = true;
    }
    // The callbacks hold a checked reference instead of a bare this, because a button or the frame
    // skipper could still call them after the popup is destroyed.
    engine::Ref<TournamentsPopup> self(this);
    Wire(infoButton, [self] {
        if (self) self->OnInfoClicked();
    });
    Wire(closeButton, [self] {
        if (self) self->OnCloseClicked();
    });
    Wire(prizesButton, [self] {
        if (self) self->OnPrizesClicked();
    });
    Wire(infoCloseButton, [self] {
        if (self && self->infoTooltip) self->infoTooltip->SetActive(false);
    });
    Wire(prizesCloseButton, [self] {
        if (self && self->prizesPanel) self->prizesPanel->SetActive(false);
    });
    if (!frameSkipper) frameSkipper = &gameObject().AddComponent<FrameSkipper>();
    // The countdown is driven by the frame skipper, not by an update method of the popup.
    frameSkipper->updateLogic = [self] {
        if (self) self->UpdateTimer();
    };
}

void TournamentsPopup::OnEnable() {
    KVWindow::OnEnable();
    // Being shown asks for a full reload of the ranking, while the notification handlers pass
    // false and refresh only its visible rows.
    RefreshUI(true);
}

void TournamentsPopup::OnDestroy() {
    // The center is asked for again, as it may be gone by now. The base class is torn down last,
    // in reverse of Awake.
    if (observing_)
        if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
            center->RemoveObserver(this, kProfileUpdate);
            center->RemoveObserver(this, kFacebookUpdate);
        }
    observing_ = false;
    KVWindow::OnDestroy();
}

void TournamentsPopup::OnMyProfileUpdate(const Notification&) { RefreshUI(false); }
void TournamentsPopup::OnFacebookPluginUpdate(const Notification&) { RefreshUI(false); }

// ---- taps ----

void TournamentsPopup::OnPrizesClicked() {
    if (prizesPanel) prizesPanel->SetActive(true);
}

void TournamentsPopup::OnInfoClicked() {
    if (infoTooltip) infoTooltip->SetActive(true);
    // Put together at each opening from two localized words, replacing the fixed English title
    // from BuildInfo.
    if (infoTitleText)
        infoTitleText->SetText(Localization::Localize("tournament_upper", "TOURNAMENT") + " " +
                               Localization::Localize("info_upper", "INFO"));
}

void TournamentsPopup::OnCloseClicked() { CloseWindow(); }

// ---- filling ----

std::string TournamentsPopup::TimerText(engine::DateTime end, engine::DateTime now) {
    engine::TimeSpan left = end - now;
    // A tournament that has ended shows zeros instead of negative parts.
    if (left.TotalSeconds() <= 0) return "00:00:00";
    // Days are folded into the hours, so the hour part can pass 23: 1 day, 2 hours, 3 minutes and
    // 4 seconds left gives "26:03:04".
    return engine::Format("{0:00}:{1:00}:{2:00}", left.Days() * 24 + left.Hours(), left.Minutes(), left.Seconds());
}

void TournamentsPopup::UpdateTimer() {
    // Runs from the frame skipper as well as from RefreshUI, so it has to cope with a popup that
    // has no record yet. The end time is compared with a UTC clock and must itself be in UTC.
    if (tournamentInfo && timerText) timerText->SetText(TimerText(tournamentInfo->endTime, DateTimeCheat::UtcNow()));
}

std::string TournamentsPopup::InfoText() {
    // Only this middle line depends on the game family. It is added as it stands, without Format,
    // so a number placeholder in its translation would not be filled.
    const std::string second = App::IsCurrentGameFromTriviaFamily()
                                   ? Localization::Localize("tournament_info_2_zbl", "Earn #currency by completing quizzes!")
                                   : Localization::Localize("tournament_info_2",
                                                            "Earn #currency by getting long streaks during levels.");
    // The numbers go in after localization, so each translation of these lines has to keep its
    // {0}. The finished text is four lines: length, how to earn, promotion, demotion.
    return engine::Format(Localization::Localize("tournament_info_1",
                                                 "Tournaments are {0} hours long and give rewards to the players "
                                                 "that earn the most #currency."),
                          TournamentsEconomy::TournamentLengthHours) +
           "\n" + second + "\n" +
           engine::Format(Localization::Localize("tournament_info_3",
                                                 "The top {0} players get promoted to a higher tournament tier."),
                          TournamentsEconomy::TopPromotionsCount) +
           "\n" +
           engine::Format(Localization::Localize("tournament_info_4",
                                                 "The bottom {0} players get demoted to a lower tournament tier."),
                          TournamentsEconomy::BottomDemotionsCount);
}

void TournamentsPopup::PlaceLadder(int ladderIndex) {
    // Slides the whole ladder so that the current badge lands in the middle. Badge l sits at (l -
    // 1) * kBadgeSpacing inside the container, and the container moves by the opposite amount: for
    // position 3 the badge is at +2 spacings, the container at -2, which gives 0.
    if (tiersContainer) tiersContainer->SetAnchoredPosition({(ladderIndex - 1) * -kBadgeSpacing, 0});
    // Set without notifying, as this only displays progress. Each position adds one kSliderStep,
    // which is one badge spacing on the track; kSliderOffset shifts the end of the fill from the
    // badge by a fixed amount.
    if (tierSlider) tierSlider->SetValueWithoutNotify(ladderIndex * kSliderStep + kSliderOffset);
    // Sets every badge, not just the current one, so that a badge enlarged by an earlier refresh
    // shrinks again when the player's tier changes.
    for (size_t i = 0; i < tierBadges.size(); ++i)
        if (tierBadges[i])
            tierBadges[i]->SetSizeDelta(static_cast<int>(i) == ladderIndex ? engine::Vector2{kCurrentBadgeSize, kCurrentBadgeSize}
                                                                           : engine::Vector2{kBadgeSize, kBadgeSize});
    // The rays and the badges share the same parent and anchor, so the badge's position can be
    // copied as it is. With no badge at this position the rays stay where they were.
    if (ladderIndex >= 0 && ladderIndex < static_cast<int>(tierBadges.size()) && tierBadges[size_t(ladderIndex)] &&
        radialRays)
        radialRays->SetAnchoredPosition(tierBadges[size_t(ladderIndex)]->anchoredPosition());
    // These labels are indexed by tier, unlike tierBadges, which is indexed by ladder position.
    // BuildLadder has already put each label under the matching badge, so no conversion is needed
    // here.
    for (size_t i = 0; i < tierNameTexts.size(); ++i)
        if (tierNameTexts[i])
            tierNameTexts[i]->SetText(
                TournamentsEconomy::GetLocalizedTierNameForTierName(TournamentsEconomy::TierName(static_cast<int>(i))));
}

void TournamentsPopup::FillPrizes(int tierIndex) {
    // A tier outside the tables shows the nearest one: -1 becomes 0, and a value past the end
    // becomes the last tier.
    const int tier = std::clamp(tierIndex, 0, TierCount() - 1);
    if (prizes_tier_display) prizes_tier_display->RefreshDisplay(tier);
    const auto& coins = TournamentsEconomy::coinRewardsByTier[size_t(tier)];
    const auto& gems = TournamentsEconomy::gemOrPetFoodRewardsByTier()[size_t(tier)];
    const auto& gifts = TournamentsEconomy::giftRewardsByTier[size_t(tier)];
    // Writes an amount and shows or hides the object around it, so the icon goes away together
    // with a zero. This relies on BuildPrizes making each text a direct child of its own cell;
    // under a shared parent, one zero would hide the neighbours as well.
    auto amount = [](const std::vector<engine::Ref<engine::Text>>& texts, size_t i, int value) {
        if (i >= texts.size() || !texts[i]) return;
        texts[i]->SetText(std::to_string(value));
        if (engine::Transform* parent = texts[i]->transform().parent()) parent->gameObject().SetActive(value > 0);
    };
    // Row i means the same rank group in the texts and in the tables. The reward rows and
    // promotionByRankGroup are read without a bounds check, so each needs an entry for every
    // string in rankGroupStrings.
    for (size_t i = 0; i < rankGroups.size() && i < TournamentsEconomy::rankGroupStrings.size(); ++i) {
        if (rankGroups[i]) rankGroups[i]->SetText(TournamentsEconomy::rankGroupStrings[i]);
        amount(prizeGifts, i, gifts[i]);
        amount(prizeCoins, i, coins[i]);
        amount(prizeGems, i, gems[i]);
        // The sign gives the direction: above 0 is up, below 0 is down, and 0 shows neither arrow.
        // The tier must allow the move as well, so a group with a positive value still gets no
        // arrow in a tier that cannot promote.
        const int move = TournamentsEconomy::promotionByRankGroup[i];
        if (i < prizePromotion.size() && prizePromotion[i])
            prizePromotion[i]->SetActive(TournamentsEconomy::TierIndexCanPromote(tier) && move > 0);
        if (i < prizeDemotion.size() && prizeDemotion[i])
            prizeDemotion[i]->SetActive(TournamentsEconomy::TierIndexCanDemote(tier) && move < 0);
    }
}

void TournamentsPopup::RefreshUI(bool beingShown) {
    TournamentsManager* manager = TournamentsManager::Instance();
    std::shared_ptr<TournamentInfo> current = manager ? manager->currentTournamentInfo : nullptr;
    // Without a record, or without the player's own entry in it, there is nothing to fill: a
    // message appears and the window closes. Refreshes from notifications come through here too,
    // so a window already open closes itself when the record has gone.
    if (!current || !current->me) {
        if (auto* message = MetaGameBehavior::Current().ShowUGUIFlyOut<KVMessagePopup>(false))
            message->SetupMessage("TRY AGAIN", TournamentsButton::kProcessingText, {true, false},
                                  {Localization::Localize("ok_upper", "OK"), "NULL"}, false, {}, engine::Decimal(-1),
                                  "credits", engine::TextAnchor::MiddleCenter, nullptr, false);
        CloseWindow();
        return;
    }
    // Shared ownership keeps this record alive for the timer, even if the manager moves on to
    // another one before the next refresh.
    tournamentInfo = current;
    const bool ladder = TournamentsManager::V2_Enabled;
    if (ladderGroup) ladderGroup->SetActive(ladder);
    // The single-tier layout keeps the player's fixed row under the ranking.
    if (membersListView)
        if (auto* rect = membersListView->GetComponent<engine::RectTransform>()) {
            // Moving up by 80, half of the 160 taken off the height, keeps the top edge of a
            // rectangle with a centred pivot in place, so only the bottom rises and makes room for
            // the fixed row. The background below must change by the same amounts, with its margin
            // of 20.
            rect->SetSizeDelta({kListWidth, ladder ? kListHeight : kListHeight - 160});
            rect->SetAnchoredPosition({0, ladder ? kListY : kListY + 80});
        }
    if (membersBackground) {
        membersBackground->SetSizeDelta({kListWidth + 20, (ladder ? kListHeight : kListHeight - 160) + 20});
        membersBackground->SetAnchoredPosition({0, ladder ? kListY : kListY + 80});
    }
    if (singleTierGroup) singleTierGroup->SetActive(!ladder);
    if (prizesButton) prizesButton->gameObject().SetActive(!ladder);
    if (ladder) {
        // The record holds a tier index, while PlaceLadder wants a position on the ladder.
        PlaceLadder(TournamentsEconomy::GetV2TierIndex(current->tierIndex));
    } else {
        if (main_tier_display) main_tier_display->RefreshDisplay(current->tierIndex);
        FillPrizes(current->tierIndex);
        if (fixedPlayerGridItem) {
            std::shared_ptr<MXR::Social::Profile> me = current->me->ToProfile();
            engine::Ref<TournamentsPopup> self(this);
            fixedPlayerGridItem->UpdateUIFromMember(
                me, current->tierIndex, current->myRank, current->myScore,
                [self](int serverId) {
                    // Access is checked at the tap, not when the row is filled, so a later change
                    // of allowProfileAccess takes effect without a refresh.
                    if (self && self->allowProfileAccess)
                        MXR::Social::Leagues::LeaguesUIManager::ShowPlayerProfile(serverId, nullptr);
                },
                true);
        }
    }
    // The popup's own object goes along as the window, because the list looks up TournamentsPopup
    // on it to decide whether the player's row may open a profile.
    if (membersListView) membersListView->Refresh(&gameObject(), current, beingShown);

    if (ladder) {
        if (!tierBadgeSprites.empty()) {
            // RefreshUI runs many times in the life of a popup, but these two buttons may be wired
            // only once; otherwise a single tap would turn several pages. Button 0 goes down the
            // ladder and button 1 goes up, in the order BuildInfo adds them.
            if (!paginationBound_ && infoPaginationButtons.size() >= 2) {
                paginationBound_ = true;
                engine::Ref<TournamentsPopup> self(this);
                Wire(infoPaginationButtons[0], [self] {
                    if (self) self->InfoPaginationButtonOnClick(true, false);
                });
                Wire(infoPaginationButtons[1], [self] {
                    if (self) self->InfoPaginationButtonOnClick(false, false);
                });
            }
            // With showDefault set the direction is ignored. Each refresh of the ladder layout,
            // also one caused by a notification, therefore brings the info page back to the
            // player's own tier.
            InfoPaginationButtonOnClick(false, true);
        }
        if (infoDescription) infoDescription->SetText(InfoText());
    } else if (infoDescription) {
        infoDescription->SetText(InfoText());
    }
    // Fills the timer at once instead of leaving the old text until the frame skipper next runs.
    UpdateTimer();
}

// ---- info pages ----

void TournamentsPopup::InfoPaginationButtonOnClick(bool goingDown, bool showDefault) {
    // One page for each badge sprite, numbered by ladder position from 0 to count - 1;
    // currentInfoTier stays in that range.
    const int count = static_cast<int>(tierBadgeSprites.size());
    if (count == 0) return;
    auto setActive = [this](size_t which, bool on) {
        if (which < infoPaginationButtons.size() && infoPaginationButtons[which])
            infoPaginationButtons[which]->gameObject().SetActive(on);
    };
    if (showDefault) {
        currentInfoTier = tournamentInfo ? TournamentsEconomy::GetV2TierIndex(tournamentInfo->tierIndex) : 0;
        currentInfoTier = std::clamp(currentInfoTier, 0, count - 1);
        // The arrows show where there is a page to go to.
        setActive(0, currentInfoTier > 0);
        setActive(1, currentInfoTier < count - 1);
    } else if (goingDown) {
        // A step past the end changes nothing. Otherwise only the arrow at the end just reached is
        // hidden, and the opposite one is shown, since a step always leaves a page behind it.
        if (currentInfoTier <= 0) return;
        --currentInfoTier;
        if (currentInfoTier == 0) setActive(0, false);
        setActive(1, true);
    } else {
        // With four pages, a step up from page 2 reaches 3, which is count - 1: the right arrow
        // goes and the left one stays. A further call returns here.
        if (currentInfoTier >= count - 1) return;
        ++currentInfoTier;
        if (currentInfoTier == count - 1) setActive(1, false);
        setActive(0, true);
    }
    ShowInfoPage();
}

void TournamentsPopup::ShowInfoPage() {
    // The neighbours are requested even at the ends, where ShowBadge hides them: page 0 has no
    // left badge and the last page no right one.
    ShowBadge(infoLeftBadge, tierBadgeSprites, currentInfoTier - 1);
    ShowBadge(infoCenterBadge, tierBadgeSprites, currentInfoTier);
    ShowBadge(infoRightBadge, tierBadgeSprites, currentInfoTier + 1);
    // The page is a ladder position and TierName takes a tier index, so it is converted back with
    // the same function that RefreshUI uses the other way. This needs GetV2TierIndex to undo
    // itself when applied twice.
    if (infoTierText)
        infoTierText->SetText(engine::ToUpper(TournamentsEconomy::GetLocalizedTierNameForTierName(
            TournamentsEconomy::TierName(TournamentsEconomy::GetV2TierIndex(currentInfoTier)))));
}

// ---- template ----

namespace {

using namespace WidgetStyle;

const engine::Color kInk = Hex(0x2A1F5C);
const engine::Color kOrange = Hex(0xE07A1F);
const engine::Color kNight = Hex(0x2B2456);

engine::Image& Sprite(engine::GameObject& go, const std::string& sprite) {
    auto& image = go.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    // Pictures take no taps, so they do not cover the controls around them.
    image.SetRaycastTarget(false);
    return image;
}

engine::Button& RoundButton(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                            engine::Vector2 at, float size, engine::Color colour) {
    engine::GameObject& go = At(parent, name, anchor, at, {size, size});
    engine::Image& face = ShapeImage(go, "shape/circle", colour);
    return TintButton(go, face);
}

// The turn is in degrees around z. The right button passes 0 and the left one 180, so the arrow
// shape itself points right; the prize arrows use 90 for up and -90 for down.
engine::Button& ArrowButton(engine::GameObject& parent, const std::string& name, engine::Vector2 at, float turn) {
    engine::Button& button = RoundButton(parent, name, {0.5f, 0.5f}, at, 110, kOrange);
    engine::GameObject& arrow = At(button.gameObject(), "Arrow", {0.5f, 0.5f}, {0, 0}, {56, 56});
    // The arrow lets taps through to the circle, which belongs to the button.
    ShapeImage(arrow, "shape/arrow", engine::Color::white()).SetRaycastTarget(false);
    arrow.transform().SetLocalEulerAngles({0, 0, turn});
    return button;
}

// A dimmed full-card overlay with a centred card of `size`; returns the card.
engine::GameObject& Overlay(engine::GameObject& panel, const std::string& name, engine::Vector2 size,
                            engine::GameObject*& overlay) {
    engine::GameObject& go = Child(panel, name);
    Stretch(go);
    // The dimming layer catches taps itself, so that the window's controls underneath cannot be
    // used while the overlay is open.
    ShapeImage(go, "shape/rounded_panel/56", Hex(0x0A0620, 0.55f)).SetRaycastTarget(true);
    engine::GameObject& card = At(go, "Card", {0.5f, 0.5f}, {0, 0}, size);
    ShapeImage(card, "shape/rounded_panel/56", Hex(0xFFFFFF)).SetRaycastTarget(true);
    go.SetActive(false);
    // The caller needs both objects: the card to build on, and the overlay to switch on and off,
    // since hiding the card alone would leave the dimming behind.
    overlay = &go;
    return card;
}

// Makes two layers in the same place, a plain text and a highlighted pill, with only the plain one
// active at first. Here size is the font size, not a width.
TournamentsTierDisplay& TierDisplay(engine::GameObject& parent, const std::string& name, engine::Vector2 at, int size) {
    engine::GameObject& go = At(parent, name, {0.5f, 1}, at, {800, 90});
    auto& display = go.AddComponent<TournamentsTierDisplay>();
    engine::GameObject& plain = At(go, "Tier", {0.5f, 0.5f}, {0, 0}, {800, 90});
    display.tierText = &Label(plain, "Text", "", size);
    display.tierText->SetSupportRichText(true);
    engine::GameObject& master = At(go, "Master", {0.5f, 0.5f}, {0, 0}, {800, 90});
    PillImage(master, Hex(0x5B2E91), 90).SetRaycastTarget(false);
    display.masterTierText = &Label(master, "Text", "", size, Hex(0xFFDA58));
    master.SetActive(false);
    return display;
}

void BuildLadder(engine::GameObject& panel, TournamentsPopup& popup) {
    engine::GameObject& ladder = At(panel, "Ladder", {0.5f, 1}, {0, -370}, {960, 330});
    ShapeImage(ladder, "shape/rounded_panel/32", kNight).SetRaycastTarget(false);
    // The container slides sideways by whole badge spacings, so badges that leave the ladder have
    // to be clipped.
    ladder.AddComponent<engine::RectMask2D>();
    popup.ladderGroup = &ladder;

    // Zero size makes this a bare origin: rays, track, badges and names are placed around it and
    // move with it as one.
    engine::GameObject& container = At(ladder, "TiersContainer", {0.5f, 0.5f}, {0, 0}, {0, 0});
    popup.tiersContainer = container.GetComponent<engine::RectTransform>();
    const float badgeY = 36;

    engine::GameObject& rays = At(container, "RadialRays", {0.5f, 0.5f}, {0, badgeY}, {380, 380});
    Sprite(rays, "UI/Tournaments/rays");
    popup.radialRays = rays.GetComponent<engine::RectTransform>();

    // The track: value v sits v * 300 / 1.06 right of badge 0.
    const int tiers = TierCount();
    // The steps cancel out, leaving one badge spacing per tier. As the slider's maximum is tiers *
    // kSliderStep, one step of value always covers one spacing of track, however many tiers there
    // are.
    const float length = tiers * TournamentsPopup::kSliderStep * TournamentsPopup::kBadgeSpacing / TournamentsPopup::kSliderStep;
    engine::GameObject& track = At(container, "TierSlider", {0.5f, 0.5f}, {0, badgeY}, {length, 26});
    // Moves the pivot to the left end and puts that end on badge 0, which lies one spacing left of
    // the container's origin. The fill then grows from the first badge.
    Place(track, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {-TournamentsPopup::kBadgeSpacing, badgeY}, {length, 26});
    PillImage(track, Hex(0x4A4380), 26).SetRaycastTarget(false);
    engine::GameObject& area = At(track, "FillArea", {0.5f, 0.5f}, {0, 0}, {length, 26});
    Place(area, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    engine::GameObject& fill = At(area, "Fill", {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* fillRect = &Place(fill, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    PillImage(fill, Hex(0xFFC93C), 26).SetRaycastTarget(false);
    auto& slider = track.AddComponent<engine::Slider>();
    slider.SetFillRect(fillRect);
    slider.SetMinValue(0);
    slider.SetMaxValue(tiers * TournamentsPopup::kSliderStep);
    // It shows progress only and must not be dragged.
    slider.SetInteractable(false);
    popup.tierSlider = &slider;

    // Added in ladder order, since PlaceLadder looks badges up by ladder position; the sprite is
    // chosen by the tier index behind that position.
    for (int l = 0; l < tiers; ++l) {
        const float x = (l - 1) * TournamentsPopup::kBadgeSpacing;
        engine::GameObject& badge = At(container, "Badge" + std::to_string(l), {0.5f, 0.5f}, {x, badgeY},
                                       {TournamentsPopup::kBadgeSize, TournamentsPopup::kBadgeSize});
        Sprite(badge, TournamentsButton::BadgeSprite(TournamentsEconomy::GetV2TierIndex(l)));
        popup.tierBadges.emplace_back(badge.GetComponent<engine::RectTransform>());
    }
    // Label i names tier i ("Master" first): it sits under that tier's badge.
    for (int i = 0; i < tiers; ++i) {
        // Here i is a tier index, so only the x position is converted. The list keeps the order of
        // the tiers, as PlaceLadder expects.
        const float x = (TournamentsEconomy::GetV2TierIndex(i) - 1) * TournamentsPopup::kBadgeSpacing;
        engine::GameObject& name = At(container, "TierName" + std::to_string(i), {0.5f, 0.5f}, {x, -118}, {280, 56});
        popup.tierNameTexts.emplace_back(&Label(name, "Text", TournamentsEconomy::TierNames[size_t(i)], 38));
    }
}

void BuildSingleTier(engine::GameObject& panel, TournamentsPopup& popup) {
    engine::GameObject& group = Child(panel, "SingleTier");
    Stretch(group);
    popup.singleTierGroup = &group;
    engine::GameObject& head = At(group, "Head", {0.5f, 1}, {0, -370}, {960, 330});
    ShapeImage(head, "shape/rounded_panel/32", kNight).SetRaycastTarget(false);
    popup.main_tier_display = &TierDisplay(head, "MainTierDisplay", {0, -90}, 64);
    engine::GameObject& prizes = At(head, "PrizesButton", {0.5f, 0}, {0, 80}, {360, 100});
    popup.prizesButton = &TintButton(prizes, PillImage(prizes, Hex(0x3FB56B), 100));
    Label(prizes, "Caption", "PRIZES", 46);

    engine::GameObject& own = At(group, "FixedPlayerRow", {0.5f, 0}, {0, 110}, {940, TournamentsMemberGridItem::kRowHeight});
    // If the row template cannot be made, fixedPlayerGridItem stays empty and RefreshUI skips the
    // fixed row; the rest of the layout still works.
    if (engine::GameObject* row = engine::Templates::Instantiate(TournamentsMemberGridItem::TemplatePath(App::Game()),
                                                                 &own.transform())) {
        Place(*row, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        popup.fixedPlayerGridItem = row->GetComponent<TournamentsMemberGridItem>();
    }
    // Hidden until RefreshUI chooses between this group and the ladder.
    group.SetActive(false);

}

// The prizes of the tier by rank group, over the whole card.
void BuildPrizes(engine::GameObject& panel, TournamentsPopup& popup) {
    engine::GameObject* overlay = nullptr;
    engine::GameObject& card = Overlay(panel, "PrizesPanel", {900, 1400}, overlay);
    popup.prizesPanel = overlay;
    popup.prizes_tier_display = &TierDisplay(card, "PrizesTierDisplay", {0, -90}, 56);
    const char* heads[] = {"RANK", "CARDS", "COINS", "GEMS", ""};
    // Column 0 holds the rank, 1 to 3 the prizes and 4 the arrows, which have no heading. The
    // prize loop below therefore uses columns[c + 1], and its icons and lists must keep the order
    // of the headings.
    const float columns[] = {-320, -130, 40, 210, 350};
    engine::GameObject& header = At(card, "Header", {0.5f, 1}, {0, -190}, {840, 60});
    for (int c = 0; c < 5; ++c) {
        engine::GameObject& h = At(header, std::string("Head") + std::to_string(c), {0.5f, 0.5f}, {columns[c], 0}, {170, 60});
        Label(h, "Text", heads[c], 32, Hex(0x8A84B8));
    }
    const char* icons[] = {"UI/Gifts/gift_icon", "shape/coin", "shape/gem"};
    for (size_t i = 0; i < TournamentsEconomy::rankGroupStrings.size(); ++i) {
        engine::GameObject& line = At(card, "RankGroup" + std::to_string(i), {0.5f, 1}, {0, -280 - 120.0f * i}, {840, 104});
        ShapeImage(line, "shape/rounded_panel/32", Hex(i % 2 ? 0xF1EDFB : 0xE6E0F7)).SetRaycastTarget(false);
        engine::GameObject& label = At(line, "Label", {0.5f, 0.5f}, {columns[0], 0}, {170, 80});
        popup.rankGroups.emplace_back(&Label(label, "Text", "", 44, kInk));
        std::vector<engine::Ref<engine::Text>>* lists[] = {&popup.prizeGifts, &popup.prizeCoins, &popup.prizeGems};
        for (int c = 0; c < 3; ++c) {
            engine::GameObject& cell = At(line, std::string("Prize") + std::to_string(c), {0.5f, 0.5f}, {columns[c + 1], 0}, {170, 80});
            engine::GameObject& icon = At(cell, "Icon", {0.5f, 0.5f}, {-44, 0}, {60, 60});
            ShapeImage(icon, icons[c], engine::Color::white()).SetRaycastTarget(false);
            // The amount's parent is the cell: both show only for an amount above 0.
            engine::Text& text = Label(cell, "Amount", "", 36, kInk);
            Place(text.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {36, 0}, {100, 60});
            text.SetAlignment(engine::TextAnchor::MiddleLeft);
            lists[c]->emplace_back(&text);
        }
        // Both arrows lie on the same spot. FillPrizes shows at most one of them, because a move
        // cannot be above and below 0 at once.
        engine::GameObject& up = At(line, "Promotion", {0.5f, 0.5f}, {columns[4], 0}, {60, 60});
        ShapeImage(up, "shape/arrow", Hex(0x2EAA5C)).SetRaycastTarget(false);
        up.transform().SetLocalEulerAngles({0, 0, 90});
        popup.prizePromotion.emplace_back(&up);
        engine::GameObject& down = At(line, "Demotion", {0.5f, 0.5f}, {columns[4], 0}, {60, 60});
        ShapeImage(down, "shape/arrow", Hex(0xD64840)).SetRaycastTarget(false);
        down.transform().SetLocalEulerAngles({0, 0, -90});
        popup.prizeDemotion.emplace_back(&down);
    }
    engine::GameObject& ok = At(card, "CloseButton", {0.5f, 0}, {0, 90}, {360, 110});
    popup.prizesCloseButton = &TintButton(ok, PillImage(ok, Hex(0x3FB56B), 110));
    Label(ok, "Caption", "OK", 50);
}

void BuildInfo(engine::GameObject& panel, TournamentsPopup& popup) {
    engine::GameObject* overlay = nullptr;
    engine::GameObject& card = Overlay(panel, "InfoTooltip", {920, 1320}, overlay);
    popup.infoTooltip = overlay;
    engine::GameObject& title = At(card, "Title", {0.5f, 1}, {0, -90}, {820, 90});
    popup.infoTitleText = &Label(title, "Text", "TOURNAMENT INFO", 56, kOrange);

    engine::GameObject& badges = At(card, "Badges", {0.5f, 1}, {0, -340}, {880, 300});
    engine::GameObject& left = At(badges, "Left", {0.5f, 0.5f}, {-235, 0}, {150, 150});
    // The sprite for 0 only fills the place; ShowInfoPage sets the badges for the chosen page.
    popup.infoLeftBadge = &Sprite(left, TournamentsButton::BadgeSprite(0));
    engine::GameObject& centre = At(badges, "Centre", {0.5f, 0.5f}, {0, 10}, {250, 250});
    popup.infoCenterBadge = &Sprite(centre, TournamentsButton::BadgeSprite(0));
    engine::GameObject& right = At(badges, "Right", {0.5f, 0.5f}, {235, 0}, {150, 150});
    popup.infoRightBadge = &Sprite(right, TournamentsButton::BadgeSprite(0));
    // The order matters: RefreshUI wires entry 0 as down and entry 1 as up. At 385 from the
    // middle, a button 110 wide ends at 440, exactly the edge of the 880 wide strip.
    popup.infoPaginationButtons.emplace_back(&ArrowButton(badges, "LeftButton", {-385, 0}, 180));
    popup.infoPaginationButtons.emplace_back(&ArrowButton(badges, "RightButton", {385, 0}, 0));

    engine::GameObject& tier = At(card, "Tier", {0.5f, 1}, {0, -540}, {820, 80});
    popup.infoTierText = &Label(tier, "Text", "", 54, kInk);
    engine::GameObject& description = At(card, "Description", {0.5f, 1}, {0, -830}, {800, 460});
    popup.infoDescription = &Label(description, "Text", "", 36, kInk);

    engine::GameObject& ok = At(card, "OkButton", {0.5f, 0}, {0, 100}, {380, 120});
    popup.infoCloseButton = &TintButton(ok, PillImage(ok, Hex(0x3FB56B), 120));
    Label(ok, "Caption", "OK", 54);

    // In ladder order, like the badges of the ladder. The length of this list is also the number
    // of info pages.
    for (int l = 0; l < TierCount(); ++l)
        popup.tierBadgeSprites.push_back(TournamentsButton::BadgeSprite(TournamentsEconomy::GetV2TierIndex(l)));
}

}  // namespace

void TournamentsPopup::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& panel = PopupCard(root, {1000, 1820}, {0, -10}, "TOURNAMENT", kOrange, 560);
    auto& popup = root.AddComponent<TournamentsPopup>();

    popup.infoButton = &RoundButton(panel, "InfoButton", {0, 1}, {30, -30}, 110, Hex(0x2F8FD6));
    engine::GameObject& mark = At(popup.infoButton->gameObject(), "Mark", {0.5f, 0.5f}, {0, 0}, {110, 110});
    Label(mark, "Text", "i", 64);

    BuildLadder(panel, popup);
    BuildSingleTier(panel, popup);

    // The strip reaches from -546 to -630, between the head area ending at -535 and the ranking's
    // background starting at -640, so a change to one of the three heights affects the others.
    engine::GameObject& timer = At(panel, "Timer", {0.5f, 1}, {0, -588}, {640, 84});
    PillImage(timer, kNight, 84).SetRaycastTarget(false);
    engine::GameObject& ends = At(timer, "Caption", {0, 0.5f}, {150, 0}, {240, 70});
    Label(ends, "Text", Localization::Localize("ends_in_upper", "ENDS IN"), 36, Hex(0xC9C2F0));
    engine::GameObject& time = At(timer, "Time", {1, 0.5f}, {-190, 0}, {340, 70});
    popup.timerText = &Label(time, "Text", "00:00:00", 46, Hex(0xFFE27A));

    // The ranking, down to the card's bottom (above the fixed row in the single-tier layout).
    engine::GameObject& back = At(panel, "MembersBack", {0.5f, 1}, {0, -1210}, {960, 1140});
    ShapeImage(back, "shape/rounded_panel/32", Hex(0xE3DDF4)).SetRaycastTarget(false);
    popup.membersBackground = back.GetComponent<engine::RectTransform>();
    // These sizes hold only until the first RefreshUI, which sets the list and its background from
    // the kList constants; a lasting change belongs there.
    engine::GameObject& members = At(panel, "Members", {0.5f, 1}, {0, -1210}, {940, 1120});
    popup.membersListView = &TournamentsMembersListView::BuildList(members);

    popup.closeButton = &PopupCloseButton(panel);
    // Over the whole card, each with its own way back.
    BuildPrizes(panel, popup);
    BuildInfo(panel, popup);
}

// Has to run before the popup is created from its template and before Awake adds the observers:
// AddObserver passes only the object and a name, and the methods to call are tied to those names
// here.
void TournamentsPopup::Register() {
    engine::TypeRegistry::Register<TournamentsPopup>("TournamentsPopup");
    engine::Templates::Register(kTemplatePath, &TournamentsPopup::BuildTemplate);
    NotificationCenter::RegisterHandler<TournamentsPopup>(kProfileUpdate, &TournamentsPopup::OnMyProfileUpdate);
    NotificationCenter::RegisterHandler<TournamentsPopup>(kFacebookUpdate, &TournamentsPopup::OnFacebookPluginUpdate);
}
