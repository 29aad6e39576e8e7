#pragma once
// The application root of every title of the family: names the nine start-up
// components, runs the title start and posts the deferred-ready message.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/app/App.h"
#include "engine/runtime/Event.h"

class WordApp : public App {
public:
    std::vector<AppComponentType> GameComponents() const override;
    AppComponentArguments GameComponentArguments() const override;
    void startApp() override;
    void initCustomBackend() override { App::initCustomBackend(); }
    void OnServerUpdatedData() override;

    // The title whose enumeration name equals `text` exactly; Glimfen (1) when none does.
    static Kavelin::GameNames GetGameEnum(std::string_view text);
    static std::string GamePathName() { return GetGamePathName(); }
    static std::string GetGamePathName();
    static AppConfigs* getConfig() { return Configuration(); }
    // Posts "OnLanguageChange" (the language popup's confirmation).
    static void LanguageChanged();
    static void ConfigureAudienceNetwork() {}
    static bool DeferredEventHasFired() { return deferredEventHasFired; }

    static std::function<void()> DeferredServerDataReady;
    static engine::Event<> DeferredGameUIReadyEvent;
    static bool deferredEventHasFired;

    static void Register();
    static void ResetStatics();

private:
    void UpdateData();
    engine::Routine SocialStart();
    engine::Routine DeferredReady();
    engine::Routine DeferredDeeplink();
    engine::Routine DeferredServerData();
};
