#pragma once
// Keeps the plug-ins that report their status (trackers, ad networks, the
// purchase bridge) for the debug pages. Plug-ins register when created and
// leave when destroyed; the list does not own them.
#include <map>
#include <string>
#include <vector>

enum class ObserverType { Tracker = 0, AdNetwork = 1, TrackerAndAdNetwork = 2, PurchaseBridge = 3 };

class PluginObserver {
public:
    virtual ~PluginObserver() = default;
    virtual ObserverType getType() const = 0;
    virtual std::string pluginName() const = 0;
    virtual std::string errorMessage() const { return {}; }
    virtual bool isWorking() const { return true; }
    virtual bool isInitialized() const { return true; }
};

class PluginObserverManager {
public:
    // The one manager, made on first use.
    PluginObserverManager();
    ~PluginObserverManager();

    static PluginObserverManager* Instance();
    // The list when one exists; makes none.
    static PluginObserverManager* Existing();
    static void ResetStatics();

    // Adds once.
    void AddObserver(PluginObserver* observer);
    void RemoveObserver(PluginObserver* observer);
    // Plug-in name to error message of the observers of `type`; Tracker and
    // AdNetwork also list the observers that are both.
    std::map<std::string, std::string> Status(ObserverType type) const;

    std::vector<PluginObserver*> pluginObservers;
};
