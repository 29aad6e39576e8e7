#include "apps/game/Game.h"

#include "core/RegisterGame.h"
#include "core/app/AppConfigs.h"
#include "core/app/AppLoader.h"
#include "devtools/qabot/AutopilotRun.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/scene/SceneManager.h"
#include "platform/Platform.h"
#include "platform/links/DeepLinkSource.h"

const char* StartGame(engine::Engine&, const GameOptions& options) {
    platform::PlatformConfig pc;
    pc.dataFolder = engine::Paths::DataFolder();
    pc.launchExternal = !options.headless;
    // Written by CMake at configure time: the last commit subjects.
    if (auto log = engine::Files::ReadText(HB_BUILD_LOG_FILE)) pc.buildLog = *log;
    platform::Platform& device = platform::Platform::Install(std::move(pc));
    // The launch link waits as the pending action, as a link the OS opened the
    // app with; the deep-link component reads an address from it the address way.
    if (!options.deeplink.empty()) device.DeepLinks()->InjectAction(options.deeplink);

    // The back-end base address of this run replaces the packaged one.
    AppConfigs::SetServerUrlOverride(options.serverUrl);

    // The title of this run replaces the packaged selector's.
    if (!options.title.empty()) AppLoader::SetTitleOverride(Kavelin::FromName(options.title));

    RegisterGame();
    engine::SceneManager::LoadScene("Bootstrap");
    if (options.qaBot) {
        harbrook::Autopilot::AutopilotOptions bot;
        bot.timeScale = options.qaBotTimeScale;
        bot.ignore = options.qaBotIgnore;
        bot.server = options.qaBotServer;
        bot.pin = options.qaBotPin;
        harbrook::Autopilot::AutopilotLauncher::Create(bot);
    }
    return "Bootstrap";
}
