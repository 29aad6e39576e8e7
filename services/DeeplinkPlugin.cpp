#include "services/DeeplinkPlugin.h"

#include "platform/Platform.h"
#include "platform/links/DeepLinkSource.h"

void DeeplinkPlugin::SendDeferredLinkToAdjust() {
    if (auto* p = platform::Platform::Current())
        if (auto* links = p->DeepLinks()) links->SendDeferredLinkToAttribution();
}
