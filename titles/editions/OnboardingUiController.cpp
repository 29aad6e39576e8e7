/*
 * Sets the onboarding mark in the player prefs on creation, and again when the deferred
 * game-UI-ready event finds a player past level 1 or one who saw today's verse. The subscription
 * to that event lasts from InitMonoSingleton to OnDestroy, held by its token.
 */
#include "titles/editions/OnboardingUiController.h"

#include "core/app/WordApp.h"
#include "core/persistence/CPlayerPrefs.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "framework/behaviour/MetaGameBehavior.h"

bool OnboardingUiController::CompletedOnboarding() const { return CPlayerPrefs::GetBool(kCompletedKey, false); }

void OnboardingUiController::SetCompletedOnboarding(bool value) { CPlayerPrefs::SetBool(kCompletedKey, value); }

void OnboardingUiController::InitMonoSingleton() {
    SetCompletedOnboarding(true);
    engine::Ref<OnboardingUiController> self(this);
    // The callback holds its own Ref and tests it before the call, rather than relying on a bare
    // this.
    readyToken_ = WordApp::DeferredGameUIReadyEvent.Add([self] {
        if (self) self->WordAppStartedEvent();
    });
}

void OnboardingUiController::OnDestroy() {
    // Zero means no subscription, so a second pass here removes nothing.
    if (readyToken_) WordApp::DeferredGameUIReadyEvent.Remove(readyToken_);
    readyToken_ = 0;
    MonoSingleton<OnboardingUiController>::OnDestroy();
}

void OnboardingUiController::WordAppStartedEvent() {
    if (MetaGameBehavior::Current().PlayerLevel() > 1 ||
        (HVSDailyBibleVerseManager::Instance() && HVSDailyBibleVerseManager::SeenTodaysVerse()))
        SetCompletedOnboarding(true);
    // Completed since creation: the lobby keeps its interface.
}

void OnboardingUiController::Register() {
    engine::TypeRegistry::Register<OnboardingUiController>("OnboardingUiController");
    engine::Templates::Register(kLobbyPiecePath,
                                [](engine::GameObject& root) { root.AddComponent<OnboardingUiController>(); });
}
