/*
 * Shows a rank rise with its coin reward, and drives the small rank bar of the question screen.
 * The popup's Init fills in the old rank and the amount, OnEnable starts the roll to the new rank,
 * and the collect button credits the coins, plays the coin animation and then closes the window.
 * The rank display is separate: it fades in and fills its bar from one share to another. Both are
 * built in code, and the builders set the references that the other methods check before use.
 */
#include "trivia/quiz/ZBLCategoryRankPopup.h"

#include <string>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "trivia/quiz/ZBLCategoryRankController.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"

namespace {
using WidgetStyle::At;
using WidgetStyle::Hex;

// Adds the group on first use, so a template need not carry one for its object to be faded.
engine::CanvasGroup& GroupOf(engine::GameObject& go) {
    if (auto* group = go.GetComponent<engine::CanvasGroup>()) return *group;
    return go.AddComponent<engine::CanvasGroup>();
}
}  // namespace

// Takes the rank before the rise, since AnimateRank adds the one step itself. Passing the new rank
// would show one too many.
void ZBLCategoryRankPopup::Init(std::shared_ptr<const engine::render::Sprite> picture, int rankBefore,
                                int nextProgressGoal, int amount) {
    currentRank = rankBefore;
    rewardAmount = amount;
    if (rank) rank->SetText(std::to_string(currentRank));
    // Without a picture the icon keeps the star set by the template.
    if (categoryIcon && picture) categoryIcon->SetSprite(std::move(picture));
    if (description) {
        description->SetText(nextProgressGoal != 0
                                 ? engine::Format(Localization::Localize("zbl_category_increase",
                                                                         "Next Increase In:\n{0} Correct Answers"),
                                                  nextProgressGoal)
                                 : Localization::Localize("congratulations", "Congratulations!"));
    }
    if (reward) reward->SetText(std::to_string(rewardAmount));
    if (collectButton) {
        collectButton->SetInteractable(true);
        // Init may run again on the same window; clearing first keeps one tap from paying the
        // reward twice.
        collectButton->onClick().RemoveAllListeners();
        engine::Ref<ZBLCategoryRankPopup> self(this);
        collectButton->onClick().AddListener([self] {
            if (self) self->CollectReward();
        });
    }
}

void ZBLCategoryRankPopup::OnEnable() {
    MXRWindow::OnEnable();
    // The routine reads currentRank only after its fade, so values that Init sets within that half
    // second still count.
    StartRoutine(AnimateRank());
}

// Fades the old number out, swaps the text while it is invisible and fades the new one in. With
// kRankFade at 0.5, rank 2 turns into 3 after half a second and is fully visible after one.
engine::Routine ZBLCategoryRankPopup::AnimateRank() {
    if (!rank) co_return;
    engine::CanvasGroup& group = GroupOf(rank->gameObject());
    engine::tween::Fade(group, 0, kRankFade);
    co_await engine::Seconds{kRankFade};
    // The label may have been destroyed during the wait, so it is checked again before use.
    if (!rank) co_return;
    rank->SetText(std::to_string(currentRank + 1));
    engine::tween::Fade(GroupOf(rank->gameObject()), 1, kRankFade);
}

// Credits the coins first and animates afterwards, so closing the window early does not lose the
// reward.
void ZBLCategoryRankPopup::CollectReward() {
    ZBLCategoryRankController::CollectReward(rewardAmount);
    // Stops a second tap from paying again while the animation runs.
    if (collectButton) collectButton->SetInteractable(false);
    Player* player = App::Player();
    engine::Ref<ZBLCategoryRankPopup> self(this);
    // With no animation to report its end, the window has to close here.
    if (!coinAnim || !player) {
        Close();
        return;
    }
    coinAnim->OnCompleteCallback = [self] {
        if (self) self->Close();
    };
    // The credits already include the reward, so the count starts below them: with 550 credits
    // after a reward of 50 it runs from 500 to 550.
    coinAnim->Play(player->credits - engine::Decimal(rewardAmount), player->credits);
}

void ZBLCategoryRankPopup::Close() { CloseWindow(); }

void ZBLCategoryRankPopup::BuildTemplate(engine::GameObject& root) {
    auto& popup = root.AddComponent<ZBLCategoryRankPopup>();
    engine::GameObject& panel = WidgetStyle::PopupCard(root, {860, 1070}, {0, -40}, "RANK UP!", Hex(0x5B46C8), 640);
    const engine::Vector2 top{0.5f, 1};

    engine::GameObject& frame = At(panel, "IconFrame", top, {0, -330}, {280, 280});
    // Decorative images ignore raycasts so that they do not catch taps.
    WidgetStyle::ShapeImage(frame, "shape/circle", Hex(0x2A1F5C)).SetRaycastTarget(false);
    engine::GameObject& iconGo = At(frame, "CategoryIcon", {0.5f, 0.5f}, {0, 0}, {200, 200});
    auto& icon = iconGo.AddComponent<engine::Image>();
    icon.SetSprite("shape/star");
    icon.SetPreserveAspect(true);
    icon.SetRaycastTarget(false);
    popup.categoryIcon = &icon;

    // The rank badge on the icon's lower right.
    engine::GameObject& badge = At(frame, "RankBadge", {1, 0}, {-30, 30}, {120, 120});
    WidgetStyle::ShapeImage(badge, "shape/star", Hex(0xFFC83D)).SetRaycastTarget(false);
    popup.rank = &WidgetStyle::Label(badge, "RankText", "0", 56, Hex(0x2A1F5C));

    engine::GameObject& desc = At(panel, "Description", top, {0, -580}, {760, 150});
    popup.description = &WidgetStyle::Label(desc, "DescriptionText", "", 46, Hex(0x2A1F5C));

    engine::GameObject& rewardGo = At(panel, "Reward", top, {0, -740}, {400, 110});
    WidgetStyle::PillImage(rewardGo, Hex(0xEDE8FF), 110).SetRaycastTarget(false);
    engine::GameObject& coin = At(rewardGo, "Coin", {0, 0.5f}, {70, 0}, {84, 84});
    WidgetStyle::ShapeImage(coin, "shape/coin", Hex(0xFFC83D)).SetRaycastTarget(false);
    engine::GameObject& amount = At(rewardGo, "Amount", {0.5f, 0.5f}, {40, 0}, {240, 100});
    popup.reward = &WidgetStyle::Label(amount, "RewardText", "", 60, Hex(0x2A1F5C));

    popup.collectButton =
        &WidgetStyle::PopupButton(panel, "CollectButton", "CollectText", "COLLECT", 130, {560, 150}, 60);

    engine::GameObject& coins = At(root, "CoinAnim", top, {0, -150}, {320, 100});
    auto& coinAnim = coins.AddComponent<GridCoinCollectAnimationInstantiator>();
    coinAnim.anchorOverride = Anchor::none;
    // Ties the animation to the reward pill, although its own object sits under the root.
    coinAnim.animParentXfm = &rewardGo.transform();
    popup.coinAnim = &coinAnim;
}

void ZBLCategoryRankPopup::Register() {
    engine::TypeRegistry::Register<ZBLCategoryRankPopup>("ZBLCategoryRankPopup");
    // The display is registered here too, as it has no Register of its own.
    engine::TypeRegistry::Register<ZBLCategoryRankDisplay>("ZBLCategoryRankDisplay");
    engine::Templates::Register(kTemplatePath, &ZBLCategoryRankPopup::BuildTemplate);
}

// ---- the question screen's widget ----

void ZBLCategoryRankDisplay::DisplayCategoryRank(std::shared_ptr<const engine::render::Sprite> picture,
                                                 float startProgress, float endProgress) {
    // The alpha goes to 0 before the object is activated, so the widget does not flash at full
    // strength before its fade.
    engine::CanvasGroup& group = GroupOf(gameObject());
    group.SetAlpha(0);
    if (categoryIcon && picture) {
        categoryIcon->SetSprite(std::move(picture));
        categoryIcon->SetNativeSize();
    }
    Show();
    // The bar only moves forward. When the end is not above the start, for example from 0.8 to 0,
    // no animation starts and the fill stays as it was.
    if (startProgress < endProgress) PlayProgressAnimation(startProgress, endProgress, kBarSeconds);
    engine::tween::Fade(group, 1, kFadeSeconds);
}

void ZBLCategoryRankDisplay::Show() { gameObject().SetActive(true); }
void ZBLCategoryRankDisplay::Hide() { gameObject().SetActive(false); }

void ZBLCategoryRankDisplay::PlayProgressAnimation(float from, float to, float duration) {
    StartRoutine(ProgressRoutine(from, to, duration));
}

engine::Routine ZBLCategoryRankDisplay::ProgressRoutine(float from, float to, float duration) {
    if (!progressBar) co_return;
    progressBar->SetFillAmount(from);
    // The starting fill is drawn for a frame before the tween moves it; the bar may be gone by
    // then, hence the second check.
    co_await engine::NextFrame{};
    if (progressBar) engine::tween::FillAmount(*progressBar, to, duration);
}

// The component goes on the object passed in, with the icon and bar as its children. That same
// object is what Show and Hide switch.
ZBLCategoryRankDisplay& ZBLCategoryRankDisplay::Build(engine::GameObject& rankGo) {
    auto& display = rankGo.AddComponent<ZBLCategoryRankDisplay>();
    engine::GameObject& back = At(rankGo, "Back", {0.5f, 0.5f}, {0, 0}, {300, 130});
    WidgetStyle::PillImage(back, Hex(0x2A1F5C, 0.85f), 130).SetRaycastTarget(false);
    engine::GameObject& iconGo = At(rankGo, "CategoryIcon", {0, 0.5f}, {65, 0}, {96, 96});
    auto& icon = iconGo.AddComponent<engine::Image>();
    icon.SetPreserveAspect(true);
    icon.SetRaycastTarget(false);
    display.categoryIcon = &icon;
    engine::GameObject& track = At(rankGo, "Track", {1, 0.5f}, {-95, 0}, {160, 34});
    WidgetStyle::PillImage(track, Hex(0x4B3F8A), 34).SetRaycastTarget(false);
    engine::GameObject& fillGo = At(track, "Fill", {0.5f, 0.5f}, {0, 0}, {160, 34});
    auto& fill = fillGo.AddComponent<engine::Image>();
    fill.SetSprite("shape/pill");
    fill.SetColor(Hex(0x3FD27A));
    // As a horizontal filled image the bar shows a share of its full width without being resized:
    // 0.25 of 160 units shows 40.
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    fill.SetRaycastTarget(false);
    display.progressBar = &fill;
    // Hidden until DisplayCategoryRank activates it.
    rankGo.SetActive(false);
    return display;
}
