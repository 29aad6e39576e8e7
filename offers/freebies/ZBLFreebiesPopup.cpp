/*
 * Shows the ladder and takes the player through one claim at a time. CreateItems makes the rows
 * and UpdateFreebiesItems draws them from the manager's index. A tap runs OnPurchaseBtnClick,
 * which locks the buttons and asks the manager to claim; the result returns through the handler
 * set in OnEnable, the coin and gem views play, and AfterPurchase opens the next row or closes the
 * window. claimingIndex_ remembers the offer being claimed and returns to -1 when the claim ends.
 */
#include "offers/freebies/ZBLFreebiesPopup.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Decimal.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollRect.h"
#include "offers/common/OfferCard.h"
#include "offers/common/OfferMessages.h"
#include "offers/freebies/ZBLFreebiesItem.h"
#include "offers/freebies/ZBLFreebiesManager.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/windows/MXRWindow.h"

using WidgetStyle::Hex;

namespace {

constexpr unsigned kBanner = 0xE0457B;

}  // namespace

void ZBLFreebiesPopup::Register() {
    engine::Templates::Register(kTemplatePath, &ZBLFreebiesPopup::BuildTemplate);
    ZBLFreebiesItem::Register();
}

// The manager has one result slot, which this popup holds while enabled and empties in OnDisable.
// The time is drawn at once because the repeating call first fires after a second.
void ZBLFreebiesPopup::OnEnable() {
    engine::Ref<ZBLFreebiesPopup> self(this);
    if (ZBLFreebiesManager* manager = ZBLFreebiesManager::Instance())
        manager->OnPurchaseAttemptResult = [self](bool result) {
            if (self) self->OnPurchaseAttemptResult(result);
        };
    RefreshTimer();
    InvokeRepeating(
        [self] {
            if (self) self->RefreshTimer();
        },
        1, 1);
}

void ZBLFreebiesPopup::OnDisable() {
    CancelInvoke();
    // A store result arriving after this still moves the ladder on in the manager; only the
    // display is skipped.
    if (ZBLFreebiesManager* manager = ZBLFreebiesManager::Instance()) manager->OnPurchaseAttemptResult = nullptr;
}

void ZBLFreebiesPopup::OnDestroy() {
    if (coinAnimation) coinAnimation->OnCompleteCallback = nullptr;
    if (gemAnimation) gemAnimation->OnCompleteCallback = nullptr;
}

void ZBLFreebiesPopup::Start() {
    engine::Ref<ZBLFreebiesPopup> self(this);
    if (closeBtn) {
        closeBtn->onClick().RemoveAllListeners();
        closeBtn->onClick().AddListener([self] {
            if (self) self->Close();
        });
    }
    if (itemsScroller)
        itemsScroller->onValueChanged().AddListener([self](engine::Vector2) {
            if (!self || !self->itemsScroller) return;
            if (ZBLFreebiesItem* item = self->CurrentItem())
                if (auto* view = self->itemsScroller->viewport()) item->CheckOfftheScrollerRect(*view);
        });
    CreateItems();
}

void ZBLFreebiesPopup::CreateItems() {
    if (created_) return;
    created_ = true;
    ZBLFreebiesManager* manager = ZBLFreebiesManager::Instance();
    if (!manager || !itemsRoot) return;
    for (int i = 0; i < manager->FreebiesCount(); ++i) {
        const ZBLFreebiesData* data = manager->GetZBLFreebiesData(i);
        // Only the paid template has the button that checks the connection, so the path follows
        // Free().
        const std::string& path = data->Free() ? freebiesItemPrefab : freebiesNetItemPrefab;
        engine::GameObject* row = engine::Templates::Instantiate(path, itemsRoot.get());
        ZBLFreebiesItem* item = row ? row->GetComponent<ZBLFreebiesItem>() : nullptr;
        if (!item) {
            engine::Log::Error("ZBLFreebiesPopup: no row template " + path);
            continue;
        }
        row->SetName("Offer" + std::to_string(i + 1));
        freebiesItems.push_back(item);
    }
    // Opening the popup sets the rows without animation; the unlock plays only after a claim.
    UpdateFreebiesItems(false);
}

void ZBLFreebiesPopup::RefreshTimer() {
    ZBLFreebiesManager* manager = ZBLFreebiesManager::Instance();
    if (remainTimer && manager) remainTimer->SetText(manager->GetRemainTimeString());
}

// The ladder can end while the window is open, by time or by a claim. The last claim ends it
// before its coins have been counted in, as the index moves first, so the check waits until
// claimingIndex_ is -1 again.
void ZBLFreebiesPopup::UpdateLogic() {
    ZBLFreebiesManager* manager = ZBLFreebiesManager::Instance();
    // A payout still running closes the ladder itself when it ends.
    if (claimingIndex_ >= 0) return;
    if (!manager || !manager->Available()) Close();
}

// Null once every offer is claimed, as the index is then past the last row, so callers test the
// result.
ZBLFreebiesItem* ZBLFreebiesPopup::CurrentItem() const {
    ZBLFreebiesManager* manager = ZBLFreebiesManager::Instance();
    const int index = manager ? manager->UnlockedIndex() : -1;
    if (index < 0 || index >= static_cast<int>(freebiesItems.size())) return nullptr;
    return freebiesItems[static_cast<size_t>(index)].get();
}

// With the index at 2, rows 0 and 1 are hidden as claimed, row 2 is live as offer 3 and the rest
// are locked. The animation flag goes to each row, but UpdateUI acts on it just for the live one,
// and only if its lock still shows.
void ZBLFreebiesPopup::UpdateFreebiesItems(bool unlockAnimation) {
    ZBLFreebiesManager* manager = ZBLFreebiesManager::Instance();
    if (!manager) return;
    const int unlocked = manager->UnlockedIndex();
    engine::Ref<ZBLFreebiesPopup> self(this);
    for (size_t i = 0; i < freebiesItems.size(); ++i) {
        ZBLFreebiesItem* item = freebiesItems[i].get();
        const ZBLFreebiesData* data = manager->GetZBLFreebiesData(static_cast<int>(i));
        if (!item || !data) continue;
        const int index = static_cast<int>(i);
        item->gameObject().SetActive(index >= unlocked);
        item->UpdateUI(
            *data, index + 1, index == unlocked,
            [self](bool connected) {
                if (self) self->OnPurchaseBtnClick(connected);
            },
            unlockAnimation);
    }
}

void ZBLFreebiesPopup::OnPurchaseBtnClick(bool connected) {
    ZBLFreebiesManager* manager = ZBLFreebiesManager::Instance();
    if (!connected || !manager) {
        OfferMessages::InternetRequired(OfferMessages::FlyoutAtHead());
        return;
    }
    // Close and buy go off until a result arrives, so the claim can be neither repeated nor left
    // halfway from here.
    if (closeBtn) closeBtn->SetInteractable(false);
    if (ZBLFreebiesItem* item = CurrentItem()) item->SetInteractable(false);
    // Noted before the call: a free claim reports its result inside TryPurchase, when
    // UnlockedIndex already points to the next offer.
    claimingIndex_ = manager->UnlockedIndex();
    manager->TryPurchase();
}

void ZBLFreebiesPopup::OnPurchaseAttemptResult(bool result) {
    ZBLFreebiesManager* manager = ZBLFreebiesManager::Instance();
    const ZBLFreebiesData* claimed = manager ? manager->GetZBLFreebiesData(claimingIndex_) : nullptr;
    if (!result || !claimed) {
        claimingIndex_ = -1;
        // A failed claim has not moved the index, so the current row is still the one that was
        // tapped.
        if (ZBLFreebiesItem* item = CurrentItem()) item->SetInteractable(true);
        OfferMessages::PurchaseFailed(OfferMessages::FlyoutAtHead());
        if (closeBtn) closeBtn->SetInteractable(true);
        return;
    }
    engine::Ref<ZBLFreebiesPopup> self(this);
    auto after = [self] {
        if (self) self->AfterPurchase();
    };
    // Callbacks of an earlier claim are cleared. After a gems-only claim the gem view can still
    // hold one, and a later claim of both currencies would then run AfterPurchase twice.
    if (coinAnimation) coinAnimation->OnCompleteCallback = nullptr;
    if (gemAnimation) gemAnimation->OnCompleteCallback = nullptr;
    Player* player = App::Player();
    bool playing = false;
    if (player && claimed->CoinAmount > 0 && coinAnimation) {
        coinAnimation->gameObject().SetActive(true);
        coinAnimation->OnCompleteCallback = after;
        // The balance is taken as already including the claim, so the count starts below it: 1500
        // credits after a claim of 500 run from 1000 to 1500.
        coinAnimation->Play(player->credits - engine::Decimal(claimed->CoinAmount), player->credits, -1, 0.5f, true);
        playing = true;
    }
    if (player && claimed->GemAmount > 0 && gemAnimation) {
        gemAnimation->gameObject().SetActive(true);
        // When both views play, only the coin view ends the claim; the gem view does so when it
        // plays alone.
        if (!playing) gemAnimation->OnCompleteCallback = after;
        gemAnimation->Play(player->gems - claimed->GemAmount, engine::Decimal(player->gems), 0, 0.5f);
        playing = true;
    }
    // With nothing to play, the claim is finished here; otherwise the close button would stay off.
    if (!playing) AfterPurchase();
}

void ZBLFreebiesPopup::AfterPurchase() {
    claimingIndex_ = -1;
    if (closeBtn) closeBtn->SetInteractable(true);
    if (coinAnimation) coinAnimation->gameObject().SetActive(false);
    if (gemAnimation) gemAnimation->gameObject().SetActive(false);
    ZBLFreebiesManager* manager = ZBLFreebiesManager::Instance();
    if (manager && manager->Available())
        UpdateFreebiesItems(true);
    else
        Close();
}

void ZBLFreebiesPopup::Close() {
    disableSkip = true;
    MXRWindow::CloseWindow(&gameObject());
}

// ---- the template ----

void ZBLFreebiesPopup::BuildTemplate(engine::GameObject& root) {
    using namespace OfferCard;
    engine::GameObject& card = WidgetStyle::PopupCard(
        root, {960, 1500}, {0, -30}, Localization::Localize("freebies_upper", "FREEBIES"), Hex(kBanner), 600);
    root.AddComponent<MXRWindow>();
    auto& popup = root.AddComponent<ZBLFreebiesPopup>();

    Caption(card, "Tagline", Localization::Localize("freebies_tagline", "Claim each gift to unlock the next!"), 38,
            kInk, {0, -200}, {820, 54});
    // In the 440-wide pill the caption takes 10 to 210 and the time 215 to 435, which leaves 5
    // between them.
    engine::GameObject& clock = Box(card, "RemainTime", {0, -275}, {440, 70});
    WidgetStyle::PillImage(clock, Hex(kInk), 70).SetRaycastTarget(false);
    engine::GameObject& ends = WidgetStyle::At(clock, "Ends", {0, 0.5f}, {110, 0}, {200, 70});
    WidgetStyle::Label(ends, "Text", Localization::Localize("ends_in_upper", "ENDS IN"), 34, Hex(0xC9C2E8));
    engine::GameObject& left = WidgetStyle::At(clock, "Time", {1, 0.5f}, {-115, 0}, {220, 70});
    popup.remainTimer = &WidgetStyle::Label(left, "Text", "", 38, Hex(0xFFD54A));

    engine::GameObject& list = Box(card, "Offers", {0, -850}, {900, 1060});
    // ScrollColumn fills in content, so itemsRoot is set after that call; CreateItems parents the
    // rows to it.
    engine::RectTransform* content = nullptr;
    popup.itemsScroller = &WidgetStyle::ScrollColumn(list, 20, content, engine::RectOffset{0, 0, 10, 10}, false);
    popup.itemsRoot = content;

    popup.closeBtn = &WidgetStyle::PopupCloseButton(card);

    // The views the claimed coins and gems count into, above the card.
    engine::GameObject& coins = WidgetStyle::At(root, "CoinAnim", {0.5f, 1}, {-180, -100}, {320, 100});
    auto& coinAnimator = coins.AddComponent<GridCoinCollectAnimationInstantiator>();
    coinAnimator.anchorOverride = Anchor::none;
    coinAnimator.animParentXfm = &card.transform();
    // Both views stay hidden until a claim plays them, and AfterPurchase hides them again.
    coins.SetActive(false);
    popup.coinAnimation = &coinAnimator;
    engine::GameObject& gems = WidgetStyle::At(root, "GemAnim", {0.5f, 1}, {180, -100}, {320, 100});
    auto& gemAnimator = gems.AddComponent<GemsCollectAnimationInstantiator>();
    gemAnimator.anchorOverride = Anchor::none;
    gems.SetActive(false);
    popup.gemAnimation = &gemAnimator;
}
