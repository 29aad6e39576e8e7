#pragma once
// The store window as the shared buttons open it: a title, the coin and gem
// balances and a close button. Its packages come with the store.
#include <functional>
#include <utility>

#include "ui/windows/MXRWindow.h"

namespace engine {
class Text;
}

class KVStoreProxy : public MXRWindow {
public:
    bool outOfCoins = false;
    // Runs once when the window closes, whether or not something was bought.
    std::function<void()> onStoreClosed;
    engine::Ref<engine::Text> coinBalance;
    engine::Ref<engine::Text> gemBalance;

    // `outOfCoinsLoop` marks an opening for lack of coins; `onClose` may be empty.
    void Init(bool outOfCoinsLoop, std::function<void()> onClose) {
        outOfCoins = outOfCoinsLoop;
        onStoreClosed = std::move(onClose);
        RefreshBalances();
    }
    // The player's balances into the two texts.
    void RefreshBalances();

    // "Prefabs/Windows/KVStoreProxy".
    static void RegisterTemplate();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
