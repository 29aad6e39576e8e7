#pragma once
// The ways managers come to exist and are found:
// - MonoSingleton<T>: a scene singleton; a second object of T destroys itself.
// - MonoSingletonSelfGenerating<T>: found in the loaded scenes, else made on first use.
// - MonoSingletonInstantiateFromResources<T>: found, else built from its template.
// - DefaultHandler<T>: the handlers' base; found, else made and woken at once.
//
// Each concrete T has one class-wide instance, held as a Ref so that a destroyed
// object counts as no instance (the self-creating bases then make a fresh one).
// MonoSingleton<> and DefaultHandler<> are the non-generic bases.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/json/JsonFwd.h"
#include "engine/object/Component.h"

class Player;
class PurchaseModel;
namespace engine {
class Decimal;
}

namespace singletons_detail {
// The class name the logs and the made objects carry: the registered type name,
// else the C++ class name without namespace.
std::string TypeNameOf(const std::type_info& type);
// Remembers a class-wide reset; SingletonStatics::ResetAll runs them all.
void TrackStatics(void (*reset)());
// The engine runs and neither it nor App is quitting.
bool MayCreate();
// How a self-creating base reports several instances.
enum class MultipleStyle { SelfGenerating, Handler };
// The instance to hold out of the found ones (the last non-null), logging the
// client errors of a count above one.
engine::Component* PickFound(const std::vector<engine::Component*>& found, const std::string& typeName,
                             MultipleStyle style);
// A new object in the active scene.
engine::GameObject* CreateObject(const std::string& name);
// The duplicate warning of a scene singleton.
void LogDuplicate(const engine::Component& self, const engine::Component& held);
// Builds the singleton template of `typeName` (the lookup order and logging of
// MonoSingletonInstantiateFromResources); null when missing.
engine::GameObject* InstantiateFromResources(const std::string& typeName, const std::type_info& type,
                                             bool (*hasComponent)(const engine::GameObject&));

template <class T>
std::vector<engine::Component*> FindAll() {
    std::vector<engine::Component*> out;
    for (T* t : engine::Object::FindObjectsOfType<T>()) out.push_back(t);
    return out;
}
}  // namespace singletons_detail

// Clears every singleton's class-wide state for a fresh engine (RegisterCore).
struct SingletonStatics {
    static void ResetAll();
};

// ---------------------------------------------------------------------------
// Scene singleton.

template <class T = void>
class MonoSingleton;

template <>
class MonoSingleton<void> : public engine::Behaviour {
public:
    // The singleton's start hook: runs once, on the object that became the instance.
    virtual void InitMonoSingleton() {}
};

template <class T>
class MonoSingleton : public MonoSingleton<void> {
public:
    // The held instance; the first lookup without one searches the loaded scenes
    // once. A failed search is not repeated: the instance then appears when its
    // object wakes.
    static T* Instance() {
        Track();
        if (!_Instance && !searchedFailed) {
            _Instance = engine::Object::FindObjectOfType<T>();
            if (!_Instance) searchedFailed = true;
        }
        return _Instance.get();
    }

    void InitMonoSingleton() override {}

    static inline engine::Ref<T> _Instance;
    static inline bool searchedFailed = false;

protected:
    // The creation hook. Subclasses that wake too call this first and stop when
    // their object was marked for destruction.
    void Awake() override {
        Track();
        T* self = static_cast<T*>(this);
        T* held = _Instance.get();
        if (held && held != self) {
            singletons_detail::LogDuplicate(*this, *held);
            engine::Destroy(&gameObject());
            return;
        }
        _Instance = self;
        InitMonoSingleton();
    }

private:
    static void ResetStatics() {
        _Instance.reset();
        searchedFailed = false;
    }
    static void Track() {
        static const bool tracked = (singletons_detail::TrackStatics(&ResetStatics), true);
        (void)tracked;
    }
};

// ---------------------------------------------------------------------------
// Self-creating singleton.

template <class T>
class MonoSingletonSelfGenerating : public engine::Behaviour {
public:
    static T* Instance() {
        Track();
        if (!instance) {
            const std::string name = singletons_detail::TypeNameOf(typeid(T));
            engine::Component* picked = singletons_detail::PickFound(
                singletons_detail::FindAll<T>(), name, singletons_detail::MultipleStyle::SelfGenerating);
            instance = dynamic_cast<T*>(picked);
            if (!instance && singletons_detail::MayCreate()) {
                engine::GameObject* go = singletons_detail::CreateObject(name + "_(self-generated)");
                instance = &go->AddComponent<T>();
            }
        }
        return instance.get();
    }
    // True when an instance is held and its object still exists.
    static bool InstanceExists() { return static_cast<bool>(instance); }

    static inline engine::Ref<T> instance;

private:
    static void ResetStatics() { instance.reset(); }
    static void Track() {
        static const bool tracked = (singletons_detail::TrackStatics(&ResetStatics), true);
        (void)tracked;
    }
};

// ---------------------------------------------------------------------------
// Singleton built from its template.

template <class T>
class MonoSingletonInstantiateFromResources : public engine::Behaviour {
public:
    static T* Instance() {
        Track();
        if (!instance) instance = engine::Object::FindObjectOfType<T>();
        if (!instance) CreateSingleton();
        return instance.get();
    }
    // Looks for the template "<T>", "<T>_<gamePathName>" (game resources) and
    // "Prefabs/<T>" (packaged), instantiates it and holds its T.
    static void CreateSingleton() {
        Track();
        if (!singletons_detail::MayCreate()) return;
        engine::GameObject* go = singletons_detail::InstantiateFromResources(
            singletons_detail::TypeNameOf(typeid(T)), typeid(T),
            [](const engine::GameObject& g) { return g.GetComponent<T>() != nullptr; });
        if (go) instance = go->GetComponent<T>();
    }

    static inline engine::Ref<T> instance;

private:
    static void ResetStatics() { instance.reset(); }
    static void Track() {
        static const bool tracked = (singletons_detail::TrackStatics(&ResetStatics), true);
        (void)tracked;
    }
};

// ---------------------------------------------------------------------------
// Handler singleton.

template <class T = void>
class DefaultHandler;

template <>
class DefaultHandler<void> : public engine::Behaviour {
public:
    // The handler's start hook, run at once on a handler made by Instance.
    virtual void AwakeLogic() {}

    // The App's player record.
    static ::Player* Player();

    // Grants a completed purchase's contents to the player, in the store's order.
    static void RewardPlayerPurchase(const PurchaseModel& purchase);
    // Credits one currency by its type name ("credits", "golden_currency",
    // "gems"); other types grant nothing.
    static void RewardPlayer(const std::string& theType, const engine::Decimal& amount,
                             const std::string& sourceOfReward);
    // The package catalogue's answers (PackagesManager).
    static engine::Decimal GetTotalAmountByPackage(const engine::Json& package, const std::string& packageType);
    static std::shared_ptr<engine::Json> GetPackage(const std::string& id);
};

template <class T>
class DefaultHandler : public DefaultHandler<void> {
public:
    // The held handler; else the one in the loaded scenes; else, while the
    // application runs and is not quitting, a new one that wakes at once.
    static T* Instance() {
        Track();
        if (!_Instance && !isQuitting) {
            const std::string name = singletons_detail::TypeNameOf(typeid(T));
            engine::Component* picked = singletons_detail::PickFound(singletons_detail::FindAll<T>(), name,
                                                                     singletons_detail::MultipleStyle::Handler);
            _Instance = dynamic_cast<T*>(picked);
            if (!_Instance && singletons_detail::MayCreate()) {
                engine::GameObject* go = singletons_detail::CreateObject("[HANDLER] " + name + " (self-generated)");
                T& made = go->AddComponent<T>();
                _Instance = &made;
                made.AwakeLogic();
            }
        }
        return _Instance.get();
    }

    static inline engine::Ref<T> _Instance;
    static inline bool isQuitting = false;

protected:
    void OnApplicationQuit() override { isQuitting = true; }

private:
    static void ResetStatics() {
        _Instance.reset();
        isQuitting = false;
    }
    static void Track() {
        static const bool tracked = (singletons_detail::TrackStatics(&ResetStatics), true);
        (void)tracked;
    }
};
