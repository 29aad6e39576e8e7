/*
 * Holds the non-template half of the singleton classes: resetting their static state, deciding
 * whether one may be made, choosing among instances found, and creating one from a resource. Types
 * arrive as type_info, names or function pointers, which keeps this code free of the concrete
 * classes. Reset functions gather in one list through TrackStatics and are run together by
 * ResetAll.
 */
#include "core/app/Singletons.h"

#include "core/app/App.h"
#include "core/util/D.h"
#include "core/util/LoadTimer.h"
#include "engine/base/Log.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/runtime/Application.h"
#include "ui/themes/KVResources.h"

namespace {
// A local static is built on first use, so TrackStatics also works when called during static
// initialisation, before this file's own globals would be ready.
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}
}  // namespace

// Runs the functions in the order they were tracked and keeps the list, so it can be called again.
void SingletonStatics::ResetAll() {
    for (auto reset : Resets()) reset();
}

namespace singletons_detail {

// Prefers the registered name and falls back to the class name for types that were never
// registered.
std::string TypeNameOf(const std::type_info& type) {
    std::string name = engine::TypeRegistry::NameOf(std::type_index(type));
    return name.empty() ? engine::TypeRegistry::ClassNameOf(std::type_index(type)) : name;
}

// Repeats are not filtered: a function tracked twice runs twice per reset.
void TrackStatics(void (*reset)()) { Resets().push_back(reset); }

// Refuses creation outside play and during shutdown, whether the engine or App reports the quit.
bool MayCreate() {
    return engine::Application::isPlaying() && !engine::Application::isQuitting() && !App::IsQuitting();
}

namespace {
std::string Describe(const std::vector<engine::Component*>& found, size_t i) {
    return found[i] ? "instances[" + std::to_string(i) + "] = " + found[i]->name()
                    : "instances[" + std::to_string(i) + "] is null";
}
// Searches from the back and skips nulls: {A, B, null} gives B, and a list of nulls gives null.
engine::Component* LastFound(const std::vector<engine::Component*>& found) {
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        if (*it) return *it;
    return nullptr;
}
}  // namespace

// Returns null for an empty list and the sole element for a list of one, even if that is null.
// Longer lists are reported in full and the last non-null entry wins.
engine::Component* PickFound(const std::vector<engine::Component*>& found, const std::string& typeName,
                             MultipleStyle style) {
    if (found.empty()) return nullptr;
    if (found.size() == 1) {
        if (!found[0] && style == MultipleStyle::SelfGenerating)
            D::LogClientError(Describe(found, 0), "default", nullptr);
        return found[0];
    }
    const std::string count = std::to_string(found.size());
    // Self-generating singletons report everything in one message; the other style logs a summary
    // and then one entry per instance, attached to that instance.
    if (style == MultipleStyle::SelfGenerating) {
        std::string message = typeName + " found: " + count + " (more details below)";
        for (size_t i = 0; i < found.size(); ++i) message += "\n " + Describe(found, i);
        D::LogClientError(message, "default", nullptr);
    } else {
        D::LogClientError("NA", "default", nullptr, {typeName, " found: ", count});
        for (size_t i = 0; i < found.size(); ++i) D::LogClientError("NA", "default", found[i], {Describe(found, i)});
    }
    return LastFound(found);
}

engine::GameObject* CreateObject(const std::string& name) { return engine::GameObject::Create(name); }

void LogDuplicate(const engine::Component& self, const engine::Component& held) {
    engine::Log::Warning(self.name() + " - Another instance of this MonoSingleton already exists (" + held.name() + ")");
}

// Returns the new object, or null after logging an error. The caller supplies the component check,
// since the type isn't known here.
engine::GameObject* InstantiateFromResources(const std::string& name, const std::type_info& /*type*/,
                                             bool (*hasComponent)(const engine::GameObject&)) {
    const std::string timerName = "CreateSingleton<" + name + ">";
    LoadTimer* timer = LoadTimer::Instance();
    if (timer) timer->StartTimer(timerName);

    engine::GameObject* asset = KVResources::Load(name);
    std::string tried = name;
    // Names are tried in order: "Foo", then "Foo_" plus the title's path name, then "Prefabs/Foo".
    // The first that loads is used, so a plain resource hides a title-specific one.
    if (!asset) {
        tried = name + "_" + KVResources::GamePathName();
        asset = KVResources::Load(tried);
    }
    if (!asset) {
        tried = "Prefabs/" + name;
        if (engine::Templates::Exists(tried)) asset = engine::Resources::LoadTemplate(tried);
    }
    if (!asset) {
        engine::Log::Error("Could not find " + tried + " in resources.");
        return nullptr;
    }

    engine::GameObject* made = engine::Instantiate(asset);
    // An instance lacking the wanted component is destroyed at once, so a failed attempt leaves no
    // stray object in the scene.
    if (!made || !hasComponent(*made)) {
        engine::Log::Error("MonoSingletonInstantiateFromResources<" + name + "> could not be created!");
        if (made) engine::DestroyImmediate(made);
        return nullptr;
    }
    made->SetName(name + " Singleton (self-instantiated)");
    if (timer) timer->StopTimer(timerName);
    return made;
}

}  // namespace singletons_detail
