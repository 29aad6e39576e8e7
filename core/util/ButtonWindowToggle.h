#pragma once
// Opens one of the shared windows, optionally closing the window that holds
// the button first in the queue order (the new window shows next).
#include <functional>
#include <map>

#include "core/util/KVWindowPool.h"
#include "core/util/MyButton.h"

class ButtonWindowToggle : public MyButton {
public:
    ButtonWindowToggle();

    // The window object that holds the button, or none.
    engine::Ref<engine::GameObject> selfWindow;
    bool closeSelf = false;
    KVWindowPool toggleWindow = KVWindowPool::NONE;
    // What each window choice opens; the bool is the queue's show-next flag.
    std::map<KVWindowPool, std::function<void(bool)>> ToggleActions;

    void OnButtonClick() override;

    static constexpr const char* kTemplatePath = "Widgets/WindowToggleButton";
    static void RegisterTemplate();
};
