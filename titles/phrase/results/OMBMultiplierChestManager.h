#pragma once
// The level's reward chest, a scene singleton: it starts every level at
// Diamond, drops a step for every second wrong letter bought, and keeps its
// quality and count in its own record while the level is in progress, so a
// resumed level continues with the chest it had.
#include <memory>
#include <string>

#include "core/app/Singletons.h"
#include "engine/object/Object.h"
#include "titles/phrase/OMBGameplayState.h"

class OMBGameplayController;
class OMBMultiplerChestGameplayUI;

class OMBMultiplierChestManager : public MonoSingleton<OMBMultiplierChestManager> {
public:
    using StatePtr = std::shared_ptr<OMBGameplayState>;

    static constexpr int INCORRECTS_PER_CHEST = 2;

    const std::string PERSISTANT_LEVEL_CHEST_DATA_KEY = "OMBGPSCHEST";
    const std::string QUALITY_KEY = "quality";
    const std::string INCORRECTS_KEY = "incorrects";

    // The strip on the gameplay screen.
    engine::Ref<OMBMultiplerChestGameplayUI> gameplayUI;
    OMBChestType currentChestQuality = OMBChestType::Diamond;
    // Wrong letters towards the next drop: 0 or 1.
    int currentChestIncorrects = 0;

    OMBChestType GetCurrentChestType() const { return currentChestQuality; }

    void OnLetterSubmitted(bool correctGuess);
    void OnLevelLoaded(const StatePtr& state);
    void OnLevelSaved(const StatePtr& state);

    // A chest type from its stored text: the number or the enum name; Wooden
    // (the enum's zero) when it is neither.
    static OMBChestType ParseChestType(const std::string& text);

    static void Register();

protected:
    void InitMonoSingleton() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Redraw();

    engine::Ref<OMBGameplayController> controller_;
    int letterToken_ = 0;
    int loadedToken_ = 0;
    int savedToken_ = 0;
};
