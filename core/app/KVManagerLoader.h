#pragma once
// Every scene holds one: the first loader of the run instantiates the manager
// templates as its children and keeps itself across scene loads; later loaders
// destroy themselves.
#include <map>
#include <string>
#include <vector>

#include "core/app/Kavelin.h"
#include "engine/object/Component.h"

class KVManagerLoader : public engine::Behaviour {
public:
    // Manager templates (template assets); an empty slot is logged and skipped.
    std::vector<engine::Ref<engine::GameObject>> managers;
    // The template path of each slot, when known: a manager of other titles is skipped.
    std::vector<std::string> managerPaths;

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
    // A manager of the listed titles only.
    static void AddManagerTemplate(std::string path, std::vector<Kavelin::GameNames> titles);
    // Paths listed for some titles only, with those titles.
    static std::map<std::string, std::vector<Kavelin::GameNames>> titleManagers;
    // The manager of `path` is made for the running title. Asked when the
    // loader wakes: the loader is built before the title is known.
    static bool ForRunningTitle(const std::string& path);
    // The listed templates' assets (an unregistered path gives an empty slot).
    static std::vector<engine::Ref<engine::GameObject>> LoadManagerTemplates();

protected:
    void Awake() override;
    void Start() override;
};
