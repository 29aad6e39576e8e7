#pragma once
// The store window as the shared buttons open it. Its content comes with the store.
#include <functional>
#include <utility>

#include "ui/windows/MXRWindow.h"

class KVStoreProxy : public MXRWindow {
public:
    bool outOfCoins = false;
    std::function<void()> onStoreClosed;

    // Opens the store's content; `outOfCoinsLoop` marks an opening for lack of coins.
    void Init(bool outOfCoinsLoop, std::function<void()> onClose) {
        outOfCoins = outOfCoinsLoop;
        onStoreClosed = std::move(onClose);
    }
};
