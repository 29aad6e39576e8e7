#pragma once
// The in-game console for testers: option pages with rows as real controls,
// system-information rows, pinned rows and a trigger tab, drawn with the
// engine's UI on its own overlay canvas above every game window, under one
// root object "DebugConsoleRoot" that survives scene loads. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/input/EventHandlers.h"
#include "engine/object/Component.h"
#include "platform/debugconsole/OptionContainer.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace platform::debugconsole {

struct SystemInfo {
    std::string title;
    std::string value;
    std::string category;
};

class DebugService {
public:
    static constexpr const char* kRootName = "DebugConsoleRoot";
    static constexpr const char* kTriggerTag = "DebugTrigger";
    static constexpr const char* kTriggerCaption = "DBG";
    static constexpr float kTriggerSize = 120;
    // Two taps within this many seconds on the hidden tab's area open the panel.
    static constexpr double kDoubleTapSeconds = 0.4;
    static constexpr int kSortingOrder = 32000;

    enum class Tab { Options, System, More };

    // Null until Init.
    static DebugService* Instance();
    // Makes the console and its overlay (once per run).
    static DebugService& Init();
    static void ResetStatics();

    // ---- pages ----
    void AddOptionContainer(OptionContainer& page);
    void RemoveOptionContainer(OptionContainer& page);
    const std::vector<OptionContainer*>& OptionContainers() const { return pages_; }
    // A page that no row opens, listed under "More".
    void AddMorePage(const std::string& title, std::function<void()> open);

    // ---- information rows ----
    void AddSystemInfo(const std::string& title, const std::string& value, const std::string& category);
    const std::vector<SystemInfo>& SystemInfos() const { return info_; }

    // ---- the panel ----
    // No entry code is configured, so showing never asks for one.
    void ShowDebugPanel(bool requireEntryCode = true);
    void HideDebugPanel();
    bool IsDebugPanelVisible() const;
    void ShowTab(Tab tab);
    Tab CurrentTab() const { return tab_; }
    // Redraws the open tab's rows (values re-read).
    void Refresh();

    // ---- pinning ----
    void PinAllOptions(const std::string& category);
    void ClearPinnedOptions();
    std::vector<const Row*> PinnedRows() const;

    // The overlay's objects.
    engine::GameObject* Root() const;
    engine::GameObject* Trigger() const;
    engine::GameObject* Panel() const;
    // The panel header's slot for the game's own header buttons (the hide button).
    engine::Transform* HeaderSlot() const;
    engine::GameObject* Dock() const;

private:
    DebugService() = default;
    void Build();
    void DrawRows();
    void DrawDock();
    // Lights the open tab's button.
    void MarkTab();
    void ScrollToTop();
    void OnPageChanged(const std::string& member);
    void Listen(OptionContainer& page);

    std::vector<OptionContainer*> pages_;
    std::vector<std::pair<OptionContainer*, int>> listeners_;
    std::vector<std::pair<std::string, std::function<void()>>> morePages_;
    std::vector<SystemInfo> info_;
    std::vector<std::pair<OptionContainer*, std::string>> pinned_;  // page and category
    Tab tab_ = Tab::Options;
    engine::Ref<engine::GameObject> root_, trigger_, panel_, list_, header_, dock_;
    engine::Ref<engine::GameObject> tabs_[3];
};

// Taps on the trigger's area: a plain tap while the tab shows opens the panel;
// while it is hidden (its button off) two taps within the double-tap time do.
class TriggerArea : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    void Tap();
    void OnPointerClick(engine::PointerEventData&) override { Tap(); }

private:
    double lastTap_ = -1;
};

}  // namespace platform::debugconsole
