#pragma once
// Account restore: takes over a player record that the back-end imported from
// another device or install.
#include <memory>

#include "core/app/Singletons.h"
#include "engine/json/JsonFwd.h"

class RestoreProgressManager : public MonoSingleton<RestoreProgressManager> {
public:
    // The preference that marks a previous progression waiting to be restored.
    static constexpr const char* kPreviousProgressionKey = "rpm_previous_progression";

    // Applies an import answer as a forced sync answer: clears the waiting
    // progression, marks the bag imported, keeps the old support code, merges
    // and posts "OnServerImportResponded" with {"response": answer}.
    void ImportUser(const std::shared_ptr<engine::Json>& answer);

    static void Register();
};
