#pragma once
// The update popup: opens the store page; closable unless the update is forced.
#include <string>

#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
}

class KVUpdatePromptPopup : public MXRWindow {
public:
    engine::Ref<engine::Button> update_button;
    engine::Ref<engine::Button> close_button;
    std::string current_url;

    // Keeps the address; the close button shows only when the update is not a must.
    void Setup(const std::string& url, bool mustUpdate);
    void Wire();
};
