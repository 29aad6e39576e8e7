/*
 * Registers everything the edition adds to the lobby and the game scene: component types by name,
 * the windows' own templates, and the pieces found by path under the title folder. Nothing is
 * built here; each registered function runs when its template is instantiated. The question
 * screen's piece instantiates another template, so that one has to be registered by then.
 */
#include "titles/editions/BKVGameSceneTemplates.h"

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
#include "services/ResizeForBannerAds.h"
#include "titles/editions/BKVCategorySelection.h"
#include "titles/editions/BKVDataParser.h"
#include "titles/editions/BKVGameplayUI.h"
#include "titles/editions/BKVLevelComplete.h"
#include "titles/editions/BKVMainController.h"
#include "titles/editions/BKVQuestionComplete.h"
#include "trivia/progression/ZBLLobbyTemplates.h"
#include "trivia/progression/ZBLUtils.h"

namespace BKVGameScene {
namespace {

// Puts a relative path under the title folder, so a piece such as "BKVDataParser" becomes the
// title folder, the pieces folder and the name in turn.
std::string Path(const std::string& relative) { return std::string(kTitleFolder) + relative; }
std::string PiecePath(const char* name) { return Path(std::string(kGameScenePiecesFolder) + name); }
std::string LobbyPiecePath(const char* name) { return Path(std::string(LobbyWidgets::kTitlePiecesFolder) + name); }

}  // namespace

void Register() {
    engine::TypeRegistry::Register<BKVDataParser>("BKVDataParser");
    engine::TypeRegistry::Register<BKVMainController>("BKVMainController");
    BKVCategorySelection::Register();
    BKVGameplayUI::Register();
    BKVQuestionComplete::Register();
    BKVLevelComplete::Register();

    // ---- the lobby: the main quiz's play button and the trivia save it reads ----
    engine::Templates::Register(Path(ButtonPlayGame::kTemplatePath), &ZBLLobby::BuildTitlePlayButton);
    // The lobby piece keeps the main quiz's name but makes the edition's parser, so the lobby
    // works with this edition's categories.
    engine::Templates::Register(LobbyPiecePath("ZBLDataParser"),
                                [](engine::GameObject& root) { root.AddComponent<BKVDataParser>(); });

    // ---- the game scene, made in name order and started after all are made:
    // the parser (whose start creates the trivia save) before the controller
    // (whose start offers the sports) ----
    engine::Templates::Register(PiecePath("BKVDataParser"),
                                [](engine::GameObject& root) { root.AddComponent<BKVDataParser>(); });
    // The piece names carry the order: "BKVDataParser" sorts before "BKVMainController". A rename
    // that reverses them would start the controller before the trivia save exists.
    engine::Templates::Register(PiecePath("BKVMainController"),
                                [](engine::GameObject& root) { root.AddComponent<BKVMainController>(); });
    engine::Templates::Register(PiecePath("ZBLQuizScreen"), [](engine::GameObject& root) {
        // Anchors at opposite corners make the canvas object span its whole parent.
        auto& rect = root.AddComponent<engine::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        root.AddComponent<engine::Canvas>();
        root.AddComponent<MainCameraCanvas>();
        auto& scaler = root.AddComponent<engine::CanvasScaler>();
        // The layout is drawn for a 1080 by 1920 portrait screen; a match of 0.5 weighs width and
        // height equally when another shape is scaled.
        scaler.SetReferenceResolution({1080, 1920});
        scaler.SetMatchWidthOrHeight(0.5f);
        // Made after the canvas and scaler are on the root, as a child of it. If nothing comes
        // back, the piece stays an empty canvas without the banner resizer.
        engine::GameObject* screen = engine::Templates::Instantiate(BKVGameplayUI::kTemplatePath, &root.transform());
        // The question screen ends above the banner while one shows.
        if (screen) root.AddComponent<ResizeForBannerAds>().contentRT = screen->GetComponent<engine::RectTransform>();
    });
    engine::Templates::Register(PiecePath("ZBLUtils"), [](engine::GameObject& root) { root.AddComponent<ZBLUtils>(); });
}

}  // namespace BKVGameScene
