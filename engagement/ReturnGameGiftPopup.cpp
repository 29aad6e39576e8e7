/*
 * Builds the welcome-back window in code, fills it from a reward and credits the coins when
 * COLLECT is pressed. BuildTemplate creates the widgets and stores them in the popup's fields,
 * which the other methods test before use. Setup keeps the reward and sets the texts; Start wires
 * the buttons and calls Setup with null only if nobody has called it yet. OnConnectionClick then
 * pays from the kept reward, guarded by collected_.
 */
#include "engagement/ReturnGameGiftPopup.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "engagement/EngagementWidgets.h"
#include "engagement/ReturnGameGiftManager.h"
#include "engagement/ReturnGameGiftReward.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"

namespace W = EngagementWidgets;

namespace {

// Uses the economy's own integer format when there is one; the fallback pattern keeps amounts
// readable without it.
std::string IntText(const engine::Decimal& value) {
    GameEcon* econ = App::getGameEcon();
    return value.ToString(econ ? econ->numberFormatInt : std::string("#,##0"));
}

}  // namespace

void ReturnGameGiftPopup::Register() {
    engine::TypeRegistry::Register<ReturnGameGiftPopup>("ReturnGameGiftPopup");
    engine::Templates::Register(kTemplatePath, &ReturnGameGiftPopup::BuildTemplate);
}

void ReturnGameGiftPopup::Start() {
    MXRWindow::Start();
    // Both handlers capture this Ref and test it before calling, so a click that finds it empty
    // does nothing.
    engine::Ref<ReturnGameGiftPopup> self(this);
    if (collectButton)
        collectButton->OnConnectionClick = [self](bool connected) {
            if (self) self->OnConnectionClick(connected);
        };
    if (closeButton)
        closeButton->onClick().AddListener([self] {
            if (self) self->Close();
        });
    // The manager hands its gift over before the window starts; only a window
    // opened without one starts empty.
    if (!setUp_) Setup(nullptr);
}

// Accepts null, which shows the plain greeting and no amounts. Coins and spins are judged
// separately, and an amount of 0 counts as absent.
void ReturnGameGiftPopup::Setup(std::shared_ptr<ReturnGameGiftReward> reward) {
    // Set for a null reward too: it records that Setup ran, so Start does not run it again and
    // wipe a gift handed over earlier.
    setUp_ = true;
    reward_ = std::move(reward);
    const bool coins = reward_ && reward_->coins > engine::Decimal(0);
    const bool spins = reward_ && reward_->spins > engine::Decimal(0);
    if (coinsGroup) coinsGroup->SetActive(coins);
    if (coinsText) coinsText->SetText(coins ? IntText(reward_->coins) : std::string());
    // With 20 spins the fallback text reads "+ 20 spins"; with 0 the line is hidden and emptied.
    if (spinsText) {
        spinsText->gameObject().SetActive(spins);
        spinsText->SetText(spins ? engine::Format(Localization::Localize("return_gift_spins", "+ {0} spins"),
                                                  IntText(reward_->spins))
                                 : std::string());
    }
    if (messageText)
        messageText->SetText(coins ? Localization::Localize("return_gift_text", "Here is a gift for coming back!")
                                   : Localization::Localize("return_gift_text_none", "Good to see you again!"));
}

// The order of the checks matters: a window without coins closes even when offline, and only a
// real payment needs the connection.
void ReturnGameGiftPopup::OnConnectionClick(bool connected) {
    const bool coins = reward_ && reward_->coins > engine::Decimal(0);
    if (!coins) {
        Close();
        return;
    }
    // Returns before collected_ is set, so the window stays open and COLLECT can be pressed again
    // once online.
    if (!connected) {
        if (auto* message = MetaGameBehavior::Current().ShowUGUIFlyOut<KVMessagePopup>(true))
            message->SetupInternetRequired({[] { return true; }});
        return;
    }
    // The flag goes up before the credit, so a second callback from the button cannot pay again.
    if (collected_) return;
    collected_ = true;
    if (collectButton) collectButton->SetInteractable(false);
    if (::Player* player = App::Player())
        player->AddCredits(reward_->coins, kCreditSource, "", nullptr, true);
    // One absence pays once, also when the app is killed before the next leave.
    engine::PlayerPrefs::DeleteKey(ReturnGameGiftManager::kLeftTimeKey);
    engine::PlayerPrefs::Save();
    Close();
}

// Also the close button's path: it neither credits the gift nor deletes the stored leave time.
void ReturnGameGiftPopup::Close() { CloseWindow(); }

void ReturnGameGiftPopup::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& card = WidgetStyle::PopupCard(
        root, {900, 980}, {0, 0}, Localization::Localize("welcome_back_upper", "WELCOME BACK!"),
        WidgetStyle::Hex(W::kBlue), 640);
    auto& popup = root.AddComponent<ReturnGameGiftPopup>();
    engine::GameObject& body = W::Group(card, "Body");
    popup.messageText = &W::Paragraph(body, "Message", "", 150, {760, 160}, 52);
    popup.coinsText = &W::CoinAmount(body, "Coins", "Amount", 330);
    // CoinAmount hands back only the text, so the group around it is looked up by the name "Coins"
    // given above. If the two names differ, coinsGroup stays unset and Setup cannot hide it.
    if (engine::Transform* coins = body.transform().Find("Coins")) popup.coinsGroup = &coins->gameObject();
    popup.spinsText = &W::Paragraph(body, "Spins", "", 470, {760, 80}, 46, W::kMuted, true);
    // This button type reports through OnConnectionClick with the result of its connection check,
    // which is why Start wires it differently from the close button.
    popup.collectButton =
        &W::Pill<UGUINetworkedButtonMultiGraphic>(body, "CollectButton", "COLLECT", 640, {560, 140}, W::kGreen);
    popup.closeButton = &WidgetStyle::PopupCloseButton(card);
}
