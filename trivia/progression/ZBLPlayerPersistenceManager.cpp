#include "trivia/progression/ZBLPlayerPersistenceManager.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"

int ZBLSubCategoryProgress::totalQuestionsSeen() const {
    int total = 0;
    for (const auto& [difficulty, count] : seenQuestions) total += count;
    return total;
}

ZBLSubCategoryProgress& ZBLPlayerPersistenceManager::GetSubCatProgress(const std::string& name) {
    return catProgress[name];
}

void ZBLPlayerPersistenceManager::UnlockCategoryEarly(const std::string& name) {
    if (std::find(_earlyUnlockedCategories.begin(), _earlyUnlockedCategories.end(), name) !=
        _earlyUnlockedCategories.end()) {
        engine::Log::Error("Unlocking a cat early that is already unlocked");
        return;
    }
    _earlyUnlockedCategories.push_back(name);
}

void ZBLPlayerPersistenceManager::OnServerResponded(const Notification& notification) {
    ::Player* player = App::Player();
    if (!player || player->id.empty() || player->id == " " || !notification.data) return;
    const engine::Json* response = engine::Find(*notification.data, "response");
    const engine::Json* user = response && response->is_object() ? engine::Find(*response, "user") : nullptr;
    const engine::Json* list =
        user && user->is_object() ? engine::Find(*user, "early_unlocked_categories") : nullptr;
    if (!list || !list->is_array()) return;
    for (const engine::Json& item : *list) {
        if (!item.is_string()) continue;
        const std::string name = item.get<std::string>();
        if (std::find(_earlyUnlockedCategories.begin(), _earlyUnlockedCategories.end(), name) ==
            _earlyUnlockedCategories.end())
            _earlyUnlockedCategories.push_back(name);
    }
}
