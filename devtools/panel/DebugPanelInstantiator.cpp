/*
 * Sets up the debug console on a test device and then serves its tools. Start does the setup once,
 * guarded by the static hasInited, and creates the console service first because the pages, system
 * rows and time controls attach to it. The object then lives on through scene changes: LateUpdate
 * polls the screenshot key, and routines started on it run the memory test and the exit countdown.
 * The shortcuts reach the same console through DebugService::Instance(). Register has to run
 * before all this, since it clears the static state and registers the types and templates by name.
 */
#include "devtools/panel/DebugPanelInstantiator.h"

#include <filesystem>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/ApplicationConfig.h"
#include "core/app/CompanyDevices.h"
#include "core/app/Kavelin.h"
#include "core/persistence/Player.h"
#include "core/util/SortingLayers.h"
#include "core/util/WidgetStyle.h"
#include "devtools/panel/DebugPages.h"
#include "devtools/panel/DebugScreens.h"
#include "devtools/panel/TimeControls.h"
#include "engine/base/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/io/Paths.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/render/Texture.h"
#include "engine/resources/Templates.h"
#include "engine/runtime/Application.h"
#include "engine/text/Format.h"
#include "engine/object/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "platform/Platform.h"
#include "platform/debugconsole/DebugConsole.h"
#include "platform/social/SocialNetwork.h"
#include "platform/system/ActivityHelper.h"
#include "services/DeviceIdPlugin.h"
#include "services/KVGenericNotificationsManager.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLDataParser.h"

namespace {

using platform::debugconsole::DebugService;

// The search resumes after the inserted text, so the replacement may contain what it replaces:
// "a\nb" with "\n" to "\n\n" gives "a\n\nb" and ends. Restarting at the match would find the new
// break again and never finish. The searched text must hold at least one character.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Null when there is no configuration or it holds no appConfig, so callers must test it. The
// configuration keeps ownership of the result.
ApplicationConfig* AppConfig() {
    AppConfigs* configs = App::Configuration();
    return configs ? configs->appConfig.get() : nullptr;
}

}  // namespace

// The hour is on the 12-hour clock, so the day-half marker is needed: 15:04:05 gives 03-04-05-PM,
// which would otherwise match 03:04:05. The name resolves to one second, so two shots within the
// same second share it.
std::string DebugPanelInstantiator::ScreenshotName(const std::string& gamePathName, engine::DateTime local) {
    return "Screenshot--" + gamePathName + "-" + engine::Format("{0:yyyy-MM-dd_hh-mm-ss-tt}.png", local);
}

// A threshold of 10 gives 20 at 320 dpi; at 96 dpi the product is 6, so 10 is kept. A screen that
// reports 0 dpi also keeps the threshold it had.
int DebugPanelInstantiator::DragThresholdFor(int threshold, float dpi) {
    const int scaled = static_cast<int>(dpi * static_cast<float>(threshold) / 160.0f);
    return scaled < threshold ? threshold : scaled;
}

// The log "a\nb" becomes "\n\na\n\nb", and an empty log still gives the two leading breaks.
std::string DebugPanelInstantiator::FormatGitLog(const std::string& log) {
    return "\n\n" + ReplaceAll(log, "\n", "\n\n");
}

void DebugPanelInstantiator::Start() {
    if (hasInited) {
        // A later instance on an ordinary device goes at once; on a test
        // device the first one already set the panel up.
        CompanyDevices* devices = CompanyDevices::Instance();
        if (!devices || !devices->CompanyDevice()) engine::Destroy(&gameObject());
        return;
    }
    // Set before the device check, so a later instance takes the branch above whichever way this
    // one ends. Only ResetStatics clears it.
    hasInited = true;
    CompanyDevices* devices = CompanyDevices::Instance();
    if (!devices || !devices->CompanyDevice()) {
        engine::Destroy(&gameObject());
        return;
    }
    // The screenshot key and the routines depend on this object, so it must survive a scene
    // change.
    engine::DontDestroyOnLoad(&gameObject());
    // Must come before the steps below: AddSystemInfo and AddTimeControls look the service up
    // through Instance() and skip their work without it.
    DebugService& service = DebugService::Init();
    // Above the game's windows, which sort on their own layer.
    if (engine::GameObject* root = service.Root())
        if (auto* canvas = root->GetComponent<engine::Canvas>()) canvas->SetSortingLayerName(SortingLayers::kWindows);
    MaxaroonSROptionsController::OpenGameSpecificOptionsController();
    SetDragThresholdByDPI();
    AddSystemInfo();
    // The pages no row opens, for the "More" tab.
    service.AddMorePage("Main", [] {
        // The callback runs long after Start has returned, so it looks the service up again
        // instead of keeping a reference to it.
        DebugService* s = DebugService::Instance();
        if (!s) return;
        // Walks a copy of the list, because the loop body removes entries from the service's own.
        // Clearing the old containers first leaves the root page on its own in the tab.
        for (auto* page : std::vector<platform::debugconsole::OptionContainer*>(s->OptionContainers()))
            s->RemoveOptionContainer(*page);
        s->AddOptionContainer(MaxaroonSROptionsMain::Instance());
        s->ShowTab(DebugService::Tab::Options);
    });
    // The server resets: no row opens their page.
    service.AddMorePage("Resets", [] {
        DebugService* s = DebugService::Instance();
        if (!s) return;
        // The same swap as for "Main", again over a copy because of the removals.
        for (auto* page : std::vector<platform::debugconsole::OptionContainer*>(s->OptionContainers()))
            s->RemoveOptionContainer(*page);
        s->AddOptionContainer(SROptions_Resets::Instance());
        s->ShowTab(DebugService::Tab::Options);
    });
    if (engine::GameObject* overlay = service.Root()) AddTimeControls(*overlay);
    if (engine::Transform* slot = service.HeaderSlot()) {
        engine::GameObject& hide = WidgetStyle::Child(slot->gameObject(), "HideButton");
        WidgetStyle::Stretch(hide);
        HideMXRDebug::BuildButton(hide);
    }
    // One text window for every scene.
    if (!MXRHUDWindow::Instance())
        if (engine::GameObject* window = engine::Templates::Instantiate(MXRHUDWindow::kTemplatePath))
            engine::DontDestroyOnLoad(window);
}

// Start calls this after the service exists, with the service's root as the overlay. Both pieces
// are built first and then moved, since the reordering finds them by name.
void DebugPanelInstantiator::AddTimeControls(engine::GameObject& overlay) {
    MXRDateTimeDisplay::Build(overlay);
    UIButtonEventSpeedUpTIme::BuildColumn(overlay, DebugService::kTriggerSize + 16);
    // Under the panel: it covers them while open.
    if (engine::GameObject* panel = DebugService::Instance() ? DebugService::Instance()->Panel() : nullptr) {
        // Read once, before anything moves. With the panel at 2, the date strip at 3 and the
        // buttons at 4, moving each to 2 pushes the panel up by one, ending with buttons 2, strip
        // 3, panel 4.
        const int at = panel->transform().GetSiblingIndex();
        // These must match the object names the two builders use; a name that is not found leaves
        // that piece where it is.
        for (const char* name : {"DateTimeDisplay", "TimeScaleButtons"})
            if (engine::Transform* piece = overlay.transform().Find(name)) piece->SetSiblingIndex(at);
    }
}

// Reads the present threshold and writes the scaled one back, so calls add up: 10 at 320 dpi
// becomes 20, and a second call would make it 40. Start calls it once, behind hasInited.
void DebugPanelInstantiator::SetDragThresholdByDPI() {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return;
    events->SetPixelDragThreshold(DragThresholdFor(events->pixelDragThreshold(), engine::Screen::dpi()));
}

// A row is added even when its source is missing, with an empty value, so the set of rows stays
// the same whatever has loaded.
void DebugPanelInstantiator::AddSystemInfo() {
    DebugService* service = DebugService::Instance();
    if (!service) return;
    ApplicationConfig* config = AppConfig();
    Player* player = App::Player();
    const char* kApp = "App Config";
    service->AddSystemInfo("Game", config ? config->gameName : std::string(), kApp);
    service->AddSystemInfo("Built", config ? config->BuildTime : std::string(), kApp);
    service->AddSystemInfo("ENV", config ? config->Environment() : std::string(), kApp);
    service->AddSystemInfo("Branch", config ? config->GitBranch : std::string(), kApp);
    service->AddSystemInfo("Client", DeviceIdPlugin::GetClientVersion(), kApp);
    service->AddSystemInfo("Bucket", player ? player->playerBucket : std::string(), kApp);
    // Shown in UTC with the invariant culture, so the same player reads the same on devices with
    // other time zones or languages.
    service->AddSystemInfo("Player Created At",
                           player ? player->created_at.ToUniversalTime().ToString("yyyy-MM-dd HH:mm:ss",
                                                                                  engine::Culture::Invariant())
                                  : std::string(),
                           kApp);
    service->AddSystemInfo("Github Log", FormatGitLog(platform::ActivityHelper::GetGitHubLog()), kApp);
    platform::Platform* p = platform::Platform::Current();
    platform::SocialNetwork* social = p ? p->Social() : nullptr;
    service->AddSystemInfo("Facebook", social ? social->SdkVersion() : std::string(), "SDK Versions");
}

void DebugPanelInstantiator::LateUpdate() {
    if (engine::Input::GetKeyDown(screenshot)) SaveScreenshot(1);
}

// Returns an empty path and logs nothing when the save fails; the log line appears only after a
// successful one. Without a configuration the game part of the name is empty.
std::string DebugPanelInstantiator::SaveScreenshot(int) {
    ApplicationConfig* config = AppConfig();
    const std::string name =
        ScreenshotName(config ? config->gamePathName : std::string(), engine::DateTime::Now());
    // The device's persistent data folder.
    platform::Platform* device = platform::Platform::Current();
    // Without a platform object the engine's own data folder is used.
    const std::filesystem::path path = (device ? device->dataFolder() : engine::Paths::DataFolder()) / name;
    engine::UiSystem::RenderFrame();
    if (!engine::UiSystem::SaveScreenshot(path.string())) return {};
    engine::Log::Warning("Captured screenshot " + name);
    return path.string();
}

// Stopping the routines first keeps a second start from running two loops side by side. It also
// ends an exit countdown under way on this object. Textures already made stay in wastedMemory and
// count towards the limit.
void DebugPanelInstantiator::StartBloatTheMemory() {
    StopAllRoutines();
    StartRoutine(BloatTheMemory());
}

// Adds one texture each half second, so from empty the 100th comes after about 50 seconds and the
// warning half a second later. The vector's shared pointers keep the textures alive. Started again
// when full, it adds nothing and just warns.
engine::Routine DebugPanelInstantiator::BloatTheMemory() {
    while (true) {
        co_await engine::Seconds{0.5f};
        if (static_cast<int>(wastedMemory.size()) >= kMaxWastedTextures) {
            engine::Log::Warning(kBloatStoppedWarning);
            co_return;
        }
        wastedMemory.push_back(std::make_shared<engine::render::Texture>(kWastedTextureSize, kWastedTextureSize));
    }
}

void DebugPanelInstantiator::SendAllNotifsDelayed() {
    if (KVGenericNotificationsManager* m = KVGenericNotificationsManager::Instance()) {
        m->SendLevelAnwserNotification("HACK", true);
        m->SendDailyChallengeMorningReminder(0, true);
        m->SendDailyChallengeEveningReminder(0, true);
        m->SendPostAdNotification(true);
        m->SendDailyBonusNotification(true);
        m->SendEngagementNotifications(true);
        m->SendDailyBibleVerseNotification(true);
    }
    // Apart from the general burst above, these two titles also send the extra-life notification.
    // It does not depend on the notifications manager being there.
    const Kavelin::GameNames game = App::Game();
    if (game == Kavelin::GameNames::Zorbalee || game == Kavelin::GameNames::Wendmark)
        if (ZBLDataParser* parser = ZBLDataParser::Instance())
            if (parser->playerPersistance) parser->playerPersistance->Hack_SendExtraLifeNotif();
}

void DebugPanelInstantiator::StartExitApp(int) {
    DebugMessageDisplay::DisplayMessage("Player Reset. Game will exit in 3 seconds...", 4);
    StartRoutine(ExitApp(3));
}

// Counts both ends: 3 logs 3, 2, 1 and 0 with a one-second wait after each, so Quit comes after
// four waits.
engine::Routine DebugPanelInstantiator::ExitApp(int seconds) {
    for (int left = seconds; left >= 0; --left) {
        engine::Log::Warning("Exiting App in " + std::to_string(left));
        co_await engine::Seconds{1};
    }
    engine::Application::Quit();
}

// ---- shortcuts ----

void DebugPanelShortcuts::AddDebug() {
    // At most one instance is added. The new component's Start still decides whether it stays, and
    // it does no setup if hasInited is already set.
    if (DebugPanelInstantiator::Instance()) return;
    engine::GameObject::Create("DebugPanelInstantiator")->AddComponent<DebugPanelInstantiator>();
}

void DebugPanelShortcuts::ShowDebugPanel() {
    DebugService* service = DebugService::Instance();
    // The service can be missing, as Start reaches Init only past its device check.
    if (!service) return;
    if (service->IsDebugPanelVisible())
        service->HideDebugPanel();
    else
        service->ShowDebugPanel(true);
}

void DebugPanelShortcuts::ToggleAllReelCheats() {
    DebugService* service = DebugService::Instance();
    if (!service) return;
    // Any pinned state counts as on, BestOfReelCheats included, so the next press always clears
    // the pins and returns to the root page. The state is static and so shared by all instances.
    if (pinnedCheats != PinnedCheats::None) {
        service->ClearPinnedOptions();
        pinnedCheats = PinnedCheats::None;
        service->RemoveOptionContainer(SROptions_ReelCheats::Instance());
        service->AddOptionContainer(MaxaroonSROptionsMain::Instance());
        return;
    }
    engine::Log::Info("Pinning All Reel Cheats");
    // The reel cheats page takes the root page's place before its options are pinned; the branch
    // above undoes this swap.
    service->RemoveOptionContainer(MaxaroonSROptionsMain::Instance());
    service->AddOptionContainer(SROptions_ReelCheats::Instance());
    service->PinAllOptions("Reel Results");
    pinnedCheats = PinnedCheats::AllReelCheats;
}

void DebugPanelInstantiator::Register() {
    // Static state outlives a run within the same process. A hasInited left over from an earlier
    // run would make Start skip the whole setup.
    ResetStatics();
    DebugPanelShortcuts::ResetStatics();
    engine::TypeRegistry::Register<DebugPanelInstantiator>("DebugPanelInstantiator");
    // A second name for the same component, so an object that asks for either name gets this
    // class.
    engine::TypeRegistry::Register<DebugPanelInstantiator>("SRDebugger_Instantiator");
    engine::TypeRegistry::Register<DebugPanelShortcuts>("DebugPanelShortcuts");
    UIButtonEventSpeedUpTIme::ResetStatics();
    engine::TypeRegistry::Register<MXRDateTimeDisplay>("MXRDateTimeDisplay");
    engine::TypeRegistry::Register<UIButtonEventSpeedUpTIme>("UIButtonEventSpeedUpTIme");
    engine::Templates::Register(kTemplatePath,
                                [](engine::GameObject& root) { root.AddComponent<DebugPanelInstantiator>(); });
    // Start and DebugMessageDisplay::SelfInstantiate create these by path, so the paths must be
    // registered before either runs.
    engine::Templates::Register(MXRHUDWindow::kTemplatePath, &MXRHUDWindow::BuildTemplate);
    engine::Templates::Register(DebugMessageDisplay::kTemplatePath, &DebugMessageDisplay::BuildTemplate);
}
