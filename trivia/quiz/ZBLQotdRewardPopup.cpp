/*
 * Builds the prize popup of the question of the day and drives it from payment to exit. Init fills
 * it for one reward and arms the collect button. A tap there pays through
 * ZBLQuestionOfTheDayManager, then runs the coin or gem counter, whose completion callback leads
 * to OnCollectAnimationDone. From there isBonus, set by Init, picks either the bonus offer or the
 * end of the event. BuildTemplate must have wired the widgets before Init, which skips the ones
 * that are null.
 */
#include "trivia/quiz/ZBLQotdRewardPopup.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuestionOfTheDayManager.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"

using WidgetStyle::Hex;

namespace {

const engine::Color kInk = Hex(0x2A1F5C);

// Makes a child whose two anchors are one point and whose pivot is its centre, so "at" is the
// offset of the centre from that point. For example, "Prize" at -110 with a height of 190 reaches
// from 15 to 205 units below the top of its group.
engine::GameObject& Box(engine::GameObject& parent, const char* name, engine::Vector2 anchor, engine::Vector2 at,
                        engine::Vector2 size) {
    auto* go = engine::GameObject::Create<engine::RectTransform>(name, &parent);
    WidgetStyle::Place(*go, anchor, anchor, {0.5f, 0.5f}, at, size);
    return *go;
}

// Points a button at one action, whatever it did before.
template <class F>
void OnTap(const engine::Ref<engine::Button>& button, F action) {
    if (!button) return;
    // Clearing first keeps one listener per button. If Init ran twice without it, a single tap on
    // COLLECT would pay the prize twice.
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(std::move(action));
}

}  // namespace

// The bonus flag is kept because it is needed only later, when the collect animation ends and the
// next step is chosen.
void ZBLQotdRewardPopup::Init(const ZBLReward& rewardToGive, bool bonus) {
    reward = rewardToGive;
    isBonus = bonus;
    if (description)
        description->SetText(Localization::Localize("qotd_win_ln1", "Great job!") + "\n" +
                             Localization::Localize("qotd_win_ln2", "Here's your prize!"));
    if (rewardValue) rewardValue->SetText(std::to_string(reward.rewardAmount));
    // Any reward type other than GEM is shown as coins, the same split that the counters and
    // OnClick_Collect use.
    if (rewardImg) rewardImg->SetSprite(reward.rewardType == ZBLReward::RewardType::GEM ? gemSp : coinSp);
    if (rewardGroup) rewardGroup->SetActive(true);
    if (bonusQuestionGroup) bonusQuestionGroup->SetActive(false);
    // Only the counter of the prize's currency shows; both stand in one place.
    const bool gems = reward.rewardType == ZBLReward::RewardType::GEM;
    if (coinAnim) coinAnim->gameObject().SetActive(!gems);
    if (gemAnim) gemAnim->gameObject().SetActive(gems);
    // The listener tests this reference before using it, since a callback can run after the popup
    // is gone.
    engine::Ref<ZBLQotdRewardPopup> self(this);
    // The listener carries its own copy, so the amount paid is the one this Init call put on
    // screen.
    const ZBLReward collected = reward;
    OnTap(collectButton, [self, collected] {
        if (self) self->OnClick_Collect(collected);
    });
}

void ZBLQotdRewardPopup::OnClick_Collect(const ZBLReward& collected) {
    // The button goes dead before anything is paid, so further taps while the counter runs cannot
    // collect again.
    if (collectButton) collectButton->SetInteractable(false);
    // Payment comes before the animation and doesn't depend on it. Closing the popup or losing a
    // counter midway costs the player nothing.
    if (ZBLQuestionOfTheDayManager* manager = ZBLQuestionOfTheDayManager::Instance())
        manager->CollectReward(collected);
    Player* player = App::Player();
    engine::Ref<ZBLQotdRewardPopup> self(this);
    // Every path below ends in this step, with or without an animation.
    auto done = [self] {
        if (self) self->OnCollectAnimationDone();
    };
    if (collected.rewardType == ZBLReward::RewardType::GEM) {
        // With nothing to animate, move on at once. The popup would otherwise stay on screen with
        // its only button disabled.
        if (!gemAnim || !player) return done();
        gemAnim->gameObject().SetActive(true);
        // Set before Play, so that the callback is in place however soon the animation ends.
        gemAnim->OnCompleteCallback = done;
        // The payment has already run, so the old balance is worked out backwards. With 120 gems
        // now and a prize of 20, the counter runs from 100 to 120.
        gemAnim->Play(player->gems - collected.rewardAmount, engine::Decimal(player->gems));
        return;
    }
    if (!coinAnim || !player) return done();
    coinAnim->gameObject().SetActive(true);
    coinAnim->OnCompleteCallback = done;
    // The same backward step as for gems, done in Decimal because credits are held in that type.
    coinAnim->Play(player->credits - engine::Decimal(collected.rewardAmount), player->credits);
}

void ZBLQotdRewardPopup::OnCollectAnimationDone() {
    if (isBonus)
        OnQOTDFinished();
    else
        SwitchToBonusQuestionState();
}

// Reuses the card for the offer. The two groups fill the same area, so one is hidden as the other
// is shown, and the button gets its action before it becomes visible.
void ZBLQotdRewardPopup::SwitchToBonusQuestionState() {
    engine::Ref<ZBLQotdRewardPopup> self(this);
    OnTap(bonusQuestionButton, [self] {
        if (self) self->OnClick_BonusQuestion();
    });
    if (description)
        description->SetText(Localization::Localize("qotd_bonus", "Answer a Bonus Question for another reward!"));
    if (rewardGroup) rewardGroup->SetActive(false);
    if (bonusQuestionGroup) bonusQuestionGroup->SetActive(true);
}

void ZBLQotdRewardPopup::OnClick_BonusQuestion() {
    // The controller is asked for the next question first. Without a controller the popup just
    // closes.
    if (ZBLMainController* controller = ZBLMainController::Instance()) controller->StartNextQOTDQuestion();
    Close();
}

// Complete clears the playing state and loads the lobby. The window closes even when there is no
// manager.
void ZBLQotdRewardPopup::OnQOTDFinished() {
    if (ZBLQuestionOfTheDayManager* manager = ZBLQuestionOfTheDayManager::Instance()) manager->Complete();
    Close();
}

void ZBLQotdRewardPopup::Close() { CloseWindow(); }

void ZBLQotdRewardPopup::BuildTemplate(engine::GameObject& root) {
    const engine::Vector2 top{0.5f, 1};
    engine::GameObject& panel =
        WidgetStyle::PopupCard(root, {860, 1000}, {0, -40}, "QUESTION OF THE DAY", Hex(0x5B46C8), 760, 54);
    // The component is added before the widgets so that the code below can store references in it
    // and read its default sprite names.
    auto& popup = root.AddComponent<ZBLQotdRewardPopup>();

    engine::GameObject& line = Box(panel, "Description", top, {0, -290}, {760, 170});
    popup.description = &WidgetStyle::Label(line, "DescriptionText", "", 56, kInk);
    popup.description->SetResizeTextMinSize(30);

    // The prize on a soft pill, COLLECT under it.
    engine::GameObject& group = Box(panel, "RewardGroup", top, {0, -700}, {760, 520});
    engine::GameObject& prize = Box(group, "Prize", top, {0, -110}, {460, 190});
    // The pill, the picture and the gem below are decoration, so none of them takes part in hit
    // tests for taps.
    WidgetStyle::PillImage(prize, Hex(0xE6DEFF), 190).SetRaycastTarget(false);
    engine::GameObject& picture = Box(prize, "RewardImg", {0, 0.5f}, {120, 0}, {140, 140});
    // The coin is only a starting picture, as "0" is a starting amount. Init replaces both.
    popup.rewardImg = &WidgetStyle::ShapeImage(picture, popup.coinSp, engine::Color::white());
    popup.rewardImg->SetRaycastTarget(false);
    popup.rewardImg->SetPreserveAspect(true);
    engine::GameObject& amount = Box(prize, "RewardValue", {0, 0.5f}, {310, 0}, {220, 150});
    popup.rewardValue = &WidgetStyle::Label(amount, "RewardValueText", "0", 100, kInk);
    popup.collectButton =
        &WidgetStyle::PopupButton(group, "CollectButton", "CollectText", "COLLECT", 100, {480, 150}, 64);
    popup.rewardGroup = &group;

    // The bonus offer: a gem hint and the button to the next question.
    engine::GameObject& bonus = Box(panel, "BonusQuestionGroup", top, {0, -700}, {760, 520});
    engine::GameObject& gem = Box(bonus, "BonusGem", top, {0, -110}, {170, 170});
    WidgetStyle::ShapeImage(gem, "shape/gem", engine::Color::white()).SetRaycastTarget(false);
    engine::Button& bonusButton =
        WidgetStyle::PopupButton(bonus, "BonusQuestionButton", "BonusQuestionText", "BONUS QUESTION", 100, {660, 150}, 52);
    // The offer starts hidden because it covers the same area as the reward group.
    bonus.SetActive(false);
    popup.bonusQuestionButton = &bonusButton;
    popup.bonusQuestionGroup = &bonus;

    // The counters the prize flies into, above the card.
    engine::GameObject& coins = Box(root, "CoinAnim", top, {0, -150}, {320, 100});
    auto& coinAnim = coins.AddComponent<GridCoinCollectAnimationInstantiator>();
    coinAnim.anchorOverride = Anchor::none;
    // Both counters are tied to the prize picture, so it has to exist before they are wired. It
    // also has to stay visible during the flight, which is why the reward group is hidden only
    // after the completion callback.
    coinAnim.animParentXfm = &picture.transform();
    popup.coinAnim = &coinAnim;
    engine::GameObject& gems = Box(root, "GemAnim", top, {0, -150}, {320, 100});
    auto& gemAnim = gems.AddComponent<GemsCollectAnimationInstantiator>();
    gemAnim.anchorOverride = Anchor::none;
    gemAnim.particlesStartPos = &picture.transform();
    // The gem counter lies exactly over the coin counter, so just one may be active. Init then
    // chooses by currency.
    gems.SetActive(false);
    popup.gemAnim = &gemAnim;
}

void ZBLQotdRewardPopup::Register() {
    engine::TypeRegistry::Register<ZBLQotdRewardPopup>("ZBLQotdRewardPopup");
    // Ties the path to the builder, so this has to run before the popup is requested by
    // kTemplatePath.
    engine::Templates::Register(kTemplatePath, &ZBLQotdRewardPopup::BuildTemplate);
}
