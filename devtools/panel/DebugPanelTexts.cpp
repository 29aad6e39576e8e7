// The text builders of DebugPanelInstantiator: read-outs of the running game
// for the debug text window, which rebuilds its text every frame.
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/net/StorageManager.h"
#include "core/persistence/Player.h"
#include "devtools/panel/DebugPanelInstantiator.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureRegistry.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/GameplayBehavior.h"
#include "framework/behaviour/HackBehavior.h"
#include "offers/zblpiggybank/ZBLPiggyBankManager.h"
#include "services/LocalNotificationsPlugin.h"
#include "social/leagues/LeaguesTracker.h"
#include "store/FeaturedOfferManager.h"
#include "ui/windows/JNXWindowQueueController.h"

namespace {

// Null when no game behavior is running or it has no hooks. The behavior owns the result, so look
// it up on each use and do not keep it.
HackBehavior* Hooks() {
    GameBehavior* behavior = App::getBehavior();
    return behavior ? behavior->hackBehavior.get() : nullptr;
}

// Each line gets its own break, the last one too: "a" and "b" give "a\nb\n", and an empty list
// gives an empty string.
template <class Lines>
std::string OnePerLine(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

}  // namespace

// The running title's hook appends its own text; without a hook the read-out is empty.
std::string DebugPanelInstantiator::GetGameLevelInfo() {
    std::string builder;
    if (HackBehavior* hooks = Hooks()) hooks->AppendGameLevelInfo(builder);
    return builder;
}

std::string DebugPanelInstantiator::GetVURCategoriesInfo() {
    std::string builder;
    if (HackBehavior* hooks = Hooks()) hooks->AppendCategoriesInfo(builder);
    return builder;
}

// Goes through the gameplay behavior rather than the hooks, and either link may be null.
std::string DebugPanelInstantiator::GetWordsInfo() {
    GameBehavior* behavior = App::getBehavior();
    GameplayBehavior* gameplay = behavior ? behavior->gameplayBehavior.get() : nullptr;
    return gameplay ? gameplay->GetExtraReqWordsInfo() : std::string();
}

std::string DebugPanelInstantiator::GetKnobsInfo() {
    return App::storageManager ? App::storageManager->getRawKnobsResponse() : std::string();
}

std::string DebugPanelInstantiator::GetLPNsLog() { return OnePerLine(LocalNotificationsPlugin::QAHACK_LPNsLog); }

std::string DebugPanelInstantiator::getQueuedWindowsString() {
    JNXWindowQueueController* queues = JNXWindowQueueController::Instance();
    return queues ? queues->DebugWindowQueues() : std::string();
}

std::string DebugPanelInstantiator::getLeaguesTraceString() { return OnePerLine(MXR::Social::Leagues::LeaguesTracker::DebugLogicLogs()); }

// The fixed text tells a missing manager apart from one whose log is still empty.
std::string DebugPanelInstantiator::GetFeaturedOfferLog() {
    FeaturedOfferManager* offer = FeaturedOfferManager::Instance();
    return offer ? offer->debugLog : std::string("uninitialized.");
}

std::string DebugPanelInstantiator::GetVURPiggyBankInfo() {
    ZBLPiggyBankManager* bank = ZBLPiggyBankManager::Instance();
    return bank ? bank->GetPiggyBankInfo() : std::string();
}

std::string DebugPanelInstantiator::GetAddedCoinsTrace() {
    Player* player = App::Player();
    return player ? OnePerLine(player->QAHACK_FreeCoinsTrace) : std::string();
}

std::string DebugPanelInstantiator::GetAddedNonCoinsTrace() {
    Player* player = App::Player();
    return player ? OnePerLine(player->QAHACK_NonCoinsAwardTrace) : std::string();
}

// The caller supplies the walk, so the text does not depend on where the names and sizes come
// from. Textures at or below the listing limit get no line but still count in the total.
std::string DebugPanelInstantiator::TextureMemoryText(const std::function<void(const TextureVisitor&)>& walk) {
    std::string text;
    long long totalKilobytes = 0;
    int lines = 0;
    // The visitor refers to the locals above, so the walk must make its calls before it returns
    // and must not keep the visitor.
    walk([&](const std::string& name, long long bytes) {
        // Whole kilobytes per texture, rounded down before adding: two textures of 1536 bytes add
        // 1 each, for a total of 2.
        const long long kilobytes = bytes / 1024;
        totalKilobytes += kilobytes;
        if (kilobytes > kTextureListedKilobytes) {
            text += "<color=green><b>" + name + "</b></color> is " + std::to_string(kilobytes) + " KBs\n";
            // False asks the walk to stop once enough lines are listed; the total then covers the
            // textures visited up to that point.
            if (++lines >= kMaxTextureLines) return false;
        }
        return true;
    });
    // Rounded down again, so 2560 kilobytes print as 2. This line is written even when no texture
    // was visited.
    text += "<color=red><b>Total Size:</b></color> " + std::to_string(totalKilobytes / 1024) + " Mbs\n";
    return text;
}

std::string DebugPanelInstantiator::GetTextureMemoryInfo() {
    return TextureMemoryText([](const TextureVisitor& visit) {
        engine::render::TextureRegistry::Walk([&](const engine::render::Texture& texture) {
            // The visitor's answer is handed back to the registry's walk, which is how the line
            // limit reaches it.
            return visit(texture.name, engine::render::TextureRegistry::RuntimeMemorySize(texture));
        });
    });
}
