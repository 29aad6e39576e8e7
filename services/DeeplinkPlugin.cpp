/*
 * Forwards each request to the platform's deep-link source and keeps no state of its own. Without
 * a platform or a source, queries give empty results and commands do nothing.
 */
#include "services/DeeplinkPlugin.h"

#include "core/net/DeeplinkAction.h"
#include "engine/base/Log.h"
#include "platform/Platform.h"
#include "platform/links/DeepLinkSource.h"

namespace {
platform::DeepLinkSource* Links() {
    auto* p = platform::Platform::Current();
    return p ? p->DeepLinks() : nullptr;
}
}  // namespace

void DeeplinkPlugin::SendDeferredLinkToAdjust() {
    if (auto* links = Links()) links->SendDeferredLinkToAttribution();
}

DeeplinkAction DeeplinkPlugin::GetAction() {
    // The text is read afresh on each call; reading does not report the action as consumed, which
    // is left to NotifyActionConsumed.
    const std::string text = GetActionText();
    return text.empty() ? DeeplinkAction() : DeeplinkAction(text);
}

std::string DeeplinkPlugin::GetActionText() {
    auto* links = Links();
    return links ? links->GetAction() : std::string();
}

std::string DeeplinkPlugin::GetNotificationData() {
    auto* links = Links();
    return links ? links->GetNotificationData() : std::string();
}

void DeeplinkPlugin::NotifyActionConsumed(const std::string& identifier) {
    // Logged before the source is looked up, so the line appears even when there is none.
    engine::Log::Warning("DeeplinkPlugin. Notify action [" + identifier + "] as consumed");
    if (auto* links = Links()) links->NotifyConsumed(identifier);
}

std::string DeeplinkPlugin::GetMoreGamesReferal() {
    auto* links = Links();
    return links ? links->GetReferral() : std::string();
}
