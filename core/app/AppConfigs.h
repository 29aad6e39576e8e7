#pragma once
// The configuration holder of a title: its application, attribution, game,
// store, economy and sweepstakes records, read from the packaged JSON records under
// "game/<title>/config/".
#include <memory>
#include <string>
#include <string_view>

#include "core/app/AdjustConfig.h"
#include "core/app/ApplicationConfig.h"
#include "core/app/EconConfig.h"
#include "core/app/EffectsConfig.h"
#include "core/app/GameConfig.h"
#include "core/app/StoreConfig.h"
#include "core/net/DLCConfig.h"
#include "services/sweepstakes/SweepstakesConfig.h"
#include "ui/themes/UIThemes.h"

class AppConfigs {
public:
    std::shared_ptr<ApplicationConfig> appConfig = std::make_shared<ApplicationConfig>();
    std::shared_ptr<AdjustConfig> adjustConfig = std::make_shared<AdjustConfig>();
    std::shared_ptr<GameConfig> gameConfig = std::make_shared<GameConfig>();
    std::shared_ptr<StoreConfig> storeConfig = std::make_shared<StoreConfig>();
    std::shared_ptr<EconConfig> econConfig = std::make_shared<EconConfig>();
    std::shared_ptr<DLCConfig> dlcConfig = std::make_shared<DLCConfig>();
    std::shared_ptr<EffectsConfig> effectsConfig = std::make_shared<EffectsConfig>();
    std::shared_ptr<harbrook::sweepstakes::SweepstakesConfig> sweepstakesConfig =
        std::make_shared<harbrook::sweepstakes::SweepstakesConfig>();
    // The title's theme list (one theme per allowed theme); null when none is loaded.
    std::shared_ptr<UIThemes> Themes;

    // Reads the title's records ("game/<title>/config/ApplicationConfig" ...). A
    // missing record keeps the defaults of a new asset (warning); an unreadable
    // one too (error). Never null.
    static std::shared_ptr<AppConfigs> LoadForTitle(std::string_view titleName);

    // A back-end base address that replaces every loaded ProductionServerURL
    // (the game's --server option, tests on an ephemeral port). Empty: none.
    static void SetServerUrlOverride(std::string url);
    static const std::string& ServerUrlOverride();
};
