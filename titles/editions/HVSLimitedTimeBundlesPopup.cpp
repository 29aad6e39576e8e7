/*
 * Builds the bundles popup around one item that is part of the template and hands that item to the
 * pack display manager. BuildTemplate creates the item, its expiry caption and the manager and
 * stores them on the popup, Init later registers the stored item, and OnAnimFinished runs the
 * pending action and then closes the window.
 */
#include "titles/editions/HVSLimitedTimeBundlesPopup.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "offers/bundles/LimitedTimeBundlesPackDisplayManager.h"
#include "offers/common/OfferCard.h"
#include "titles/editions/HVSLimitedTimeBundlePackDisplay.h"

void HVSLimitedTimeBundlesPopup::Register() {
    engine::TypeRegistry::Register<HVSLimitedTimeBundlesPopup>("HVSLimitedTimeBundlesPopup");
    engine::TypeRegistry::Register<HVSLimitedTimeBundlePackDisplay>("HVSLimitedTimeBundlePackDisplay");
    engine::Templates::Register(std::string(kTitleFolder) + kTemplatePath, &HVSLimitedTimeBundlesPopup::BuildTemplate);
}

void HVSLimitedTimeBundlesPopup::Init() {
    Listen();
    // Both refs are filled by BuildTemplate. If either is empty the item is not registered, but
    // listening and counting still go on.
    if (pack_display_manager && packDisplay) pack_display_manager->RegistPackItems(*packDisplay, this);
    CountShowing();
}

void HVSLimitedTimeBundlesPopup::OnAnimFinished() {
    // Cleared before it runs: an action that closes or reopens windows cannot run it twice.
    if (std::function<void()> action = std::move(animationsCompleteAction)) {
        // A moved-from std::function is left in an unspecified state, so this assignment is what
        // makes the member empty before the action runs.
        animationsCompleteAction = nullptr;
        action();
    }
    CloseWindow();
}

void HVSLimitedTimeBundlesPopup::BuildTemplate(engine::GameObject& root) {
    auto& popup = root.AddComponent<HVSLimitedTimeBundlesPopup>();
    engine::GameObject& card = BuildFrame(root, popup, 980);
    // Below the card's banner; the expiry line under the item.
    engine::GameObject& body = WidgetStyle::At(card, "Body", {0.5f, 1}, {0, -175 - 320}, {940, 640});
    engine::GameObject& holder = WidgetStyle::At(body, "Items", {0.5f, 0.5f}, {0, 0}, {940, 640});
    engine::GameObject& itemGo = WidgetStyle::At(holder, "LimitedTimeBundlePackDisplay", {0.5f, 1},
                                                 {0, -LimitedTimeBundlePackDisplay::kHeight / 2 - 10},
                                                 {LimitedTimeBundlePackDisplay::kWidth, LimitedTimeBundlePackDisplay::kHeight});
    auto& item = itemGo.AddComponent<HVSLimitedTimeBundlePackDisplay>();
    LimitedTimeBundlePackDisplay::BuildLayout(itemGo, item);
    // The caption hangs on the card, outside the item's own object, and stays blank until the
    // item's Setup writes the expiry text.
    item.expireDateTxt = &OfferCard::Caption(card, "OfferExpires", "", 40, OfferCard::kInk, {0, -870}, {800, 60});
    popup.packDisplay = &item;
    popup.xfm_pack_container = &holder.transform();
    popup.pack_display_manager = &root.AddComponent<LimitedTimeBundlesPackDisplayManager>();
}
