#include "titles/editions/HVSGameSceneTemplates.h"

#include <string>

#include "core/app/RegisterSceneFlow.h"
#include "core/util/ButtonPlayGame.h"
#include "core/util/LobbyWidgets.h"
#include "core/util/ScreenCamera.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "titles/editions/HVSDataParser.h"
#include "titles/editions/HVSGameplayUI.h"
#include "titles/editions/HVSLevelComplete.h"
#include "titles/editions/HVSMainController.h"
#include "titles/editions/HVSQuestionComplete.h"
#include "trivia/progression/ZBLLobbyTemplates.h"
#include "trivia/progression/ZBLUtils.h"
#include "trivia/quiz/ZBLGameplayUI.h"

namespace HVSGameScene {
namespace {

std::string PiecePath(const char* name) { return std::string(kTitleFolder) + kGameScenePiecesFolder + name; }

}  // namespace

void Register() {
    engine::TypeRegistry::Register<HVSDataParser>("HVSDataParser");
    engine::TypeRegistry::Register<HVSMainController>("HVSMainController");
    // Made in name order, started after all are made: the parser (whose start
    // creates the trivia save) before the controller (whose start rolls the quiz).
    engine::Templates::Register(PiecePath("HVSDataParser"),
                                [](engine::GameObject& root) { root.AddComponent<HVSDataParser>(); });
    engine::Templates::Register(PiecePath("HVSMainController"),
                                [](engine::GameObject& root) { root.AddComponent<HVSMainController>(); });
    engine::Templates::Register(PiecePath("ZBLQuizScreen"), [](engine::GameObject& root) {
        auto& rect = root.AddComponent<engine::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        root.AddComponent<engine::Canvas>();
        root.AddComponent<MainCameraCanvas>();
        auto& scaler = root.AddComponent<engine::CanvasScaler>();
        scaler.SetReferenceResolution({1080, 1920});
        scaler.SetMatchWidthOrHeight(0.5f);
        engine::Templates::Instantiate(HVSGameplayUI::kTemplatePath, &root.transform());
    });
    engine::Templates::Register(PiecePath("ZBLUtils"), [](engine::GameObject& root) { root.AddComponent<ZBLUtils>(); });
    HVSGameplayUI::Register();
    // The lobby: the main quiz's play button (no star tier: the entry cost is
    // plain), and the trivia save it reads.
    engine::Templates::Register(std::string(kTitleFolder) + ButtonPlayGame::kTemplatePath, &ZBLLobby::BuildTitlePlayButton);
    engine::Templates::Register(std::string(kTitleFolder) + LobbyWidgets::kTitlePiecesFolder + "HVSDataParser",
                                [](engine::GameObject& root) { root.AddComponent<HVSDataParser>(); });
    // The windows between questions and at a quiz's end.
    HVSLevelComplete::Register();
    HVSQuestionComplete::Register();
}

}  // namespace HVSGameScene
