#include "titles/answers/CVNGameSceneTemplates.h"

#include <string>

#include "core/app/RegisterSceneFlow.h"
#include "core/util/ScreenCamera.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "services/AdsUIController.h"
#include "titles/answers/CVNDataParser.h"
#include "titles/answers/CVNDontGiveUpPopup.h"
#include "titles/answers/CVNEventDisplays.h"
#include "titles/answers/CVNFirstUseHelp.h"
#include "titles/answers/CVNLevelCompletePopup.h"
#include "titles/answers/CVNGameplayController.h"
#include "titles/answers/CVNGameplayUIController.h"
#include "titles/answers/CVNLobbyTemplates.h"

namespace CVNGameScene {
namespace {

std::string PiecePath(const char* name) { return std::string(CVNLobby::kTitleFolder) + kGameScenePiecesFolder + name; }

}  // namespace

void Register() {
    CVNGameplayController::Register();
    CVNGameplayController::ResetStatics();
    CVNGameplayUIController::Register();
    // The popups, the first-use help and the event displays of the game scene.
    CVNDontGiveUpPopup::Register();
    CVNLevelCompletePopup::Register();
    CVNGameEventButtonUIController::Register();
    CVNFirstUseHelp::Register();
    // The ad layer of the scene, through which the retry's rewarded video shows.
    engine::Templates::Register(PiecePath("AdsUIController"),
                                [](engine::GameObject& root) { root.AddComponent<AdsUIController>(); });
    engine::Templates::Register(PiecePath("CVNEndRoundBoosterFTUXController"), [](engine::GameObject& root) {
        root.AddComponent<CVNEndRoundBoosterFTUXController>();
    });
    engine::Templates::Register(PiecePath("CVNHintReminderController"),
                                [](engine::GameObject& root) { root.AddComponent<CVNHintReminderController>(); });
    // The scene makes its pieces in name order: the parser loads its questions
    // as it wakes, before the controller starts its first round, which it
    // hands to the screen made after it.
    engine::Templates::Register(PiecePath("CVNDataParser"),
                                [](engine::GameObject& root) { root.AddComponent<CVNDataParser>(); });
    engine::Templates::Register(PiecePath("CVNGameplayController"),
                                [](engine::GameObject& root) { root.AddComponent<CVNGameplayController>(); });
    engine::Templates::Register(PiecePath("CVNGameplayScreen"), [](engine::GameObject& root) {
        auto& rect = root.AddComponent<engine::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        root.AddComponent<engine::Canvas>();
        root.AddComponent<MainCameraCanvas>();
        auto& scaler = root.AddComponent<engine::CanvasScaler>();
        scaler.SetReferenceResolution({1080, 1920});
        scaler.SetMatchWidthOrHeight(0.5f);
        engine::Templates::Instantiate(CVNGameplayUIController::kTemplatePath, &root.transform());
    });
}

}  // namespace CVNGameScene
