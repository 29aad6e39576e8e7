/*
 * Keeps a list of bundle items in step with the catalogue and the current sale window. Items are
 * either created from the store's template or handed over ready made; both ways end in the same
 * refresh and then put this group into the manager's CurrentPackDisplay. The refresh pairs item i
 * with bundle key i, so the order of packDisplays has to follow BundlePackagesKeys. Inside a popup
 * it also hides the items' parent until the end of the frame.
 */
#include "offers/bundles/LimitedTimeBundlesPackDisplayManager.h"

#include "core/util/DateTimeCheat.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/economy/KnobValue.h"
#include "offers/bundles/LimitedTimeBundlePackDisplay.h"
#include "offers/bundles/LimitedTimeBundlesManager.h"
#include "offers/bundles/LimitedTimeBundlesPopup.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/PurchaseModel.h"

// With three available, the second is hot and the third best. With two, the second is only best,
// and a lone item is best as well.
LimitedTimeBundlesPackDisplayManager::Marks LimitedTimeBundlesPackDisplayManager::MarksFor(int shown, int available) {
    return {shown == 2 && available > 2, shown == available};
}

// Zero parts are left out and minutes are dropped: 2 days and 40 minutes give "2d " with its
// trailing space. A negative span, as from the minimum date when no window is current, gives an
// empty string.
std::string LimitedTimeBundlesPackDisplayManager::ExpiryText(engine::TimeSpan left) {
    std::string text;
    if (left.Days() > 0) text += engine::Format("{0}d ", left.Days());
    if (left.Hours() > 0) text += engine::Format("{0}h", left.Hours());
    return text;
}

void LimitedTimeBundlesPackDisplayManager::MakeCurrent() {
    if (LimitedTimeBundlesManager* manager = LimitedTimeBundlesManager::Instance()) manager->CurrentPackDisplay = this;
}

// Appends without clearing packDisplays, so it is meant to run once per group: items added beyond
// the number of keys are not reached by the refresh.
void LimitedTimeBundlesPackDisplayManager::CreatePackItems(engine::Transform& container, LimitedTimeBundlesPopup* popup) {
    itemContainer = &container;
    myPopup = popup;
    if (auto* layout = container.gameObject().GetComponent<engine::VerticalLayoutGroup>()) layout->SetSpacing(kSpacing);
    LimitedTimeBundlesManager* manager = LimitedTimeBundlesManager::Instance();
    engine::GameObject* prefab = manager ? manager->ItemTemplate() : nullptr;
    if (prefab)
        for (size_t i = 0; i < LimitedTimeBundlesManager::GetAllBundles().size(); ++i) {
            engine::GameObject* made = engine::Instantiate(prefab, &container);
            if (auto* item = made ? made->GetComponent<LimitedTimeBundlePackDisplay>() : nullptr)
                packDisplays.emplace_back(item);
        }
    RefreshPackItems();
    MakeCurrent();
}

void LimitedTimeBundlesPackDisplayManager::RegistPackItems(LimitedTimeBundlePackDisplay& item,
                                                           LimitedTimeBundlesPopup* popup) {
    myPopup = popup;
    // A container set earlier is kept; otherwise the item's parent becomes the object that the
    // refresh shows and hides.
    if (!itemContainer) itemContainer = item.transform().parent();
    packDisplays.emplace_back(&item);
    RefreshPackItems();
    MakeCurrent();
}

void LimitedTimeBundlesPackDisplayManager::RefreshPackItems() {
    const bool shown = LimitedTimeBundlesManager::HaveBundlesToShow() && !packDisplays.empty();
    if (itemContainer) itemContainer->gameObject().SetActive(shown);
    if (!shown) return;
    const auto& keys = LimitedTimeBundlesManager::BundlePackagesKeys();
    const LimitedTimeBundlesManager::BundleMap available = LimitedTimeBundlesManager::GetAvailableBundles();
    const int availableCount = static_cast<int>(available.size());
    const std::string expiry =
        ExpiryText(LimitedTimeBundlesManager::GetCurrentOfferEndTime() - DateTimeCheat::Now());
    int shownCount = 0;
    // A slot stays bound to its key, so an unavailable bundle's item is switched off rather than
    // reused, and marks go by shownCount, not by i. With keys A, B, C, D and B unavailable, C is
    // the second of three and hot, D the third and best.
    for (size_t i = 0; i < keys.size() && i < packDisplays.size(); ++i) {
        LimitedTimeBundlePackDisplay* item = packDisplays[i].get();
        if (!item) continue;
        auto it = available.find(keys[i]);
        const bool on = it != available.end() && it->second;
        item->gameObject().SetActive(on);
        if (!on) continue;
        const engine::Json& record = *it->second;
        const PurchaseModel purchase(record);
        // Declared outside the lookup so that the model outlives it and the pointer given to Setup
        // stays valid for that call. It stays empty when the record names no credit package or the
        // catalogue does not return one.
        std::optional<PurchaseModel> value;
        if (const engine::Json* credit = engine::Find(record, "credit_package"))
            if (auto package = PackagesManager::GetPackageById(KnobValue::TextForm(*credit))) value.emplace(*package);
        const int times = LimitedTimeBundlesManager::GetCurrentCountOfBundlePurchase(keys[i]);
        ++shownCount;
        const Marks marks = MarksFor(shownCount, availableCount);
        item->Setup(purchase, value ? &*value : nullptr, record, times, marks.isHot, marks.isBest, expiry);
    }
    if (myPopup && itemContainer && itemContainer->parent()) {
        // The routine holds a Ref, not a raw pointer, because the popup can be destroyed before
        // the frame ends.
        engine::Ref<engine::GameObject> parent(&itemContainer->parent()->gameObject());
        parent->SetActive(false);
        StartRoutine(RebuildAtEndOfFrame(parent));
    }
}

// The layout settles over one frame: the items are shown together once placed.
engine::Routine LimitedTimeBundlesPackDisplayManager::RebuildAtEndOfFrame(engine::Ref<engine::GameObject> parent) {
    co_await engine::EndOfFrame{};
    if (!parent) co_return;
    // Activated first, so the rebuild measures objects that are active.
    parent->SetActive(true);
    if (auto* rect = parent->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}
