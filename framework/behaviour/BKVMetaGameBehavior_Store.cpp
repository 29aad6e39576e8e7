// The sports edition's catalogue and session-end properties.
#include "engine/json/Json.h"
#include "framework/behaviour/BKVMetaGameBehavior.h"
#include "store/catalogue/BKVPackageDefinitions.h"

// The requested type is ignored: each request gets the same factory, returned as a function
// pointer, so no definitions are built until the caller invokes it.
MetaGameBehavior::DefinitionsFactory BKVMetaGameBehavior::getDefinitions(const std::string&) const {
    return &PackageDefinitions::Make<BKVPackageDefinitions>;
}

void BKVMetaGameBehavior::AddSessionEndProperties(engine::Json& eventProperties) {
    eventProperties["Ad Type"] = AdsType;
    eventProperties["Network"] = AdsNetwork;
    eventProperties["Network ID / Number"] = AdsNetworkID;
}
