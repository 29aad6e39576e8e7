#pragma once
// Window type names. A queue caches a window under its type's full name (with
// the namespace, "MXR::Social::Leagues::LeaguesWindowManager"), while the
// window's template and object carry the name without the namespace.
#include <string>
#include <string_view>
#include <typeinfo>

// The class name with its namespace.
std::string WindowTypeName(const std::type_info& type);
template <class T>
std::string WindowTypeName() {
    return WindowTypeName(typeid(T));
}
// The part after the last namespace separator ("::" or "."): the template's and
// the window object's name. A name without a namespace is returned as it is.
std::string WindowObjectName(std::string_view typeName);
