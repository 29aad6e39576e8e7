#pragma once
// Turns the debug panel on once per run, on the maker's test devices only:
// the console, the title's first page, the system-information rows, the text
// window, and the services the pages call (the screenshot key, the memory
// test, the notification burst, the timed exit). On any other device it
// removes its object before doing anything.
#include <memory>
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/input/Input.h"
#include "engine/routine/Routine.h"
#include "engine/text/DateTime.h"

namespace engine {
class GameObject;
}
namespace engine::render {
class Texture;
}

class DebugPanelInstantiator : public MonoSingleton<DebugPanelInstantiator> {
public:
    static constexpr const char* kTemplatePath = "Managers/DebugPanelInstantiator";
    // The memory test stops here: clearly visible in the texture read-out.
    static constexpr int kMaxWastedTextures = 100;
    static constexpr int kWastedTextureSize = 512;
    static constexpr const char* kBloatStoppedWarning = "Memory bloat stopped at 100 textures";

    static inline bool hasInited = false;
    engine::KeyCode screenshot = engine::KeyCode::F12;
    std::vector<std::shared_ptr<engine::render::Texture>> wastedMemory;

    // "Screenshot--<game path>-yyyy-MM-dd_hh-mm-ss-tt.png" for a local time.
    static std::string ScreenshotName(const std::string& gamePathName, engine::DateTime local);
    // The integer part of dpi x threshold / 160, never below the threshold.
    static int DragThresholdFor(int threshold, float dpi);
    // "\n\n" and the log with every line break doubled.
    static std::string FormatGitLog(const std::string& log);

    void SetDragThresholdByDPI();
    void StartBloatTheMemory();
    void SendAllNotifsDelayed();
    void StartSendingAllNofis() { SendAllNotifsDelayed(); }
    void StartExitApp(int seconds = 3);
    // Writes the screenshot file; its path, or empty when it could not.
    std::string SaveScreenshot(int scale);

    static void ResetStatics() { hasInited = false; }
    static void Register();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void AddSystemInfo();
    // The date strip and the time-scale buttons on the console's overlay.
    static void AddTimeControls(engine::GameObject& overlay);
    engine::Routine BloatTheMemory();
    engine::Routine ExitApp(int seconds);
};

// The name the first-scene navigator adds: the same component.
using SRDebugger_Instantiator = DebugPanelInstantiator;

class DebugPanelShortcuts : public engine::Behaviour {
public:
    enum class PinnedCheats { None = 0, BestOfReelCheats = 1, AllReelCheats = 2 };
    static inline PinnedCheats pinnedCheats = PinnedCheats::None;

    void AddDebug();
    void ShowDebugPanel();
    void ToggleAllReelCheats();
    static void ResetStatics() { pinnedCheats = PinnedCheats::None; }
};
