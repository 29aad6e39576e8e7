#pragma once
// Opens a scene through the title's scene loading, recording the analytics
// access point first.
#include "core/util/MyButton.h"
#include "framework/behaviour/SceneType.h"
#include "services/AmplitudePluginHelper.h"

class ButtonGotoScene : public MyButton {
public:
    SceneType sceneIndex = SceneType::Lobby;
    AmplitudePluginHelper::FeatureAccessPoints accessPoint =
        AmplitudePluginHelper::FeatureAccessPoints::game_lobby_play_button;
    // Kept for the templates that set it; nothing reads it.
    bool abortDailyChallenge = false;

    void OnButtonClick() override;

    static constexpr const char* kTemplatePath = "Widgets/SceneButton";
    static void RegisterTemplate();
};
