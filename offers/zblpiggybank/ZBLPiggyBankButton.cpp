/*
 * Shows how full the piggy bank is and opens its popup, on a click or when a level's gems fill the
 * bank. ZBLPiggyBankManager holds the bank's state; UpdateUI copies it to the percent and pig
 * pictures. TryAddPiggyBankGems banks a level's gems, flies particles and counts the percent up
 * before any popup. CanShowPiggyBankButton overrides the rest: once a purchase clears it, UpdateUI
 * hides the button. Click and purchase listeners live from OnEnable to OnDisable, the update
 * message's observer from Awake to OnDestroy.
 */
#include "offers/zblpiggybank/ZBLPiggyBankButton.h"

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "offers/zblpiggybank/ZBLPiggyBankManager.h"
#include "offers/zblpiggybank/ZBLPiggyBankPopup.h"
#include "offers/common/OfferCard.h"
#include "ui/currency/CurrencyParticles.h"
#include "ui/currency/CurrencyTemplates.h"
#include "ui/windows/MXRWindow.h"

void ZBLPiggyBankButton::Register() {
    engine::TypeRegistry::Register<ZBLPiggyBankButton>("ZBLPiggyBankButton");
    engine::Templates::Register(kTemplatePath, &ZBLPiggyBankButton::BuildTemplate);
    NotificationCenter::RegisterHandler<ZBLPiggyBankButton>(ZBLPiggyBankManager::kUpdateButtonMessage,
                                                            &ZBLPiggyBankButton::UpdateZBLPiggyBankButton);
}

// Observing is tied to the object's life and not to its enabling, so hiding the button does not
// unregister it and ShowWhenUnlocked can still turn it on later.
void ZBLPiggyBankButton::Awake() {
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->AddObserver(this, ZBLPiggyBankManager::kUpdateButtonMessage);
}

void ZBLPiggyBankButton::OnDestroy() {
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->RemoveObserver(this, ZBLPiggyBankManager::kUpdateButtonMessage);
}

void ZBLPiggyBankButton::OnEnable() {
    ZBLPiggyBankManager* bank = ZBLPiggyBankManager::Instance();
    if (!bank || !bank->IsUnlocked() || !CanShowPiggyBankButton) {
        // Hiding inside the activation would cut it short: the next frame does it.
        hideDue_ = true;
        return;
    }
    // Cancels a hide left over from an earlier enabling. The bank and the flag were checked above,
    // so UpdateUI cannot deactivate the object in the middle of its own activation.
    hideDue_ = false;
    UpdateUI();
    // Hooked here, not at creation: a template sets `btn` after adding the component.
    if (btn && !clickToken_) {
        engine::Ref<ZBLPiggyBankButton> self(this);
        clickToken_ = btn->onClick().AddListener([self] {
            if (self) self->ShowPiggyBankPopup();
        });
    }
    {
        engine::Ref<ZBLPiggyBankButton> self(this);
        resultToken_ = bank->OnPurchaseAttemptResult.Add([self](bool success) {
            if (self) self->OnPurchaseAttemptResult(success);
        });
    }
}

void ZBLPiggyBankButton::Update() {
    if (!hideDue_) return;
    hideDue_ = false;
    gameObject().SetActive(false);
}

// A token of 0 means not hooked, which is how OnEnable's early return leaves them. Clearing the
// click token is also what lets the next OnEnable hook the button again.
void ZBLPiggyBankButton::OnDisable() {
    if (clickToken_ && btn) btn->onClick().RemoveListener(clickToken_);
    clickToken_ = 0;
    if (resultToken_)
        if (ZBLPiggyBankManager* bank = ZBLPiggyBankManager::Instance())
            bank->OnPurchaseAttemptResult.Remove(resultToken_);
    resultToken_ = 0;
}

// UpdateUI has the last word: with an unlocked bank but CanShowPiggyBankButton false, the object
// is switched on here and off again at once.
void ZBLPiggyBankButton::ShowWhenUnlocked() {
    ZBLPiggyBankManager* bank = ZBLPiggyBankManager::Instance();
    gameObject().SetActive(bank && bank->IsUnlocked());
    UpdateUI();
}

void ZBLPiggyBankButton::UpdateZBLPiggyBankButton(const Notification&) { ShowWhenUnlocked(); }

void ZBLPiggyBankButton::SetPercentText(int percent) {
    if (percentTxt) percentTxt->SetText(engine::Format("{0}%", percent));
}

void ZBLPiggyBankButton::UpdateUI() {
    ZBLPiggyBankManager* bank = ZBLPiggyBankManager::Instance();
    if (!CanShowPiggyBankButton || !bank) {
        gameObject().SetActive(false);
        return;
    }
    if (percentBacker) percentBacker->SetActive(!bank->IsBankFull());
    SetPercentText(bank->GetBankedPercent());
    // One picture at most is lit: index 2 shows the third pig and hides the others, and an index
    // outside the array hides them all.
    const int icon = bank->IconIndex();
    for (size_t i = 0; i < piggyIcons.size(); ++i)
        if (piggyIcons[i]) piggyIcons[i]->SetActive(static_cast<int>(i) == icon);
}

// True only when gems went into the bank; false without a manager or when the bank was full
// already. In the full case the popup may open instead, if the manager allows it after a level.
bool ZBLPiggyBankButton::TryAddPiggyBankGems() {
    ZBLPiggyBankManager* bank = ZBLPiggyBankManager::Instance();
    if (!bank) return false;
    const int before = bank->GetBankedPercent();
    if (bank->IsBankFull()) {
        if (bank->CanShowLevelComplete()) {
            IsShowingPopup = true;
            UpdateUI();
            ShowPiggyBankPopup();
            bank->RecordLevelCompeletShow();
        }
        return false;
    }
    const GameEcon* econ = App::getGameEcon();
    const int gems = econ ? econ->PiggyBankGemsAddLevel() : 0;
    if (gemParticles) {
        gemParticles->gameObject().SetActive(true);
        if (gemParticlesStartPos) gemParticles->transform().SetPosition(gemParticlesStartPos->position());
        // Banked gems are not the player's yet: no balance view counts them.
        gemParticles->PlayParticles(transform().position(), gems, false);
    }
    bank->CollectGemsToBank();
    const bool full = bank->IsBankFull();
    // Raised now, though the popup opens only after the delayed count, so a caller checking the
    // flag on return knows a popup is coming. OnPopupClosed lowers it.
    if (full) IsShowingPopup = true;
    const int after = bank->GetBankedPercent();
    engine::Ref<ZBLPiggyBankButton> self(this);
    // The cast drops the fraction: counting from 40 to 55, a value of 47.8 shows as "47%".
    engine::Tweens::Value(static_cast<float>(before), static_cast<float>(after), kCountDuration,
                          [self](float v) {
                              if (self) self->SetPercentText(static_cast<int>(v));
                          })
        .SetDelay(kCountDelay)
        .SetTarget(this)
        .OnComplete([self, full] {
            if (!self) return;
            ZBLPiggyBankManager* bank = ZBLPiggyBankManager::Instance();
            // A bank that is not yet full ends here with only the text changed; the pig picture
            // waits for the next UpdateUI.
            if (!full || !bank) return;
            self->UpdateUI();
            self->ShowPiggyBankPopup();
            bank->RecordLevelCompeletShow();
        });
    return true;
}

void ZBLPiggyBankButton::ShowPiggyBankPopup() {
    // Set before the window opens, so it is in place by the time the player can buy there.
    if (ZBLPiggyBankManager* bank = ZBLPiggyBankManager::Instance())
        bank->SetTrackerPurchasePoints(TrackerPurchasePoints::PiggyBank_LevelCompleteButton);
    MXRWindow* window = MetaGameBehavior::Current().ShowUGUIFlyOut("ZBLPiggyBankPopup", false);
    if (!window) return;
    if (ZBLPiggyBankPopup* popup = window->GetComponent<ZBLPiggyBankPopup>()) {
        engine::Ref<ZBLPiggyBankButton> self(this);
        popup->OnPopupClosed = [self] {
            if (self) self->OnPopupClosed();
        };
    }
}

void ZBLPiggyBankButton::OnPopupClosed() {
    UpdateUI();
    IsShowingPopup = false;
}

// A failed attempt changes nothing, so the button stays for another try.
void ZBLPiggyBankButton::OnPurchaseAttemptResult(bool success) {
    if (!success) return;
    CanShowPiggyBankButton = false;
    UpdateUI();
}

// ---- the template ----

namespace {

// The pig at button size, by how full the bank is.
constexpr const char* kPigIconArt[] = {"pig_filling_icon", "pig_nearly_full_icon", "pig_full_icon"};

}  // namespace

void ZBLPiggyBankButton::BuildTemplate(engine::GameObject& root) {
    using WidgetStyle::Hex;
    WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {240, 240});
    engine::Image& face = WidgetStyle::ShapeImage(root, "shape/circle", Hex(0xFFF4FA, 0.92f));
    engine::Button& button = WidgetStyle::TintButton(root, face);
    engine::GameObject& ring = WidgetStyle::At(root, "Ring", {0.5f, 0.5f}, {0, 0}, {240, 240});
    WidgetStyle::ShapeImage(ring, "shape/ring", Hex(0xE8609A)).SetRaycastTarget(false);
    auto& bank = root.AddComponent<ZBLPiggyBankButton>();
    bank.btn = &button;

    // The same index picks the art from kPigIconArt, so piggyIcons must not outgrow its three
    // entries.
    for (size_t i = 0; i < bank.piggyIcons.size(); ++i) {
        engine::GameObject& icon = WidgetStyle::At(root, std::string("PiggyIcon") + std::to_string(i), {0.5f, 0.5f},
                                                   {0, 18}, {160, 136});
        engine::Image& pig = WidgetStyle::ShapeImage(icon, std::string(OfferCard::kArtFolder) + kPigIconArt[i],
                                                     engine::Color::white());
        pig.SetRaycastTarget(false);
        pig.SetPreserveAspect(true);
        icon.SetActive(i == 0);
        bank.piggyIcons[i] = &icon;
    }

    // The percent on a pill across the pig's feet, shown while the bank is not full.
    engine::GameObject& backer = WidgetStyle::At(root, "PercentBacker", {0.5f, 0}, {0, 34}, {150, 58});
    WidgetStyle::PillImage(backer, Hex(0xE8609A), 58).SetRaycastTarget(false);
    bank.percentBacker = &backer;
    bank.percentTxt = &WidgetStyle::Label(backer, "Text", "0%", 38);
    bank.percentTxt->SetRaycastTarget(false);

    // Gems fly down from the level's results above the button (a screen may move the start).
    engine::GameObject& start = WidgetStyle::At(root, "GemParticlesStartPos", {0.5f, 0.5f}, {0, 420}, {10, 10});
    // The start lies 420 above the centre; with a button 240 high, that is 300 above its top edge.
    bank.gemParticlesStartPos = &start.transform();
    if (engine::GameObject* emitter = engine::Templates::Instantiate(
            CurrencyTemplates::PathFor("", "Anim_Gems_Particles"), &root.transform())) {
        // Without an emitter gemParticles stays empty, and TryAddPiggyBankGems still banks the
        // gems but skips the flight.
        emitter->SetName("GemParticles");
        bank.gemParticles = emitter->GetComponent<CurrencyParticles>();
    }
}
