/*
 * Runs the stored callback from OnEnable, after the base window has done its own enabling, and
 * registers a template whose root stretches over its whole parent.
 */
#include "ui/windows/KVGameSceneFlyoutProxy.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/RectTransform.h"
#include "framework/behaviour/MonolithWindows.h"

void KVGameSceneFlyoutProxy::OnEnable() {
    MXRWindow::OnEnable();
    // Calls a copy, so a callback that replaces onShowCallback through setCallback does not
    // destroy the function object it is running in. An empty one is skipped.
    if (std::function<void()> callback = onShowCallback) callback();
}

void KVGameSceneFlyoutProxy::Register() {
    engine::TypeRegistry::Register<KVGameSceneFlyoutProxy>("KVGameSceneFlyoutProxy");
    engine::Templates::Register(std::string(monolith::kWindowFolder) + "KVGameSceneFlyoutProxy",
                                [](engine::GameObject& root) {
                                    auto& rect = root.AddComponent<engine::RectTransform>();
                                    rect.SetAnchors({0, 0}, {1, 1});
                                    rect.SetSizeDelta({0, 0});
                                    root.AddComponent<KVGameSceneFlyoutProxy>();
                                });
}
