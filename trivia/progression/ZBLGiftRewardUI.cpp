/*
 * Builds the hidden items of a gift and the action that brings each one to life.
 * CreateRewardReveals turns parameters into pairs of object and action and queues them in
 * rewardsToReveal, from which the reveal takes them one by one; the popup uses the same
 * AddExpertReward and FitColumns for its extra card. An info without rewardObject means that the
 * item could not be built, and callers have to leave it out. The Build functions at the end make
 * the objects that these methods expect.
 */
#include "trivia/progression/ZBLGiftRewardUI.h"

#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "trivia/progression/ZBLExpertDisplay.h"
#include "trivia/progression/ZBLExpertsController.h"
#include "trivia/progression/ZBLGiftRewardManager.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"

namespace {

constexpr const char* kCoinBagSprite = "UI/Gifts/coin_bag";

// Hidden by alpha, so an item can be active and hold its grid cell without being seen.
void Transparent(engine::GameObject& item) { item.GetOrAddComponent<engine::CanvasGroup>().SetAlpha(0); }

}  // namespace

// Fills in the defaults before the base Awake runs, so that it already finds the tap area and the
// card template set.
void ZBLGiftRewardUI::Awake() {
    // The view's own button takes the taps unless the template names another.
    if (!tapArea) tapArea = GetComponent<engine::Button>();
    if (expertCardTemplate.empty()) expertCardTemplate = ZBLExpertDisplay::kTemplatePath;
    GiftRewardUI::Awake();
}

// Without a grid the items go straight under the view, where nothing arranges them.
engine::Transform& ZBLGiftRewardUI::ItemParent() { return upperLayout ? upperLayout->transform() : transform(); }

void ZBLGiftRewardUI::CreateRewardReveals(const std::vector<GiftRewardUIParams>& rewardsParams) {
    // Without the controller, card items are passed over quietly here instead of each logging an
    // error in AddExpertReward.
    const bool experts = ZBLExpertsController::Instance() != nullptr;
    for (const GiftRewardUIParams& params : rewardsParams) {
        GiftRewardRevealInfo info;
        if (params.Reward.Type == GiftRewardType::COINS) info = AddCoinReward(params);
        else if (params.Reward.Type == GiftRewardType::COLLECTABLE_CARD && experts) info = AddExpertReward(params);
        else continue;
        // An item that failed to build must not enter the queue, where the reveal would meet a
        // null object.
        if (!info.rewardObject) continue;
        rewardsToReveal.push_back(std::move(info));
    }
    // Counts what was really built, not what was asked for: four items of which one failed make
    // three, so the grid keeps three columns and not two.
    FitColumns(static_cast<int>(revealedRewardObjects.size() + rewardsToReveal.size()));
}

void ZBLGiftRewardUI::FitColumns(int items) {
    // Four items sit two by two; otherwise rows of up to three.
    if (upperLayout) upperLayout->SetConstraintCount(items == 4 ? 2 : 3);
}

GiftRewardRevealInfo ZBLGiftRewardUI::AddCoinReward(const GiftRewardUIParams& params) {
    GiftRewardRevealInfo info;
    engine::GameObject* bag = engine::Templates::Instantiate(coinBagTemplate, &ItemParent());
    if (!bag) {
        engine::Log::Error("ZBLGiftRewardUI: no coin bag template at " + coinBagTemplate);
        return info;
    }
    if (engine::Text* amount = bag->GetComponentInChildren<engine::Text>()) amount->SetText(params.Reward.Amount.ToString());
    // Made transparent before it is switched on, so the bag does not flash up ahead of its reveal.
    Transparent(*bag);
    bag->SetActive(true);
    info.rewardObject = bag;
    info.rewardAction = CoinRevealAction(params);
    return info;
}

// Builds a card that stays inactive until its action runs. Unlike the coin bag, it needs the
// action to switch it on, because the progress animation starts at that moment.
GiftRewardRevealInfo ZBLGiftRewardUI::AddExpertReward(const GiftRewardUIParams& params) {
    GiftRewardRevealInfo info;
    ZBLExpertsController* experts = ZBLExpertsController::Instance();
    const ZBLExpert* expert = ZBLGiftRewardManager::ExpertOf(params.Reward);
    // ExpertOf gives null for an item not built by CardItem, such as a plain GiftReward with the
    // card type.
    if (!experts || !expert) {
        engine::Log::Error("ZBLGiftRewardUI: a card item without its expert");
        return info;
    }
    engine::GameObject* card = engine::Templates::Instantiate(expertCardTemplate, &ItemParent());
    ZBLExpertDisplay* display = card ? card->GetComponent<ZBLExpertDisplay>() : nullptr;
    if (!display) {
        engine::Log::Error("ZBLGiftRewardUI: no expert card template at " + expertCardTemplate);
        // An object without the display component is removed again, or it would stay in the grid
        // as a stray item.
        if (card) engine::Destroy(card);
        return info;
    }
    // The action keeps a copy of the name, not the expert pointer, and looks the expert up again
    // when it runs, which may be much later.
    const std::string name = expert->expertName;
    display->Init(*expert, experts->GetProgressData(name), false, true, true);
    Transparent(*card);
    card->SetActive(false);
    info.rewardObject = card;
    engine::Ref<ZBLGiftRewardUI> self(this);
    engine::Ref<ZBLExpertDisplay> view(display);
    info.rewardAction = [self, view, name] {
        // The view or the card may have been destroyed between building and reveal.
        if (!self || !view) return;
        ZBLExpertsController* owner = ZBLExpertsController::Instance();
        const ZBLExpert* drawn = owner ? owner->getExpertBaseData(name) : nullptr;
        // Leaves before the flag is set. Set without an animation to follow, waitingForCollectAnim
        // would have nothing here to clear it.
        if (!drawn) return;
        // Set before the animation starts, so a callback that comes at once still leaves it false.
        self->waitingForCollectAnim = true;
        // The card has been inactive since it was built and must be on before its progress is
        // animated.
        view->gameObject().SetActive(true);
        view->AnimateCardProgress(*drawn, owner->GetProgressData(name), [self] {
            if (self) self->waitingForCollectAnim = false;
        });
    };
    return info;
}

// ---- the templates ----

namespace {

using WidgetStyle::Hex;

// Reveal items sit in cells of the expert card's size, three to a row.
constexpr engine::Vector2 kCell{300, 420};
constexpr float kGap = 20;
constexpr float kGridScale = 0.85f;

}  // namespace

void ZBLGiftRewardUI::BuildCoinBag(engine::GameObject& root) {
    // The bag is as large as an expert card, so both kinds fit the same grid cell.
    WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kCell);
    engine::GameObject& picture = WidgetStyle::At(root, "Bag", {0.5f, 1}, {0, -150}, {270, 270});
    WidgetStyle::ShapeImage(picture, kCoinBagSprite, engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& plate = WidgetStyle::At(root, "AmountPlate", {0.5f, 0}, {0, 70}, {240, 84});
    WidgetStyle::PillImage(plate, Hex(0x0B1A3D, 0.8f), 84).SetRaycastTarget(false);
    WidgetStyle::Label(plate, "Amount", "0", 52, Hex(0xFFE07A));
}

void ZBLGiftRewardUI::BuildTemplate(engine::GameObject& root) {
    WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 1100});
    // The whole widget is the tap area (its own button).
    engine::Image& hit = WidgetStyle::ShapeImage(root, "shape/white", engine::Color(1, 1, 1, 0));
    // The hit image has alpha 0 but must exist, since the button takes its taps through it. With
    // no transition the button does not try to tint it.
    WidgetStyle::TintButton(root, hit).SetTransition(engine::Selectable::Transition::None);

    // The coin view the bag's coins fly into, at the top.
    engine::GameObject& coinObject = WidgetStyle::At(root, "CoinAnim", {0.5f, 1}, {0, -60}, {300, 96});
    auto& coinAnim = coinObject.AddComponent<GridCoinCollectAnimationInstantiator>();
    coinAnim.anchorOverride = Anchor::none;

    // The reveal scales the grid itself (larger while few items show); the
    // holder keeps two rows of three cards clear of the screen's edges.
    engine::GameObject& holder = WidgetStyle::At(root, "UpperScale", {0.5f, 0.5f}, {0, 10}, {10, 10});
    holder.transform().SetLocalScale({kGridScale, kGridScale, 1});
    // Three columns make 3 * 300 + 2 * 20 = 940 across and two rows 2 * 420 + 20 = 860 down. The
    // holder's scale of 0.85 turns that into 799 by 731, within the widget's 1000 by 1100.
    engine::GameObject& upper = WidgetStyle::At(holder, "UpperLayout", {0.5f, 0.5f}, {0, 0},
                                                {3 * kCell.x + 2 * kGap, 2 * kCell.y + kGap});
    auto& grid = upper.AddComponent<engine::GridLayoutGroup>();
    grid.SetCellSize(kCell);
    grid.SetSpacing({kGap, kGap});
    grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    // Only the starting value; FitColumns sets the count again for each gift.
    grid.SetConstraintCount(3);
    grid.SetChildAlignment(engine::TextAnchor::MiddleCenter);

    engine::GameObject& left = WidgetStyle::At(root, "TapToOpenHolder", {0.5f, 0}, {0, 50}, {560, 90});
    WidgetStyle::PillImage(left, Hex(0xFF9A2E), 90).SetRaycastTarget(false);
    engine::Text& tapText = WidgetStyle::Label(left, "TapToOpen", "", 46);

    // Added last, when the parts it refers to exist. tapArea is not set, so Awake takes the button
    // on the root.
    auto& ui = root.AddComponent<ZBLGiftRewardUI>();
    ui.tapToOpen = &tapText;
    ui.upperLayout = &grid;
    ui.coinAnim = &coinAnim;
    // Six is what the grid was measured for: two rows of three.
    ui.maxRevealedRewards = 6;
}
