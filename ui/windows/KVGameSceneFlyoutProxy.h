#pragma once
// A placeholder flyout window that only runs a callback whenever it shows.
#include <functional>

#include "ui/windows/MXRWindow.h"

class KVGameSceneFlyoutProxy : public MXRWindow {
public:
    std::function<void()> onShowCallback;

    void setCallback(std::function<void()> callback) { onShowCallback = std::move(callback); }
    void Close() { gameObject().SetActive(false); }

    static void Register();

protected:
    void OnEnable() override;
};
