#pragma once
// One current special category shown among the live events: its button and
// list row open the promo's window. The promo handler adds, refreshes and
// removes these in its role of local event spawner.
#include <memory>
#include <string>

#include "core/app/Kavelin.h"
#include "events/framework/EventListItemContent.h"
#include "events/framework/KVEventHandler.h"

namespace engine {
class Image;
}
class ZBLPromoCategory;

class ZBLPromoCategoriesProxyEventHandler : public KVEventHandler {
public:
    static constexpr const char* EVENT_ID = "Special Categories";
    static constexpr const char* kClassName = "ZBLPromoCategoriesProxyEventHandler";
    // The phrase and religious titles bring their own proxies.
    static constexpr const char* kPhraseClassName = "OMBPromoCategoriesProxyEventHandler";
    static constexpr const char* kReligiousClassName = "HVSPromoCategoriesProxyEventHandler";

    // Set before PreInit and replaced by the newest record on every update.
    std::shared_ptr<ZBLPromoCategory> PromoCategory;

    bool IsEventHidden() override;
    bool IsEventLocal() override { return true; }
    void OnMainMenuButtonPressed(bool connected) override;
    void OnGameButtonPressed(bool connected) override;
    void OnEventEnded() override { KVEventHandler::OnEventEnded(); }
    std::string GetMainMenuButtonText() override;
    std::string GetEventDisplayName() override;
    void LoadEventListItemContent(PrefabsFromFolder& loader) override;
    Picture GetEventIcon() override;

    // The proxy class a title creates.
    static std::string ClassForTitle(Kavelin::GameNames title);
    static void Register();
};

// The promo's part of an events-list row: its caption, an empty bar and its icon.
class EventListItemContentPromoCategories : public EventListItemContentProgressbar {
public:
    engine::Ref<engine::Image> specialCatImage;
    void Init(const ZBLPromoCategory& promo);
};
