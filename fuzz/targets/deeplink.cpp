// Deep-link payloads in the three forms they reach the game: the first byte
// picks an address handed over by the social network or the attribution
// service, a pending action text (an action record or a bare encoded payload),
// or the data of the notification that opened the app. Every action queued is
// then performed against a fresh player.
#include <memory>
#include <string>

#include "core/app/App.h"
#include "core/app/DeeplinkComponent.h"
#include "core/net/DeeplinkUri.h"
#include "fuzz/support/FuzzGame.h"
#include "platform/Platform.h"
#include "platform/links/DeepLinkSource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    hbfuzz::FreshPlayer();
    const std::string text(hbfuzz::Text(data + 1, size - 1));
    platform::DeepLinkSource* source = platform::Platform::Current()->DeepLinks();
    source->Clear();

    // A fresh component per input; the app's component list owns it.
    App::components.reset();
    auto* links = new DeeplinkComponent("Zorbalee", "NativeCallbacks");
    switch (data[0] % 4) {
        case 0: links->CheckForDeeplinkUrl(text, DeeplinkSource::Facebook); break;
        case 1: links->CheckForDeeplinkUrl(text, DeeplinkSource::Adjust); break;
        case 2:
            source->InjectAction(text);
            links->CheckForNormalDeeplink();
            break;
        case 3:
            source->SetNotificationData(text);
            links->CheckForNormalDeeplink();
            break;
    }
    (void)DeeplinkUri(text);
    (void)DeeplinkUri(text, true);
    for (int i = 0; i < 64 && links->DequeueDeeplinkAction(); ++i) {
    }
    links->Flush();
    source->Clear();
    hbfuzz::Step(1);
    return 0;
}
