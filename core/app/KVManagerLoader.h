#pragma once
// Every scene holds one: the first loader of the run instantiates the manager
// templates as its children and keeps itself across scene loads; later loaders
// destroy themselves.
#include <string>
#include <vector>

#include "engine/object/Component.h"

class KVManagerLoader : public engine::Behaviour {
public:
    // Manager templates (template assets); an empty slot is logged and skipped.
    std::vector<engine::Ref<engine::GameObject>> managers;

    // Set when the first loader starts, after every object made in its frame woke.
    static bool hasLoadedManagers;

    // Clears hasLoadedManagers and destroys this loader's object (minigame flow).
    void KillYourself();

    // The tag part that keeps a manager at the scene root, across loads.
    static constexpr const char* kPreserveTag = "PreserveInMinigames";
    static void ResetStatics() { hasLoadedManagers = false; }

    // The scene loader's template and the manager templates it lists, in order.
    // Each folder adds its managers in its Register function.
    static constexpr const char* kLoaderTemplate = "Managers/KVManagerLoader";
    static std::vector<std::string> managerTemplates;
    static void AddManagerTemplate(std::string path) { managerTemplates.push_back(std::move(path)); }
    // The listed templates' assets (an unregistered path gives an empty slot).
    static std::vector<engine::Ref<engine::GameObject>> LoadManagerTemplates();

protected:
    void Awake() override;
    void Start() override;
};
