#pragma once
// Runtime type names and factories, for the code that finds or adds components by
// name. Registration is explicit (each folder's Register...() function), never a
// static initialiser: the linker drops those from static libraries.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class GameObject;

class TypeRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using IsA = bool (*)(const Component*);

    template <class T>
    static void Register(std::string name) {
        RegisterType(std::move(name), std::type_index(typeid(T)), [] { return std::unique_ptr<Component>(new T()); },
                     [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
    }
    // Names a type that cannot be made by name (abstract bases, types with
    // constructor arguments): GetComponentByName and TypeName still work.
    template <class T>
    static void RegisterName(std::string name) {
        RegisterType(std::move(name), std::type_index(typeid(T)), nullptr,
                     [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
    }
    static void RegisterType(std::string name, std::type_index type, Factory factory, IsA isA);

    static bool Has(std::string_view name);
    // A new, unattached component; null for an unknown or unmakeable name.
    static std::unique_ptr<Component> Create(std::string_view name);
    // True when the component is of the named type or derives from it.
    static bool Is(const Component* component, std::string_view name);
    // The registered name of a dynamic type; empty when unregistered.
    static std::string NameOf(std::type_index type);
    // The C++ class name of a dynamic type without namespace ("engine::Foo" -> "Foo").
    static std::string ClassNameOf(std::type_index type);
    static std::vector<std::string> Names();  // sorted
    static void Clear();                       // tests
};

// Adds the named component; an unknown name logs an error and returns null.
Component* AddComponentByName(GameObject& object, std::string_view typeName);

}  // namespace engine
