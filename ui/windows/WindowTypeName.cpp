/*
 * Turns C++ type information into readable class names and cuts those down to the short names
 * windows are found by.
 */
#include "ui/windows/WindowTypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string WindowTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence the free deleter.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                          &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string WindowObjectName(std::string_view typeName) {
    // Template arguments keep their own namespaces.
    const size_t angle = typeName.find('<');
    // The search stops at the first '<': "A::B<C::D>" becomes "B<C::D>", not "D>".
    const std::string_view head = typeName.substr(0, angle);
    size_t cut = head.rfind("::");
    size_t width = 2;
    if (const size_t dot = head.rfind('.'); dot != std::string_view::npos && (cut == std::string_view::npos || dot > cut)) {
        cut = dot;
        width = 1;
    }
    return std::string(cut == std::string_view::npos ? typeName : typeName.substr(cut + width));
}
