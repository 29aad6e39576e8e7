#pragma once
// A global switch for plain diagnostic lines, with per-feature debug flags.
#include <exception>
#include <string_view>

class Logger {
public:
    static bool Leagues;
    static bool GameEvents;
    static bool Machines;
    static bool Profile;
    static bool Store;
    static bool EncodableModel;
    static bool Enabled;

    static void Setup(bool enabled) { Enabled = enabled; }
    static void Init() {}
    // Written to the engine log only while Enabled is set.
    static void Log(std::string_view message);
    static void Warn(std::string_view message);
    static void Exception(const std::exception& exception);
    // Back to the start-of-run values (a fresh engine).
    static void ResetStatics();
};
