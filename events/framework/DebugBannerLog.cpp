/*
 * Puts the given text on the banner's label, if one is bound.
 */
#include "events/framework/DebugBannerLog.h"

#include "engine/ui/Text.h"

void DebugBannerLog::Setup(const std::string& text) {
    if (log) log->SetText(text);
}
