/*
 * Keeps two process-wide tables, one from registered name to type, factory and type test, the
 * other from C++ type back to name. RegisterType fills both; creation and type tests start from
 * the name table, while NameOf reads the type table. AddComponentByName builds on Create and hands
 * the new component to the object. Nothing here locks, so registration must not overlap with
 * lookups on other threads.
 */
#include "engine/object/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"

namespace engine {

namespace {
struct Entry {
    std::type_index type;
    TypeRegistry::Factory factory;
    TypeRegistry::IsA isA;
};
struct Registry {
    std::map<std::string, Entry, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> byType;
};
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

void TypeRegistry::RegisterType(std::string name, std::type_index type, Factory factory, IsA isA) {
    auto& r = R();
    if (auto it = r.byName.find(name); it != r.byName.end() && it->second.type != type)
        Log::Warning("Type name '" + name + "' registered again for another type; the new one wins");
    // Copied before the next line moves from name. A type registered under two names can be found
    // by both, while NameOf gives the later one.
    r.byType[type] = name;
    r.byName.insert_or_assign(std::move(name), Entry{type, std::move(factory), isA});
}

bool TypeRegistry::Has(std::string_view name) { return R().byName.find(name) != R().byName.end(); }

std::unique_ptr<Component> TypeRegistry::Create(std::string_view name) {
    auto it = R().byName.find(name);
    // Types registered through RegisterName carry an empty factory; calling it would throw
    // std::bad_function_call.
    if (it == R().byName.end() || !it->second.factory) return nullptr;
    return it->second.factory();
}

bool TypeRegistry::Is(const Component* component, std::string_view name) {
    if (!component) return false;
    auto it = R().byName.find(name);
    // Register supplies a dynamic_cast test, so derived components match too; an unregistered name
    // can only equal the component's own TypeName.
    if (it != R().byName.end()) return it->second.isA(component);
    return component->TypeName() == name;
}

std::string TypeRegistry::NameOf(std::type_index type) {
    auto it = R().byType.find(type);
    return it == R().byType.end() ? std::string() : it->second;
}

std::string TypeRegistry::ClassNameOf(std::type_index type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Only the class's own namespace goes; template arguments stay as written.
    size_t angle = full.find('<');
    // Searching back from the first '<' skips any '::' inside template arguments: "a::Foo<b::Bar>"
    // has its '<' at 6, so the cut falls at 1 and "Foo<b::Bar>" remains.
    size_t cut = full.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

std::vector<std::string> TypeRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [name, e] : R().byName) out.push_back(name);
    return out;
}

void TypeRegistry::Clear() {
    R().byName.clear();
    R().byType.clear();
}

Component* AddComponentByName(GameObject& object, std::string_view typeName) {
    auto made = TypeRegistry::Create(typeName);
    if (!made) {
        Log::Error("Can't add component '" + std::string(typeName) + "' to '" + object.name() +
                   "': the type is not registered");
        return nullptr;
    }
    return &object.AddComponent(std::move(made));
}

}  // namespace engine
