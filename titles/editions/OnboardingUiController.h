#pragma once
// The editions' onboarding mark, on the lobby: the automatic popups wait for
// it and the daily verse lobby check reads it. Creation marks onboarding
// completed, so the first-run overlay it could hold never shows and is not
// built; the lobby keeps its own interface and the verse check shows the
// verse popup itself.
#include <optional>

#include "core/app/Singletons.h"
#include "titles/editions/HVSDailyBibleVerseManager.h"

class OnboardingUiController : public MonoSingleton<OnboardingUiController> {
public:
    static constexpr const char* kCompletedKey = "pref_onboarding_completed";
    static constexpr const char* kLobbyPiecePath = "game/Halvesta/Prefabs/LobbyPieces/OnboardingUiController";

    // The CPlayerPrefs bool "pref_onboarding_completed".
    bool CompletedOnboarding() const;
    void SetCompletedOnboarding(bool value);

    // The verse the daily verse lobby check hands over.
    std::optional<VerseData> TodaysVerse;

    // At the application's deferred game-UI-ready event: a player past level
    // 1, or one who saw today's verse, has completed onboarding.
    void WordAppStartedEvent();

    static void Register();

protected:
    void InitMonoSingleton() override;
    void OnDestroy() override;

private:
    int readyToken_ = 0;
};
