/*
 * Keeps the window queues by name, creates them when first needed and stacks them by camera depth.
 * ShowPopup finds or creates a manager and hands it the window; ShowPopupOnTop does the same under
 * a freshly numbered name. When a queue empties, its manager calls back into OnFinalWindowClosed,
 * which removes topmost queues and leaves the others for reuse. Templates must be registered
 * before BuildSceneContent instantiates the controller.
 */
#include "ui/windows/JNXWindowQueueController.h"

#include "engine/base/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "ui/windows/KVWindowManager.h"

namespace {

constexpr const char* kCloneSuffix = "(Clone)";

}  // namespace

// Makes a manager from the template, labels it, places it above the earlier queues and records it.
// It doesn't check for an existing queue of that name and would replace its entry, so callers look
// the name up first.
JNXWindowManager* JNXWindowQueueController::CreateQueue(const std::string& queueName) {
    engine::Transform* parent = windowManagersParent ? windowManagersParent.get() : &transform();
    engine::GameObject* made = engine::Templates::Instantiate(managerTemplate, parent);
    JNXWindowManager* manager = made ? made->GetComponent<JNXWindowManager>() : nullptr;
    if (!manager) {
        engine::Log::Error("JNXWindowQueueController: no window manager template at " + managerTemplate);
        // An object without the manager component is of no use, so it is removed instead of being
        // left in the scene.
        if (made) engine::Destroy(made);
        return nullptr;
    }
    std::string name = made->name();
    const size_t clone = name.find(kCloneSuffix);
    const std::string label = " [" + queueName + "]";
    // The label takes the place of the clone suffix: "Manager(Clone)" becomes "Manager
    // [queue_main]". A name without the suffix gets the label at its end.
    if (clone != std::string::npos)
        name.replace(clone, std::char_traits<char>::length(kCloneSuffix), label);
    else
        name += label;
    made->SetName(name);
    manager->SetQueueName(queueName);
    engine::Ref<JNXWindowQueueController> self(this);
    manager->OnFinalWindowClosed = [self](const std::string& emptied) {
        if (self) self->OnFinalWindowClosed(emptied);
    };

    // Depths and positions only grow: a later queue always renders above every
    // earlier one, also after some were destroyed.
    if (latestQueueCameraDepth == -1) {
        // The value -1 marks that no queue was made yet. The first one keeps the template's depth
        // and position, which become the base for later queues.
        latestQueueCameraDepth = manager->CameraDepth();
        latestQueueLocalPosition = made->transform().localPosition();
    } else {
        // With the default template the first queue has depth 10, the second 11 and the third 12,
        // each shifted 6 further along x.
        latestQueueCameraDepth += 1;
        manager->SetCameraDepth(latestQueueCameraDepth);
        latestQueueLocalPosition = latestQueueLocalPosition + arbitraryQueuePositionOffset;
        made->transform().SetLocalPosition(latestQueueLocalPosition);
    }
    // Windows must take taps even in a scene that brought no event system.
    if (!engine::EventSystem::current()) made->AddComponent<engine::EventSystem>();
    existingQueues[queueName] = manager;
    return manager;
}

MXRWindow* JNXWindowQueueController::ShowPopup(const std::string& typeName, const std::string& queueName,
                                               bool showNext) {
    JNXWindowManager* manager = GetWindowManagerForQueue(queueName);
    if (!manager) manager = CreateQueue(queueName);
    return manager ? manager->ShowUGUIMonolith(typeName, showNext) : nullptr;
}

MXRWindow* JNXWindowQueueController::ShowPopupOnTop(const std::string& typeName) {
    // Counting starts at -1, so the first topmost queue is "queue_topmost_0".
    ++topmostQueue;
    const std::string queueName = engine::Format(kTopmostQueueFormat, topmostQueue);
    MXRWindow* window = ShowPopup(typeName, queueName, false);
    // The manager exists only after ShowPopup has run, so it is looked up here. This entry is what
    // lets OnFinalWindowClosed tell a topmost queue from a lasting one.
    if (JNXWindowManager* manager = GetWindowManagerForQueue(queueName)) topmostQueues[queueName] = manager;
    return window;
}

void JNXWindowQueueController::OnFinalWindowClosed(const std::string& queueName) {
    auto it = topmostQueues.find(queueName);
    // The main and flyout queues are never in this map, so they survive being emptied.
    if (it == topmostQueues.end()) return;
    if (it->second) engine::Destroy(&it->second->gameObject());
    topmostQueues.erase(it);
    existingQueues.erase(queueName);
    // Numbering restarts only when no topmost queue is left, which keeps names unique: with 0 and
    // 1 open, closing 0 makes the next one 2. The camera depth isn't wound back.
    if (topmostQueues.empty()) topmostQueue = -1;
}

JNXWindowManager* JNXWindowQueueController::GetWindowManagerForQueue(const std::string& queueName) const {
    auto it = existingQueues.find(queueName);
    return it == existingQueues.end() ? nullptr : it->second.get();
}

JNXWindowManager* JNXWindowQueueController::GetOrCreateWindowManagerForQueue(const std::string& queueName) {
    JNXWindowManager* manager = GetWindowManagerForQueue(queueName);
    return manager ? manager : CreateQueue(queueName);
}

// Like the other lookups by queue name below, this doesn't create a queue: an unknown name gives
// null, false, 0 or no action.
MXRWindow* JNXWindowQueueController::GetWindowForQueue(const std::string& typeName, const std::string& queueName) {
    JNXWindowManager* manager = GetWindowManagerForQueue(queueName);
    return manager ? manager->GetWindow(typeName) : nullptr;
}

bool JNXWindowQueueController::ShowingWindowForQueue(const std::string& typeName, const std::string& queueName) const {
    JNXWindowManager* manager = GetWindowManagerForQueue(queueName);
    return manager && manager->ShowingWindow(typeName);
}

engine::GameObject* JNXWindowQueueController::CurrentWindowForQueue(const std::string& queueName) const {
    JNXWindowManager* manager = GetWindowManagerForQueue(queueName);
    return manager ? manager->CurrentWindow() : nullptr;
}

void JNXWindowQueueController::CloseCurrentWindowForQueue(const std::string& queueName) {
    if (JNXWindowManager* manager = GetWindowManagerForQueue(queueName)) manager->CloseCurrentWindow();
}

int JNXWindowQueueController::GetActiveAndQueuedWindowCountForQueue(const std::string& queueName) const {
    JNXWindowManager* manager = GetWindowManagerForQueue(queueName);
    return manager ? manager->GetActiveAndQueuedWindowCount() : 0;
}

// Sums over every recorded queue, topmost ones included, and skips entries whose manager is gone.
int JNXWindowQueueController::GetActiveAndQueuedWindowCount() const {
    int count = 0;
    for (const auto& [name, manager] : existingQueues)
        if (manager) count += manager->GetActiveAndQueuedWindowCount();
    return count;
}

std::string JNXWindowQueueController::DebugWindowQueues() const {
    std::string out;
    for (const auto& [name, manager] : existingQueues)
        if (manager) out += manager->DebugQueuedWindows();
    return out;
}

void JNXWindowQueueController::RegisterTemplates() {
    JNXWindowManager::RegisterTemplate();
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) {
        auto& controller = root.AddComponent<JNXWindowQueueController>();
        // Queues made later are parented here; CreateQueue falls back to the controller's own
        // transform when this is unset.
        controller.windowManagersParent = &engine::GameObject::Create("windowManagersParent", &root)->transform();
    });
}

void JNXWindowQueueController::BuildSceneContent() {
    engine::Templates::Instantiate(kTemplatePath);
    engine::GameObject::Create("KVWindowManager")->AddComponent<KVWindowManager>();
}
