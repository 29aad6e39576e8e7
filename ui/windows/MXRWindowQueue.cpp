/*
 * Runs a queue of windows in which the front entry is the one being shown. A request turns a type
 * name into an object, from the cache or from a template, queues it, and shows it at once when
 * nothing is current. Showing records the current window, schedules its activation and hooks its
 * close callback; that callback removes the head and shows the next entry, so the queue moves
 * itself on. The head therefore has to stay in place until its window has closed.
 */
#include "ui/windows/MXRWindowQueue.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/app/CompanyDevices.h"
#include "core/app/PrefabsFromFolder.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Templates.h"
#include "engine/runtime/Time.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "ui/themes/KVResources.h"
#include "ui/windows/KVWindowBackgroundHandler.h"
#include "ui/windows/MXRWindow.h"
#include "ui/windows/MXRWindowSetting.h"
#include "ui/windows/WindowTypeName.h"

namespace {

bool IsExclusive(const MXRWindowSetting* setting) {
    using Type = KVWindowBackgroundHandler::KVWindowBackgroundType;
    // A window without settings counts as not exclusive, so onWindowOpened receives false for it.
    return setting && (setting->backgroundType == Type::EXCLUSIVE || setting->backgroundType == Type::BLUR_EXCLUSIVE);
}

bool OnTestDevice() {
    // With no CompanyDevices instance the device counts as an ordinary one and no history is kept.
    CompanyDevices* devices = CompanyDevices::Instance();
    return devices && devices->CompanyDevice();
}

}  // namespace

// The host is kept twice: host_ for direct access, and hostRef_ for callbacks that may run after
// the host is destroyed and have to notice it.
MXRWindowQueue::MXRWindowQueue(engine::Behaviour& host) : debugOps(kOpsHeader), host_(&host), hostRef_(&host) {}

engine::Transform& MXRWindowQueue::Container() const {
    return templateLoader ? templateLoader->transform() : host_->transform();
}

// Finds or builds the object for a window and returns null if neither template path exists or
// instantiation fails. GetWindow reports the failure and caches the result.
engine::GameObject* MXRWindowQueue::LoadTemplate(const std::string& objectName) {
    engine::Transform& container = Container();
    // A window already under the container (left there by an earlier cache) is reused.
    for (int i = 0; i < container.childCount(); ++i) {
        engine::GameObject& child = container.GetChild(i)->gameObject();
        if (child.name() == objectName && !child.markedForDestroy()) return &child;
    }
    // A loader with an empty folder still acts as the container; only the path falls back to the
    // default, for example "Prefabs/Windows/LeaguesWindowManager".
    const std::string folder = templateLoader && !templateLoader->folder.empty() ? templateLoader->folder : kWindowFolder;
    const std::string shared = folder + "/" + objectName;
    // A title's own look, when it has one, wins over the shared template.
    const std::string own = KVResources::gameResourcesPath() + shared;
    const std::string path = engine::Templates::Exists(own) ? own : shared;
    if (!engine::Templates::Exists(path)) return nullptr;

    // Built below an inactive holder and kept inactive, so the window does not
    // wake (or run its enable and disable callbacks) before its turn.
    if (!staging_) {
        engine::GameObject* holder = engine::GameObject::Create("WindowStaging", &container.gameObject());
        holder->SetActive(false);
        staging_ = holder;
    }
    engine::GameObject* made = engine::Templates::Instantiate(path, &staging_->transform());
    if (!made) return nullptr;
    // Has to come before the move out of the holder: under the container only the object's own
    // flag keeps it inactive.
    made->SetActive(false);
    // The child scan above, IsWindowInQueue and ShowingWindow all find windows by this exact name.
    made->SetName(objectName);
    made->transform().SetParent(&container, false);
    return made;
}

// The cache is keyed by the full type name, while the template is looked up by the short one. An
// object without an MXRWindow component is given one, so a non-null result can always be queued.
MXRWindow* MXRWindowQueue::GetWindow(const std::string& typeName) {
    if (auto it = windows.find(typeName); it != windows.end()) {
        if (it->second && !it->second->markedForDestroy()) {
            engine::GameObject& cached = *it->second;
            if (MXRWindow* window = cached.GetComponent<MXRWindow>()) return window;
            return &cached.AddComponent<MXRWindow>();
        }
        // The cached object has been destroyed, so the stale entry goes and the window is loaded
        // afresh below.
        windows.erase(it);
    }
    engine::GameObject* made = LoadTemplate(WindowObjectName(typeName));
    if (!made) {
        engine::Log::Error("MXRWindowManager: Could Not GetWindow for type " + typeName + "!!");
        return nullptr;
    }
    MXRWindow* window = made->GetComponent<MXRWindow>();
    if (!window) window = &made->AddComponent<MXRWindow>();
    windows[typeName] = made;
    return window;
}

MXRWindow* MXRWindowQueue::ShowUGUIMonolith(const std::string& typeName, bool showNext) {
    MXRWindow* window = GetWindow(typeName);
    if (!window) {
        engine::Log::Error("MXRWindowManager: Could Not ShowUGUIMonolith for type " + typeName + "!!");
        return nullptr;
    }
    engine::GameObject* object = &window->gameObject();
    // An object is queued at most once. A repeated request returns the same window and leaves its
    // place unchanged, even with showNext.
    const bool queued = std::any_of(uguiWindowQueue.begin(), uguiWindowQueue.end(),
                                    [object](const engine::Ref<engine::GameObject>& e) { return e.get() == object; });
    if (!queued) {
        if (!showNext) {
            uguiWindowQueue.emplace_back(object);
            AddOp("#23D5F5", "enqueueing " + object->name());
        } else {
            // The shown window must remain at index 0. With A shown and B waiting, a showNext
            // request for C gives A, C, B; with nothing shown, C goes to the front.
            const size_t at = std::min<size_t>(currentWindow ? 1 : 0, uguiWindowQueue.size());
            uguiWindowQueue.insert(uguiWindowQueue.begin() + static_cast<std::ptrdiff_t>(at), engine::Ref(object));
        }
    }
    // Only an idle queue starts here; otherwise the entry waits for WindowClosed. The owner hears
    // true after the window has been set up, not before.
    if (!currentWindow) {
        ShowWindow();
        if (stateChanged) stateChanged(true);
    }
    return window;
}

void MXRWindowQueue::ShowWindow() {
    // A waiting window destroyed from outside is skipped.
    while (!uguiWindowQueue.empty() && !uguiWindowQueue.front()) uguiWindowQueue.pop_front();
    if (uguiWindowQueue.empty()) return;

    engine::GameObject* head = uguiWindowQueue.front().get();
    MXRWindowSetting* setting = head->GetComponent<MXRWindowSetting>();
    currentWindow = head;
    currentWindowSetting = setting;
    AddOp("#E973EE", "show window...");

    // Activation follows on unscaled time, so it also happens while the game is
    // paused; the background starts its fade at once.
    CancelActivation();
    // Both are held as Refs because the window or the host can be destroyed during the delay; the
    // call then does nothing.
    engine::Ref<engine::GameObject> target(head);
    engine::Ref<engine::Behaviour> host = hostRef_;
    activation_ = engine::Tweens::DelayedCall(
        kActivationDelay,
        [target, host] {
            if (host && target) target->SetActive(true);
        },
        true);
    activation_.SetTarget(host_);
    AddOp("#E9991D", "activating " + head->name());

    MXRWindow* window = head->GetComponent<MXRWindow>();
    window->Setup(setting, queueName);
    // A handler already on the window is kept and runs before the queue moves on. The host is
    // tested before WindowClosed is called because the queue lives inside the host, and `this` is
    // invalid once the host is gone.
    std::function<void(MXRWindow*)> earlier = std::move(window->OnWindowClosed);
    window->OnWindowClosed = [earlier, host, this](MXRWindow* closed) {
        if (earlier) earlier(closed);
        if (host) WindowClosed(closed);
    };

    onWindowOpened.Invoke(IsExclusive(setting));
    if (backgroundHandler) backgroundHandler->HandleWindowShowing(setting);
}

void MXRWindowQueue::WindowClosed(MXRWindow* window) {
    // Cleared by CloseAllWindows, or a window that is no longer the head (one
    // still playing its exit after the queue was cleared and refilled).
    if (uguiWindowQueue.empty()) return;
    if (window && uguiWindowQueue.front().get() != &window->gameObject()) return;
    // A window closed within the activation delay must not be switched on afterwards.
    CancelActivation();
    uguiWindowQueue.pop_front();
    // Cleared before the event, so listeners no longer see the closed window as current.
    currentWindow.reset();
    currentWindowSetting.reset();
    if (window) AddOp("#D7F377", "window closed " + window->gameObject().name());
    onWindowClosed.Invoke();
    if (!uguiWindowQueue.empty()) {
        ShowWindow();
        // The owner and the background are told only when the queue runs empty. With A and B
        // queued, closing A shows B without a state change; closing B reports false and closes the
        // backgrounds.
        return;
    }
    if (stateChanged) stateChanged(false);
    if (backgroundHandler) backgroundHandler->CloseBackgrounds();
}

void MXRWindowQueue::CancelActivation() {
    if (activation_) activation_.Kill();
    // Dropping the handle as well as killing the call leaves nothing for ActivationPending to
    // report.
    activation_ = engine::Tween();
}

bool MXRWindowQueue::ActivationPending() const { return activation_.IsActive(); }

// Compares short names, so two types that differ only in namespace match the same entry.
MXRWindow* MXRWindowQueue::IsWindowInQueue(const std::string& typeName) const {
    const std::string name = WindowObjectName(typeName);
    for (const auto& entry : uguiWindowQueue)
        if (entry && entry->name() == name) return entry->GetComponent<MXRWindow>();
    return nullptr;
}

bool MXRWindowQueue::ShowingWindow(const std::string& typeName) const {
    return currentWindow && currentWindow->name() == WindowObjectName(typeName);
}

void MXRWindowQueue::CloseCurrentWindow() {
    // The queue is not touched here; it advances when the window's close callback reaches
    // WindowClosed.
    if (currentWindow) MXRWindow::CloseWindow(currentWindow.get());
}

void MXRWindowQueue::CloseAllWindows() {
    // Taken before the references are reset, since the window is closed only after the queue has
    // been emptied.
    engine::GameObject* shown = currentWindow.get();
    CancelActivation();
    // Emptying the queue first makes WindowClosed return early for this window, so closing it
    // neither shows the next entry nor raises onWindowClosed.
    uguiWindowQueue.clear();
    // A kept window is not held as the current one after the queue is cleared.
    currentWindow.reset();
    currentWindowSetting.reset();
    if (shown) MXRWindow::CloseWindow(shown);
    if (stateChanged) stateChanged(false);
    if (backgroundHandler) backgroundHandler->CloseBackgrounds();
}

MXRWindowSetting* MXRWindowQueue::GetCurrentWindowSetting() const { return currentWindowSetting.get(); }

engine::GameObject* MXRWindowQueue::CurrentWindow() const { return currentWindow.get(); }

void MXRWindowQueue::AddOp(const char* colour, const std::string& text) {
    if (!OnTestDevice()) return;
    debugOps += fmt::format("\n<color={0}>{1}: {2}</color>", colour, engine::Time::realtimeSinceStartup(), text);
}

void MXRWindowQueue::ClearOps() { debugOps = kOpsHeader; }

std::string MXRWindowQueue::DebugQueuedWindows() const {
    std::string out = fmt::format("<color={0}>Current Screen Id: {1}</color>\n", "#F37CBE",
                                  SceneTypeName(MetaGameBehavior::Current().getActiveSceneType()));
    out += " ";
    out += "MXRWindowManager Queued Windows:<color=#B5DB11>\n";
    for (const auto& entry : uguiWindowQueue)
        if (entry) out += entry->name() + "\n";
    out += "</color>";
    out += debugOps;
    // This closes the size tag that kOpsHeader opens at the start of debugOps.
    out += "\n\n\n</size>{end of log}\n\n\n";
    return out;
}
