/*
 * Holds the shared stack of back actions and runs the last one that is set.
 */
#include "core/util/DeviceKeypressManager.h"

#include "engine/text/Format.h"

std::vector<DeviceKeypressManager::Action> DeviceKeypressManager::BackStack;

void DeviceKeypressManager::AddBackAction(const Action&) {}

void DeviceKeypressManager::RemoveBackAction(const Action&) {}

void DeviceKeypressManager::DoFirstValidBackAction() {
    while (!BackStack.empty()) {
        Action action = std::move(BackStack.back());
        // Removed before it runs, so the action may itself change the stack.
        BackStack.pop_back();
        if (action) {
            action.run();
            return;
        }
    }
}

std::string DeviceKeypressManager::FormatAction(const Action& action) {
    return engine::Format("{0}.{1}", action.target, action.method);
}
