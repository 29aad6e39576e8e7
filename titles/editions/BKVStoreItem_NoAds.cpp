/*
 * Fills a store entry from its purchase pack, then decides whether the entry may stay visible; the
 * widgets are optional and tested before use.
 */
#include "titles/editions/BKVStoreItem_NoAds.h"

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/TriviaFeatureSettings.h"

void BKVStoreItem_NoAds::UpdateUI(const PurchaseModel& pack, int, int, IStoreUI* storeUI) {
    purchasePack = pack;
    storeUIView = storeUI;
    if (coinsImg) coinsImg->SetSprite(std::string());
    // Needs both the label and an amount above zero, so a pack with 0 coins, or an item without
    // the label, hides the whole group.
    const bool coins = coinsAmount && pack.Credits() > engine::Decimal();
    if (coins) coinsAmount->SetText(AmountText(pack.Credits()));
    if (coinGroupParent) coinGroupParent->SetActive(coins);
    const bool gems = gemAmount && pack.Gems() > engine::Decimal();
    if (gems) gemAmount->SetText(AmountText(pack.Gems()));
    if (gemGroupParent) gemGroupParent->SetActive(gems);
    if (price) price->SetText(pack.LocalPrice());
    if (bonusAmount) bonusAmount->gameObject().SetActive(false);

    if (!IsRemoveAdsPack(pack)) return;
    // Bought once, never offered again, whether or not ads may show now.
    Player* player = App::Player();
    // A missing player counts as one who has not removed ads, so a pack at the chosen price stays.
    if (pack.sale_price == TriviaFeatureSettings::NoAdsPackagePriceToUse && !(player && player->RemovedAds())) return;
    gameObject().SetActive(false);
    // The category that holds the item: its contents, then the category itself.
    engine::Transform* contents = transform().parent();
    if (engine::Transform* category = contents ? contents->parent() : nullptr) category->gameObject().SetActive(false);
}
