#pragma once
// An event's own popup for tests: a plain window that tells its handler when
// it closes, as every event popup does.
#include <memory>

#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "events/framework/KVEventHandler.h"
#include "framework/popups/PlaceholderWindow.h"
#include "ui/windows/MXRWindow.h"

namespace hbtest {

class RecordingEventPopup : public MXRWindow {
public:
    static constexpr const char* kType = "RecordingEventPopup";
    static void Register() {
        engine::TypeRegistry::Register<RecordingEventPopup>(kType);
        PlaceholderWindow::RegisterTemplate(
            kType, "TEST EVENT", "The event's own window.",
            [](engine::GameObject& root) -> MXRWindow& { return root.AddComponent<RecordingEventPopup>(); });
    }

    std::weak_ptr<KVEventHandler> handler;

protected:
    void OnDisable() override {
        MXRWindow::OnDisable();
        if (auto h = handler.lock()) h->OnMyEventPopupClosed();
    }
};

}  // namespace hbtest
