/*
 * Shows the seven reward tiles and, on a tap on the collect button, plays the reward's animation,
 * has the manager grant it and closes. BuildTemplate lays out the card and sets the widget
 * references, Awake wires the button and the animations' completion, and OnEnable fills the tiles
 * and picks today's. The animation starts before the grant because it reads the balances and the
 * day's index, which the grant changes. The window closes when the animation reports completion,
 * after a short delay for rewards without one, or at once if no reward can be shown.
 */
#include "engagement/NewUserRewardsPopup.h"

#include <string>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "engagement/EngagementWidgets.h"
#include "engagement/NewUserRewardsRewardUI.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "store/currency/GoldenCurrencyCollectAnimationInstantiator.h"
#include "ui/audio/KVSFXController.h"
#include "ui/currency/CoinCurrencyCollectAnimationInstantiator.h"

void NewUserRewardsPopup::Register() {
    engine::TypeRegistry::Register<NewUserRewardsPopup>("NewUserRewardsPopup");
    engine::TypeRegistry::Register<NewUserRewardsRewardUI>("NewUserRewardsRewardUI");
    engine::Templates::Register(kTemplatePath, &NewUserRewardsPopup::BuildTemplate);
}

void NewUserRewardsPopup::Awake() {
    MXRWindow::Awake();
    // The callbacks hold a Ref and test it before use, as an animation may finish after the window
    // is gone.
    engine::Ref<NewUserRewardsPopup> self(this);
    auto close = [self] {
        if (self) self->Close();
    };
    if (coinAnim) coinAnim->OnCompleteCallback = close;
    if (gemAnim) gemAnim->OnCompleteCallback = close;
    if (goldenAnim) goldenAnim->OnCompleteCallback = close;
    if (collectButton)
        collectButton->onClick().AddListener([self] {
            if (self) self->OnClick_CollectButton();
        });
}

void NewUserRewardsPopup::OnEnable() {
    MXRWindow::OnEnable();
    if (descText)
        descText->SetText(
            Localization::Localize("new_user_rewards_popup", "Come back each day to claim\nyour next bonus!"));
    // A collect tap switches the button off, so each opening has to switch it on again.
    if (collectButton) collectButton->SetInteractable(true);
    NewUserRewardsManager* manager = NewUserRewardsManager::Instance();
    const int today = manager ? manager->GetTodaysRewardIndex() : 0;
    // Cleared first, so an index past the last tile, or a missing tile, leaves it null and not
    // pointing at the tile of an earlier opening.
    todaysReward = nullptr;
    for (size_t i = 0; i < rewardUIs.size(); ++i) {
        if (!rewardUIs[i]) continue;
        rewardUIs[i]->Setup(NewUserRewardsManager::NewUserRewardsList[i]);
        if (static_cast<int>(i) == today) todaysReward = rewardUIs[i];
    }
}

void NewUserRewardsPopup::OnClick_CollectButton() {
    NewUserRewardsManager* manager = NewUserRewardsManager::Instance();
    if (!manager) return;
    // Switched off before anything else, so a second tap during the animation cannot collect
    // again.
    if (collectButton) collectButton->SetInteractable(false);
    if (todaysReward) todaysReward->ShowCollected();
    // Must precede CollectNewUserReward, which moves the index on: on the first day the animation
    // would otherwise show the 120 gems of index 1 and not the 200 coins of index 0.
    DoCollectAnimations();
    manager->CollectNewUserReward();
}

// The flights take their values before the grant, which the manager makes next.
void NewUserRewardsPopup::DoCollectAnimations() {
    NewUserRewardsManager* manager = NewUserRewardsManager::Instance();
    ::Player* player = App::Player();
    const int index = manager ? manager->GetTodaysRewardIndex() : -1;
    // Leaves before the table is indexed, as GetTodaysRewardIndex can return 7 or more once the
    // calendar is over.
    if (!player || index < 0 || index >= NewUserRewardsManager::kDays) {
        Close();
        return;
    }
    const NewUserReward& reward = NewUserRewardsManager::NewUserRewardsList[static_cast<size_t>(index)];
    engine::GameObject* origin = todaysReward ? &todaysReward->gameObject() : nullptr;
    // Counts from the balance before the grant to that plus the reward: 1000 credits and a reward
    // of 200 run from 1000 to 1200. The view is switched on first because BuildTemplate leaves it
    // inactive.
    auto play = [&](CurrencyCollectAnimationInstantiator* anim, int from) {
        anim->gameObject().SetActive(true);
        anim->Play(from, engine::Decimal(from) + engine::Decimal(reward.amount), 0, -1, nullptr, origin);
    };
    if (reward.giftType == GiftRewardType::COINS && coinAnim) {
        play(coinAnim.get(), player->credits.ToInt());
    } else if (reward.giftType == GiftRewardType::GOLDEN_CURRENCY && goldenAnim) {
        play(goldenAnim.get(), player->stars());
    } else if (reward.giftType == GiftRewardType::GEMS && gemAnim) {
        play(gemAnim.get(), player->gems);
    } else {
        // Expert cards and the portrait have no counting view and land here, as does a currency
        // whose view is missing. No completion callback will close the window in these cases, so
        // the delayed call does it.
        if (KVSFXController* sfx = KVSFXController::Instance())
            sfx->PlaySFX(KVSFXController::SFXType::SmallPop,
                         todaysReward ? &todaysReward->gameObject().transform() : nullptr, true);
        engine::Ref<NewUserRewardsPopup> self(this);
        plainClose_ = engine::Tweens::DelayedCall(
            kPlainCloseSeconds,
            [self] {
                if (self) self->Close();
            },
            true);
    }
}

void NewUserRewardsPopup::Close() { CloseWindow(); }

// ---- the template ----

namespace {

constexpr engine::Vector2 kTile{215, 330};

// Builds one day's tile from back to front, later children lying over earlier ones. The component
// comes back through `out`, the tile object as the return value.
engine::GameObject& Tile(engine::GameObject& parent, int day, engine::Vector2 position,
                         NewUserRewardsRewardUI*& out) {
    namespace W = EngagementWidgets;
    using WidgetStyle::Hex;
    engine::GameObject& tile = WidgetStyle::At(parent, "Day" + std::to_string(day + 1), {0.5f, 1}, position, kTile);
    auto& ui = tile.AddComponent<NewUserRewardsRewardUI>();

    // Today's frame, around the tile.
    engine::GameObject& frame = WidgetStyle::At(tile, "TodayFrame", {0.5f, 0.5f}, {0, 0}, {kTile.x + 16, kTile.y + 16});
    WidgetStyle::ShapeImage(frame, "shape/rounded_panel/32", Hex(0xFFC93C)).SetRaycastTarget(false);
    // Covers all of the frame but a rim 8 units wide, since the frame is 16 larger both ways.
    engine::GameObject& face = WidgetStyle::At(tile, "Face", {0.5f, 0.5f}, {0, 0}, kTile);
    WidgetStyle::ShapeImage(face, "shape/rounded_panel/24", Hex(0xEFE9FB)).SetRaycastTarget(false);
    engine::GameObject& band = WidgetStyle::At(tile, "TitleBand", {0.5f, 1}, {0, -34}, {kTile.x - 16, 52});
    WidgetStyle::PillImage(band, Hex(W::kBlue), 52).SetRaycastTarget(false);
    ui.titleText = &WidgetStyle::Label(band, "TitleText", "", 32);
    // Today's glow, behind the picture.
    engine::GameObject& glow = WidgetStyle::At(tile, "TodayGlow", {0.5f, 1}, {0, -150}, {170, 170});
    WidgetStyle::ShapeImage(glow, "shape/circle", Hex(0xFFE27A, 0.7f)).SetRaycastTarget(false);
    engine::GameObject& picture = WidgetStyle::At(tile, "RewardImage", {0.5f, 1}, {0, -150}, {140, 140});
    ui.rewardImage = &WidgetStyle::ShapeImage(picture, "UI/Gifts/gift_icon", engine::Color::white());
    ui.rewardImage->SetRaycastTarget(false);
    ui.rewardText = &W::Paragraph(tile, "RewardText", "", 272, {kTile.x - 12, 80}, 30, W::kInk, true);

    // Added after the picture and the texts so that it dims them, while the check and the cross,
    // added later still, stay bright.
    engine::GameObject& scrim = WidgetStyle::At(tile, "Scrim", {0.5f, 0.5f}, {0, 0}, kTile);
    WidgetStyle::ShapeImage(scrim, "shape/rounded_panel/24", Hex(0x1E1A33, 0.55f)).SetRaycastTarget(false);
    engine::GameObject& check = WidgetStyle::At(tile, "Check", {0.5f, 0.5f}, {0, 10}, {110, 110});
    WidgetStyle::ShapeImage(check, "shape/circle", Hex(W::kGreen)).SetRaycastTarget(false);
    engine::GameObject& tick = WidgetStyle::At(check, "Tick", {0.5f, 0.5f}, {0, 0}, {70, 70});
    WidgetStyle::ShapeImage(tick, "shape/check", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& ex = WidgetStyle::At(tile, "Cross", {0.5f, 0.5f}, {0, 10}, {110, 110});
    WidgetStyle::ShapeImage(ex, "shape/circle", Hex(W::kRed)).SetRaycastTarget(false);
    engine::GameObject& cross = WidgetStyle::At(ex, "CrossMark", {0.5f, 0.5f}, {0, 0}, {64, 64});
    WidgetStyle::ShapeImage(cross, "shape/cross", engine::Color::white()).SetRaycastTarget(false);

    ui.scrimObject = &scrim;
    ui.checkObject = &check;
    ui.exObject = &ex;
    ui.todayObjects = {&frame, &glow};
    scrim.SetActive(false);
    check.SetActive(false);
    ex.SetActive(false);
    out = &ui;
    return tile;
}

}  // namespace

void NewUserRewardsPopup::BuildTemplate(engine::GameObject& root) {
    namespace W = EngagementWidgets;
    using WidgetStyle::Hex;
    engine::GameObject& card = WidgetStyle::PopupCard(
        root, {1000, 1400}, {0, 0}, Localization::Localize("daily_rewards_upper", "DAILY REWARDS"), Hex(W::kBlue),
        660);
    auto& popup = root.AddComponent<NewUserRewardsPopup>();
    engine::GameObject& body = W::Group(card, "Body");
    popup.descText = &W::Paragraph(body, "DescText", "", 80, {880, 130}, 46, W::kInk, true);

    engine::GameObject& gifts = WidgetStyle::Child(body, "Gifts");
    auto& giftsRect = *gifts.GetComponent<engine::RectTransform>();
    // Stretched over the whole body without margins, so the tiles' positions count from the body's
    // top centre.
    giftsRect.SetAnchors({0, 0}, {1, 1});
    giftsRect.SetOffsetMin({0, 0});
    giftsRect.SetOffsetMax({0, 0});
    popup.giftsParent = &gifts;
    const float step = kTile.x + 20;
    for (int day = 0; day < NewUserRewardsManager::kDays; ++day) {
        // Days 0 to 3 fill the first row, days 4 to 6 the second.
        const bool firstRow = day < 4;
        const int column = firstRow ? day : day - 4;
        // Centres each row with a step of 235: four columns around 1.5 run from -352.5 to 352.5,
        // three around 1 stand at -235, 0 and 235.
        const float x = firstRow ? (column - 1.5f) * step : (column - 1.0f) * step;
        // The tile centres lie 355 and 715 below the top, which leaves a gap of 30 between the
        // rows.
        const float y = firstRow ? -(190 + kTile.y / 2) : -(190 + kTile.y + 30 + kTile.y / 2);
        NewUserRewardsRewardUI* ui = nullptr;
        Tile(gifts, day, {x, y}, ui);
        popup.rewardUIs[static_cast<size_t>(day)] = ui;
    }
    popup.collectButton = &W::Pill<engine::Button>(body, "CollectButton",
                                                   Localization::Localize("collect_upper", "COLLECT"), 1000,
                                                   {600, 150}, W::kGreen);

    // The views the rewards count into, at the top.
    auto view = [&root](const char* name) -> engine::GameObject& {
        // All three views share one spot on the root, outside the card. They do not collide,
        // because DoCollectAnimations starts at most one for a reward.
        return WidgetStyle::At(root, name, {0.5f, 1}, {0, -110}, {320, 100});
    };
    engine::GameObject& coinView = view("CoinAnim");
    auto& coins = coinView.AddComponent<CoinCurrencyCollectAnimationInstantiator>();
    coins.anchorOverride = Anchor::none;
    // Stays hidden until DoCollectAnimations picks it, as do the other two views.
    coinView.SetActive(false);
    popup.coinAnim = &coins;
    engine::GameObject& gemView = view("GemAnim");
    auto& gems = gemView.AddComponent<GemsCollectAnimationInstantiator>();
    gems.anchorOverride = Anchor::none;
    gemView.SetActive(false);
    popup.gemAnim = &gems;
    engine::GameObject& starView = view("GoldenAnim");
    auto& stars = starView.AddComponent<GoldenCurrencyCollectAnimationInstantiator>();
    stars.anchorOverride = Anchor::none;
    starView.SetActive(false);
    popup.goldenAnim = &stars;
}
