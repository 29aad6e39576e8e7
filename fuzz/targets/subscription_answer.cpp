// What the subscriptions resource answers, and what the cache holds: the
// first byte picks the form.
//   0: a state answer read as version 1;  1: read as version 2;
//   2: a collect answer;                  3: a registration answer;
//   4: a cached record read at start.
// Any text keeps the economy readable and the records whole, never a crash.
#include <memory>
#include <string>

#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "fuzz/support/FuzzGame.h"
#include "store/purchases/NativePurchase.h"
#include "store/subscriptions/SubscriptionHandler.h"
#include "store/subscriptions/SubscriptionModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hbfuzz::FreshPlayer();
    if (size == 0) return 0;
    SubscriptionHandler* handler = SubscriptionHandler::Instance();
    if (!handler) __builtin_trap();
    handler->currentGoldenSub.reset();
    handler->currentSilverSub.reset();
    const std::string text(hbfuzz::Text(data + 1, size - 1));
    bool ok = false;
    const engine::Json parsed = engine::ParseJson(text, &ok);
    const engine::Json answer = ok ? parsed : engine::Json();
    switch (data[0] % 5) {
        case 0: handler->ReadVersion1(answer); break;
        case 1: handler->ReadVersion2(answer); break;
        case 2: handler->OnCollectAnswer(ok ? std::make_shared<engine::Json>(answer) : nullptr); break;
        case 3: {
            NativePurchase purchase("com.harbrook.zorbalee.golden_ticket_subscription");
            purchase.TransactionId = "LS-fuzz";
            handler->OnRegistrationAnswer(purchase, ok ? std::make_shared<engine::Json>(answer) : nullptr);
            break;
        }
        default:
            engine::PlayerPrefs::SetString(SubscriptionHandler::kGoldenCacheKey, text);
            handler->LoadCurrentSubscription();
            break;
    }
    // The records that were kept still serialise and read back.
    for (SubscriptionModel* model : handler->eitherSubscription()) {
        std::shared_ptr<SubscriptionModel> back = SubscriptionModel::Deserialize(model->Serialize());
        if (!back || back->expire_at != model->expire_at || back->packageName != model->packageName) __builtin_trap();
    }
    hbfuzz::Step(1);
    return 0;
}
