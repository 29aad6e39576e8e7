/*
 * Passes messages to the engine log while Enabled is set and drops them otherwise. The per-feature
 * flags don't influence these methods; code that uses them has to test them itself.
 */
#include "core/util/Logger.h"

#include "engine/base/Log.h"

bool Logger::Leagues = false;
bool Logger::GameEvents = false;
bool Logger::Machines = false;
bool Logger::Profile = false;
bool Logger::Store = false;
bool Logger::EncodableModel = false;
bool Logger::Enabled = true;

void Logger::Log(std::string_view message) {
    if (Enabled) engine::Log::Info(message);
}

void Logger::Warn(std::string_view message) {
    if (Enabled) engine::Log::Warning(message);
}

void Logger::Exception(const std::exception& exception) {
    if (Enabled) engine::Log::Exception(exception.what());
}

// Enabled goes back to true, unlike the feature flags.
void Logger::ResetStatics() {
    Leagues = GameEvents = Machines = Profile = Store = EncodableModel = false;
    Enabled = true;
}
