/*
 * Adds a gem offer, in a regular and a low-gems form, to the free-hint window. SetUp is the hub:
 * it hides every panel and then branches on curRewType, leaving coins mostly to the base class and
 * gems to SetUpGems, where isLowGems chooses the form. Closing the sorry panel and the end of the
 * gem animation both lead back to SetUp. The reward that SetUpGems works out is the one
 * OnCollectClicked later credits, so the text shown and the amount paid come from the same value.
 */
#include "services/KVRewardedVideoPopup.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "engine/object/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineGraphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "core/app/NotificationCenter.h"
#include "services/ApplovinMaxPlugin.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/UGUINetworkedButton.h"

namespace {

// An empty ref is passed over, so a template may leave out a panel.
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// Translations that wrote the default amount into the text get the real one.
std::string GemTemplate() {
    std::string text =
        Localization::Localize("free_gems_exclamation", "Watch a quick video to receive {0} FREE GEMS!");
    // Only the first "15" is replaced: "Get 15 FREE GEMS!" becomes "Get {0} FREE GEMS!". A text
    // that already has {0} and no "15" passes unchanged.
    if (const size_t at = text.find("15"); at != std::string::npos) text.replace(at, 2, "{0}");
    return text;
}

}  // namespace

void KVRewardedVideoPopup::InitAsLowGems(bool lowGems) {
    // SetUp branches on both of these fields, so they have to be set before it runs. Passing false
    // still switches the window to gems, in the regular form.
    isLowGems = lowGems;
    curRewType = CurrencyRewardType::Gems;
    SetUp();
}

void KVRewardedVideoPopup::WireWatchButton(const engine::Ref<UGUINetworkedButton>& button) {
    if (!button) return;
    engine::Ref<KVRewardedVideoPopup> self(this);
    // Assigned, not added, so repeated set-ups leave one handler on the button.
    button->OnConnectionClick = [self](bool connected) {
        if (self) self->OnFreeHintClick(connected);
    };
    button->SetInteractable(true);
}

void KVRewardedVideoPopup::SetUp() {
    // Everything is hidden first so that a panel left from the previous state cannot stay beside
    // the one chosen below.
    Show(group_start, false);
    Show(group_success, false);
    Show(group_sorry, false);
    Show(lowGemPopup, false);
    Show(regularPromptPopup, false);

    if (curRewType == CurrencyRewardType::Gems) {
        SetUpGems();
    } else {
        // The base set-up goes first so that the coin pictures and texts set below have the last
        // word.
        KVFreeHintPopup::SetUp();
        WireWatchButton(Button_FreeHint);
        Show(group_start, true);
        Show(regularPromptPopup, true);
        if (freeCurrencyImage && !freeCoinSprite.empty()) freeCurrencyImage->SetSprite(freeCoinSprite);
        if (collectCurrencyImage && !collectCoinIcon.empty()) collectCurrencyImage->SetSprite(collectCoinIcon);
        if (bannerText) bannerText->SetText(Localization::Localize("earn_free_coins_upper", "EARN FREE COINS"));
        if (freeCoinButtonText)
            freeCoinButtonText->SetText(Localization::Localize("get_free_coins_upper", "GET FREE COINS"));
    }
    if (coinsAnim) coinsAnim->gameObject().SetActive(false);
}

void KVRewardedVideoPopup::SetUpGems() {
    closeSorryOnWatchAnother_ = false;
    if (isLowGems) {
        WireWatchButton(lowGemWatchButton);
        Show(lowGemPopup, true);
        if (lowGemCloseButton) {
            // SetUp runs many times in a window's life and AddListener adds to what is there;
            // without the removal one press would call Close several times.
            lowGemCloseButton->onClick().RemoveAllListeners();
            engine::Ref<KVRewardedVideoPopup> self(this);
            lowGemCloseButton->onClick().AddListener([self] {
                if (self) self->Close(false);
            });
        }
        // Overwriting initTag has two effects further on: the doubled-reward branch, which asks
        // for rewarded_popup_auto, cannot match, and OnCollectClicked credits the gems under this
        // tag.
        initTag = AdEntryTag::ad_seen_low_gem_balance;
        currTag = AdEntryTag::ad_seen_low_gem_balance;
    } else {
        WireWatchButton(Button_FreeHint);
        Show(group_start, true);
        Show(regularPromptPopup, true);
    }
    Show(group_success, false);
    Show(group_sorry, false);
    if (message_thankYou) {
        engine::Color c = message_thankYou->color();
        c.a = 1;
        message_thankYou->SetColor(c);
    }
    reward = engine::Decimal(MetaGameBehavior::Current().RewardedVideoGemReward());
    if (strikeoutLine) strikeoutLine->SetEnabled(false);
    const std::string tmpl = GemTemplate();
    // The doubled offer needs the strikeout line, the automatic popup's tag and a collected daily
    // bonus together. With a base reward of 10, old keeps the text for 10, reward becomes 20, the
    // description shows both with the line placed for the old one, and collecting pays 20.
    if (strikeoutLine && initTag == AdEntryTag::rewarded_popup_auto && dailyCollected) {
        currTag = AdEntryTag::rewarded_popup_db;
        currFreeCoinEvent = "ad_seen_rewarded_video_db";
        const std::string old = FormatAmount(reward);
        reward = reward * 2;
        if (desc_text) desc_text->SetText(engine::Format(tmpl, engine::Format("{0} {1}", old, FormatAmount(reward))));
        SetStrikeOutLinePos(old);
        strikeoutLine->SetEnabled(true);
        // Used up by this set-up: the next one, even after closing the sorry panel, offers the
        // single amount again.
        dailyCollected = false;
    } else {
        // The low-gems form credits under its own tag's name.
        currTag = initTag;
        currFreeCoinEvent = initFreeCointEvent;
        if (desc_text) desc_text->SetText(engine::Format(tmpl, FormatAmount(reward)));
    }
    if (coin_amount) coin_amount->SetText(FormatAmount(reward));
    if (freeCurrencyImage && !freeGemSprite.empty()) freeCurrencyImage->SetSprite(freeGemSprite);
    if (collectCurrencyImage && !collectGemIcon.empty()) collectCurrencyImage->SetSprite(collectGemIcon);
    if (bannerText) bannerText->SetText(Localization::Localize("earn_free_gems_upper", "EARN FREE GEMS"));
    if (freeCoinButtonText)
        freeCoinButtonText->SetText(Localization::Localize("get_free_gems_upper", "GET FREE GEMS"));
}

void KVRewardedVideoPopup::UpdateLogic() {
    if (state == State::WaitForVideo)
        if (ApplovinMaxPlugin* wrapper = ApplovinMaxPlugin::Instance()) (void)wrapper->IsVideoAvailable();
    if (curRewType == CurrencyRewardType::Gems)
        UpdateWatchButton(Localization::Localize("get_free_gems_upper", "GET FREE GEMS"), "Ad Available in");
    else
        UpdateWatchButton(Localization::Localize("get_free_coins_upper", "GET FREE COINS"), "Ad Available in");
}

void KVRewardedVideoPopup::OnVideoResponse(const Notification& notification) {
    // Accepts a response this window sent itself, or any while its own video is under way; results
    // meant for other users of the notification are dropped.
    if (notification.sender.get() != this && !videoUnderWay_) return;
    // lowGemPopup belongs to this class and is unknown to the base handler, so it is hidden here.
    Show(lowGemPopup, false);
    KVFreeHintPopup::OnVideoResponse(notification);
}

void KVRewardedVideoPopup::OnCollectClicked() {
    if (curRewType != CurrencyRewardType::Gems) {
        KVFreeHintPopup::OnCollectClicked();
        return;
    }
    // Cleared so that the SetUp after the animation shows the regular gem form.
    isLowGems = false;
    // Disabled before the credit so that a second press cannot pay twice.
    if (Button_CollectHint) Button_CollectHint->SetInteractable(false);
    engine::Ref<KVRewardedVideoPopup> self(this);
    // Set before Play, so the callback is in place however soon the animation ends.
    if (myCollect)
        myCollect->OnCompleteCallback = [self] {
            if (self) self->SetUp();
        };
    const int amount = reward.ToInt();
    Player* player = App::Player();
    if (player) player->AddGems(amount, std::string(AdEntryTagName(initTag)), "");
    if (!myCollect) {
        Close(false);
        return;
    }
    myCollect->gameObject().SetActive(true);
    // Read after AddGems, so it is taken as the new balance: 40 gems and a reward of 15 make 55,
    // and the animation counts from 40 to 55. Without a player it counts from 0 to the amount.
    const int gems = player ? player->gems : amount;
    myCollect->Play(gems - amount, engine::Decimal(gems));
}

void KVRewardedVideoPopup::CloseSorry() { SetUp(); }

void KVRewardedVideoPopup::OnDisable() {
    // The low-gems form lasts for one showing; InitAsLowGems has to ask for it again.
    isLowGems = false;
    KVFreeHintPopup::OnDisable();
}
