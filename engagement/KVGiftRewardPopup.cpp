/*
 * Shows a closed gift box and, after a tap, the rewards in it. Both Setup forms run SetupUI, which
 * readies the box and its label, and then SetupRewards, which prepares the balance views and adds
 * a handler to OnGiftBoxOpened. The tap raises that event; the handler grants the gift if the
 * caller has not, and hands the views to the reveal widget. When the reveal is done it calls
 * Close, which raises OnGiftBoxCollected. The flag postCollectLogic tells the two cases apart:
 * true means the rewards are already in the player's balance.
 */
#include "engagement/KVGiftRewardPopup.h"

#include <string>

#include "core/app/App.h"
#include "core/app/Kavelin.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "core/util/WidgetStyle.h"
#include "engagement/GLFGiftRewardManager.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "ui/currency/CurrencySounds.h"
#include "ui/currency/CurrencyTemplates.h"
#include "ui/currency/GiftRewardUI.h"

namespace {

// Gives the player's present holding as a Decimal, so the views can add and subtract amounts of
// different currencies alike. No player, or a type without a case here, gives zero.
engine::Decimal BalanceOf(GiftRewardType type) {
    Player* player = App::Player();
    if (!player) return engine::Decimal();
    switch (type) {
        case GiftRewardType::COINS: return player->credits;
        case GiftRewardType::GEMS: return engine::Decimal(player->gems);
        case GiftRewardType::GOLDEN_CURRENCY: return engine::Decimal(player->stars());
        default: return engine::Decimal();
    }
}

}  // namespace

void KVGiftRewardPopup::Setup(GiftRewardSource rewardSource) {
    // The rewards are drawn once, before the tap, because the label needs their number. The same
    // list is shown and later granted, so what is revealed is what is paid.
    const std::vector<GiftReward> rewards = GLFGiftRewardManager::Instance()->GetRewards(rewardSource);
    SetupUI(static_cast<int>(rewards.size()));
    SetupRewards(rewards, rewardSource, false);
}

void KVGiftRewardPopup::Setup(const std::vector<GiftReward>& rewards, GiftRewardSource rewardSource,
                              std::function<void()> /*tourneyTierChangeAni*/) {
    SetupUI(static_cast<int>(rewards.size()));
    SetupRewards(rewards, rewardSource, true);
}

void KVGiftRewardPopup::SetupUI(int rewardCount) {
    if (tapToOpen) {
        tapToOpen->SetText(
            engine::Format(Localization::Localize("tap_to_open_num_upper", "TAP TO OPEN ({0})"), rewardCount));
        tapToOpen->gameObject().SetActive(true);
        // The holder is switched on as well, because OnClick_GiftBox hides the holder and not just
        // the label.
        if (engine::GameObject* holder = tapToOpen->gameObject().parent()) holder->SetActive(true);
    }
    if (rewardsGroup) rewardsGroup->SetActive(false);
    if (!closedGiftBox) return;
    closedGiftBox->gameObject().SetActive(true);
    closedGiftBox->SetInteractable(true);
    // The earlier listener is removed first, so a repeated setup leaves one on the box. Zero
    // stands for none added yet.
    if (boxListener_ != 0) closedGiftBox->onClick().RemoveListener(boxListener_);
    engine::Ref<KVGiftRewardPopup> self(this);
    boxListener_ = closedGiftBox->onClick().AddListener([self] {
        if (self) self->OnClick_GiftBox();
    });
}

void KVGiftRewardPopup::SetupRewards(const std::vector<GiftReward>& rewards, GiftRewardSource rewardSource,
                                     bool postCollectLogic) {
    views_.clear();
    for (const GiftReward& reward : rewards) {
        // A zero amount has nothing to count up, so it gets no view.
        if (reward.Amount.IsZero()) continue;
        GiftRewardUIParams view;
        view.Reward = reward;
        const engine::Decimal balance = BalanceOf(reward.Type);
        switch (reward.Type) {
            case GiftRewardType::COINS:
            case GiftRewardType::GEMS:
                // The player's balance is read now, before the tap. With 100 coins held and a gift
                // of 50, a gift still to be granted runs from 100 to 150; one already granted is
                // part of the 100, so it runs from 50 to 100.
                view.StartBalance = postCollectLogic ? balance - reward.Amount : balance;
                view.EndBalance = postCollectLogic ? balance : balance + reward.Amount;
                break;
            case GiftRewardType::GOLDEN_CURRENCY:
                if (postCollectLogic) {
                    engine::Log::Error(
                        "ERROR: Using new KVGiftRewardPopup.Setup() method, but we're unsure how to treat "
                        "pet,dice,golden in this case.");
                } else {
                    view.StartBalance = balance;
                    view.EndBalance = balance + reward.Amount;
                }
                break;
            // Other types keep the view's default balances; the reward itself is still shown.
            default: break;
        }
        views_.push_back(std::move(view));
    }
    engine::Ref<KVGiftRewardPopup> self(this);
    // The list is captured by value, since the tap comes long after the caller's vector may be
    // gone.
    OnGiftBoxOpened.Add([self, rewards, rewardSource, postCollectLogic] {
        if (!self) return;
        // The grant comes before the reveal, so the player has the gift even if the reveal is cut
        // short or there is no reveal widget.
        if (!postCollectLogic) GLFGiftRewardManager::Instance()->CollectRewards(rewards, rewardSource);
        // Tested again because granting runs other code, during which the popup may go away.
        if (!self || !self->giftRewardUi) return;
        self->giftRewardUi->Setup(self->views_, [self] {
            if (self) self->Close();
        });
    });
}

void KVGiftRewardPopup::OnClick_GiftBox() {
    // The first tap turns the box off below, so further taps end here and the event is not raised
    // twice.
    if (!closedGiftBox || !closedGiftBox->interactable()) return;
    closedGiftBox->SetInteractable(false);
    closedGiftBox->gameObject().SetActive(false);
    // The reveal carries its own count from here on.
    if (tapToOpen) {
        // The holder takes its pill background away with the text; without a holder just the label
        // is hidden.
        engine::GameObject* holder = tapToOpen->gameObject().parent();
        (holder ? *holder : tapToOpen->gameObject()).SetActive(false);
    }
    // Shown before the event is raised, so the reveal widget inside is active when its Setup runs.
    if (rewardsGroup) rewardsGroup->SetActive(true);
    CurrencySounds::PlayGameSpecific(kOpenGiftSound);
    OnGiftBoxOpened.Invoke();
}

void KVGiftRewardPopup::Close() {
    // A second call, say from the reveal after the popup was closed already, returns here, so the
    // listeners of OnGiftBoxCollected hear of one close.
    if (closing_) return;
    closing_ = true;
    MXRWindow::CloseWindow();
    OnGiftBoxCollected.Invoke();
}

// ---- the template ----

void KVGiftRewardPopup::BuildTemplate(engine::GameObject& root) {
    auto& popup = root.AddComponent<KVGiftRewardPopup>();
    // The reveal, from the running title's stat-view templates when it has its own.
    const std::string title(Kavelin::NameOf(App::Game()));
    std::string path = CurrencyTemplates::PathFor(title, CurrencyTemplates::kGiftRewardUI);
    // A title without a reveal template of its own gets the one registered for the empty title.
    if (!engine::Templates::Exists(path)) path = CurrencyTemplates::PathFor("", CurrencyTemplates::kGiftRewardUI);
    BuildLayout(root, popup, path);
}

// The reveal template is a parameter, so a derived popup can use the same layout with another
// reveal.
void KVGiftRewardPopup::BuildLayout(engine::GameObject& root, KVGiftRewardPopup& popup,
                                    const std::string& revealTemplate) {
    using WidgetStyle::Hex;
    WidgetStyle::Stretch(root);
    // The backdrop takes the touches that miss the box, so they do not reach what lies behind the
    // popup.
    WidgetStyle::ShapeImage(root, "shape/white", Hex(0x0A0620, 0.72f)).SetRaycastTarget(true);

    // The closed box, large in the middle of the screen.
    engine::GameObject& box = WidgetStyle::At(root, "ClosedGiftBox", {0.5f, 0.5f}, {0, 80}, {640, 640});
    engine::Image& face = WidgetStyle::ShapeImage(box, kClosedBoxSprite, engine::Color::white());
    face.SetRaycastTarget(true);
    popup.closedGiftBox = &WidgetStyle::TintButton(box, face);

    engine::GameObject& tap = WidgetStyle::At(root, "TapToOpen", {0.5f, 0.5f}, {0, -370}, {640, 120});
    WidgetStyle::PillImage(tap, Hex(0xFF9A2E), 120).SetRaycastTarget(false);
    popup.tapToOpen = &WidgetStyle::Label(tap, "Text", "TAP TO OPEN", 56);

    engine::GameObject& group = WidgetStyle::At(root, "RewardsGroup", {0.5f, 0.5f}, {0, 0}, {900, 520});
    popup.rewardsGroup = &group;
    if (engine::GameObject* reveal = engine::Templates::Instantiate(revealTemplate, &group.transform())) {
        reveal->SetName("GiftRewardUI");
        popup.giftRewardUi = reveal->GetComponent<GiftRewardUI>();
    } else {
        engine::Log::Error("KVGiftRewardPopup: no gift reward template at " + revealTemplate);
    }
    // Hidden until OnClick_GiftBox shows it.
    group.SetActive(false);
}

void KVGiftRewardPopup::Register() {
    engine::TypeRegistry::Register<KVGiftRewardPopup>("KVGiftRewardPopup");
    engine::Templates::Register(kTemplatePath, &KVGiftRewardPopup::BuildTemplate);
}
