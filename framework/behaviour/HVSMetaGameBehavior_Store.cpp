// The religious edition's own store answers and registries. Its remote art
// and freebies image addresses are its configuration's.
#include "core/app/App.h"
#include "framework/behaviour/HVSMetaGameBehavior.h"
#include "framework/behaviour/StorePriceFilter.h"
#include "store/catalogue/HVSPackageDefinitions.h"
#include "titles/editions/HVSEcon.h"

MetaGameBehavior::DefinitionsFactory HVSMetaGameBehavior::getDefinitions(const std::string&) const {
    // The requested type plays no part, so each request gets the same catalogue class. Only the
    // factory is returned; nothing is built until the caller invokes it.
    return &PackageDefinitions::Make<HVSPackageDefinitions>;
}

engine::Json& HVSMetaGameBehavior::FilterSubscriptionDictionary(engine::Json& package) const {
    return ApplySubscriptionPrices(package, {6.99f, 0.99f, 3.99f, 0});
}

// No lifetime counter in this edition.
bool HVSMetaGameBehavior::ShouldShowLTBPopup(int levelsSincePopup, int interval) {
    return LTBPopupRule(levelsSincePopup, interval, App::GetGameSpecificEcon<HVSEcon>()->ltb_unlockLevel, false);
}

std::optional<MetaGameBehavior::TypeNameMap> HVSMetaGameBehavior::DefaultEventTypes() const {
    // The handler is found by this string, so renaming its class means changing the text here too.
    return TypeNameMap{{"WeekendWorship", "WeekendWorshipEventHandler"}};
}

std::optional<MetaGameBehavior::TypeNameMap> HVSMetaGameBehavior::EventHandlerTypeLookup() const {
    // An empty map is a different answer from the base's nullopt: a registry exists but has no
    // entries.
    return TypeNameMap{};
}

MetaGameBehavior::TypeNameMap HVSMetaGameBehavior::LocalEventHandlerTypeLookup() const {
    // This map replaces the inherited one instead of extending it, so the example entry that the
    // base also lists has to be repeated.
    return {{"LocalGameEventExampleFeature", "LocalGameEventExampleEventHandler"},
            {"HVSPromoCategoriesHandler", "HVSPromoCategoriesProxyEventHandler"}};
}
