/*
 * Presents one promo record as a live event and turns presses on it into the promo window.
 * Visibility, texts and icon are worked out from PromoCategory at each call, so replacing the
 * record is enough to refresh them. The lobby and in-game buttons share one opening helper and
 * differ only in the flags they pass, which decide whether the window charges for entry.
 */
#include "events/trivia/ZBLPromoCategoriesProxyEventHandler.h"

#include "core/app/PrefabsFromFolder.h"
#include "engine/object/TypeRegistry.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Image.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "events/trivia/ZBLPromoCategoriesPopup.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "trivia/progression/ZBLUtils.h"

namespace {

std::string Upper(const std::string& text) { return engine::ToUpperInvariant(text); }

// Opens the promo's window over the scene, set up as the button asks.
void OpenPopup(const std::shared_ptr<ZBLPromoCategory>& promo, bool paid, bool returnToChoice) {
    // A press without a record does nothing. The continue flag is passed as true for both callers,
    // but SetupUI consults it only when entry counts as paid.
    if (!promo) return;
    if (auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLPromoCategoriesPopup>(false))
        popup->SetupWithPromo(promo, paid, returnToChoice, true, false);
}

}  // namespace

bool ZBLPromoCategoriesProxyEventHandler::IsEventHidden() {
    ZBLPromoCategoriesHandler* handler = ZBLPromoCategoriesHandler::Instance();
    if (!handler || !handler->EventShouldShow()) return true;
    // A promo with no levels remaining is hidden, as is a proxy that has no record yet.
    return !PromoCategory || handler->GetRemainingLevelsForPromo(*PromoCategory) <= 0;
}

void ZBLPromoCategoriesProxyEventHandler::OnMainMenuButtonPressed(bool /*connected*/) {
    // Unpaid, so the window shows the price and its close button simply closes it.
    OpenPopup(PromoCategory, false, false);
}

void ZBLPromoCategoriesProxyEventHandler::OnGameButtonPressed(bool /*connected*/) {
    // Counts as paid, so the button continues into the quiz, and closing returns to the category
    // choice.
    OpenPopup(PromoCategory, true, true);
}

std::string ZBLPromoCategoriesProxyEventHandler::GetMainMenuButtonText() {
    if (!PromoCategory) return "SPECIAL CATEGORY";
    const ZBLPromoCategory& p = *PromoCategory;
    // Both custom lines are needed; if either is empty the pair is dropped. A category named
    // "Space" then gives "SPECIAL CATEGORY" above "SPACE".
    if (p.eventButtonText1.empty() || p.eventButtonText2.empty())
        return "SPECIAL CATEGORY\n" + Upper(p.subCategoryName);
    return Upper(p.eventButtonText1) + "\n" + Upper(p.eventButtonText2);
}

std::string ZBLPromoCategoriesProxyEventHandler::GetEventDisplayName() {
    if (!PromoCategory) return "SPECIAL CATEGORY";
    if (!PromoCategory->eventItemTitle.empty()) return Upper(PromoCategory->eventItemTitle);
    return "SPECIAL CATEGORY: " + Upper(PromoCategory->subCategoryName);
}

void ZBLPromoCategoriesProxyEventHandler::LoadEventListItemContent(PrefabsFromFolder& loader) {
    auto* row = loader.LoadStrictlyTypeNamedPrefab<EventListItemContentPromoCategories>();
    if (!row) return;
    // The row is tied to this handler before the promo's texts and icon are filled in.
    row->Setup(this);
    if (PromoCategory) row->Init(*PromoCategory);
}

KVEventHandler::Picture ZBLPromoCategoriesProxyEventHandler::GetEventIcon() {
    ZBLPromoCategoriesHandler* handler = ZBLPromoCategoriesHandler::Instance();
    return handler ? handler->GetIcon(PromoCategory.get()) : nullptr;
}

std::string ZBLPromoCategoriesProxyEventHandler::ClassForTitle(Kavelin::GameNames title) {
    // Yields only a name. Register below covers the default class, so the other two names must be
    // registered separately before they can be created.
    switch (title) {
        case Kavelin::GameNames::Ombrisa: return kPhraseClassName;
        case Kavelin::GameNames::Halvesta: return kReligiousClassName;
        default: return kClassName;
    }
}

void ZBLPromoCategoriesProxyEventHandler::Register() {
    KVEventHandler::RegisterType<ZBLPromoCategoriesProxyEventHandler>(kClassName);
    engine::TypeRegistry::Register<EventListItemContentPromoCategories>("EventListItemContentPromoCategories");
}

void EventListItemContentPromoCategories::Init(const ZBLPromoCategory& promo) {
    SetupSlider("Complete levels in\nthe " + promo.subCategoryName + " category\nfor unique rewards!", 0);
    if (!specialCatImage) return;
    ZBLUtils* utils = ZBLUtils::Instance();
    auto icon = utils ? utils->GetCategoryIcon(promo.subCategoryName) : nullptr;
    // Outside the game scene there is no trivia icon lookup; for a promo it would answer the handler's icon.
    if (!icon)
        if (ZBLPromoCategoriesHandler* handler = ZBLPromoCategoriesHandler::Instance())
            icon = handler->GetIcon(promo.subCategoryName);
    // If neither lookup finds an icon, the image keeps the sprite it had.
    if (icon) specialCatImage->SetSprite(icon);
}
