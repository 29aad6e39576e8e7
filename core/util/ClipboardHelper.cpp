/*
 * Looks up the platform and its clipboard service anew on each call, so nothing is cached and
 * either of them may be absent.
 */
#include "core/util/ClipboardHelper.h"

#include "platform/Platform.h"
#include "platform/system/DeviceServices.h"

namespace {
platform::Clipboard* Clip() {
    platform::Platform* device = platform::Platform::Current();
    return device ? device->Clip() : nullptr;
}
}  // namespace

std::string ClipboardHelper::clipBoard() {
    platform::Clipboard* clip = Clip();
    return clip ? clip->Text() : std::string();
}

void ClipboardHelper::SetClipBoard(const std::string& text) {
    if (platform::Clipboard* clip = Clip()) clip->CopyToClipboard(text, "");
}
