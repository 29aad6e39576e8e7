/*
 * Keeps one lazily made manager and a list of raw observer pointers that Status reads. The slot
 * owns the manager, while g_live follows its lifetime, so Existing can answer without creating
 * one.
 */
#include "core/app/PluginObserverManager.h"

#include <algorithm>
#include <memory>

namespace {
// The live list; a plain pointer so that plug-ins can leave it during shutdown.
constinit PluginObserverManager* g_live = nullptr;

std::unique_ptr<PluginObserverManager>& Slot() {
    static std::unique_ptr<PluginObserverManager> instance;
    return instance;
}
}  // namespace

PluginObserverManager::PluginObserverManager() { g_live = this; }
PluginObserverManager::~PluginObserverManager() {
    // If another manager was constructed since, g_live points to that one and must stay.
    if (g_live == this) g_live = nullptr;
}

PluginObserverManager* PluginObserverManager::Existing() { return g_live; }

PluginObserverManager* PluginObserverManager::Instance() {
    if (!Slot()) Slot() = std::make_unique<PluginObserverManager>();
    return Slot().get();
}

void PluginObserverManager::ResetStatics() { Slot().reset(); }

void PluginObserverManager::AddObserver(PluginObserver* observer) {
    if (observer && std::find(pluginObservers.begin(), pluginObservers.end(), observer) == pluginObservers.end())
        pluginObservers.push_back(observer);
}

void PluginObserverManager::RemoveObserver(PluginObserver* observer) {
    pluginObservers.erase(std::remove(pluginObservers.begin(), pluginObservers.end(), observer), pluginObservers.end());
}

std::map<std::string, std::string> PluginObserverManager::Status(ObserverType type) const {
    std::map<std::string, std::string> out;
    for (const PluginObserver* o : pluginObservers) {
        const ObserverType t = o->getType();
        // A TrackerAndAdNetwork observer also answers a Tracker or AdNetwork query, but not a
        // PurchaseBridge one.
        const bool both = t == ObserverType::TrackerAndAdNetwork &&
                          (type == ObserverType::Tracker || type == ObserverType::AdNetwork);
        // Observers sharing a plug-in name share one entry, and the last in list order sets its
        // message.
        if (t == type || both) out[o->pluginName()] = o->errorMessage();
    }
    return out;
}
