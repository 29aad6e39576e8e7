#include "trivia/quiz/ZBLGameSceneTemplates.h"

#include "core/util/ScreenCamera.h"

#include <string>

#include "core/app/RegisterSceneFlow.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "trivia/progression/ZBLLobbyTemplates.h"
#include "trivia/progression/ZBLUtils.h"
#include "trivia/quiz/ZBLCategoryRankController.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLHintReminderController.h"
#include "trivia/quiz/ZBLMainController.h"
#include "store/currency/GoldenApplesEffectController.h"
#include "store/currency/GoldenApplesManager.h"
#include "services/ResizeForBannerAds.h"

namespace ZBLGameScene {

namespace {

std::string PiecePath(const char* name) {
    return std::string(ZBLLobby::kTitleFolder) + kGameScenePiecesFolder + name;
}

}  // namespace

void Register() {
    // The scene makes its pieces in name order and they start in that order:
    // the bank (whose start creates the trivia save) before the controller
    // (whose start builds the category offer from it).
    // Correct answers count towards the sub-category ranks while it exists.
    engine::Templates::Register(PiecePath("ZBLCategoryRankController"),
                                [](engine::GameObject& root) { root.AddComponent<ZBLCategoryRankController>(); });
    engine::Templates::Register(PiecePath("ZBLDataParser"),
                                [](engine::GameObject& root) { root.AddComponent<ZBLDataParser>(); });
    // The hint reminder hooks the controller's question starts when it starts;
    // by then the controller exists (every piece is made before any starts).
    engine::Templates::Register(PiecePath("ZBLHintReminderController"),
                                [](engine::GameObject& root) { root.AddComponent<ZBLHintReminderController>(); });
    engine::Templates::Register(PiecePath("ZBLMainController"),
                                [](engine::GameObject& root) { root.AddComponent<ZBLMainController>(); });
    engine::Templates::Register(PiecePath("ZBLQuizScreen"), [](engine::GameObject& root) {
        auto& rect = root.AddComponent<engine::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        root.AddComponent<engine::Canvas>();
        root.AddComponent<MainCameraCanvas>();
        auto& scaler = root.AddComponent<engine::CanvasScaler>();
        scaler.SetReferenceResolution({1080, 1920});
        scaler.SetMatchWidthOrHeight(0.5f);
        engine::GameObject* screen = engine::Templates::Instantiate(ZBLGameplayUI::kTemplatePath, &root.transform());
        // The question screen ends above the banner while one shows.
        if (screen) root.AddComponent<ResizeForBannerAds>().contentRT = screen->GetComponent<engine::RectTransform>();
    });
    // The category and event icons of the offer, the question screen and the
    // between-question screens.
    // The golden currency's wallet, unless the lobby's managers brought one along.
    engine::Templates::Register(PiecePath("GoldenApplesManager"), [](engine::GameObject& root) {
        if (!GoldenApplesManager::Instance()) root.AddComponent<GoldenApplesManager>();
    });
    // The golden glow over the quiz, on a canvas of its own above the screen.
    engine::Templates::Register(PiecePath("GoldenApplesEffect"), [](engine::GameObject& root) {
        auto& rect = root.AddComponent<engine::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        auto& canvas = root.AddComponent<engine::Canvas>();
        canvas.SetSortingOrder(50);
        root.AddComponent<MainCameraCanvas>();
        auto& scaler = root.AddComponent<engine::CanvasScaler>();
        scaler.SetReferenceResolution({1080, 1920});
        scaler.SetMatchWidthOrHeight(0.5f);
        engine::Templates::Instantiate(GoldenApplesEffectController::kTemplatePath, &root.transform());
    });
    engine::Templates::Register(PiecePath("ZBLUtils"),
                                [](engine::GameObject& root) { root.AddComponent<ZBLUtils>(); });
}

}  // namespace ZBLGameScene
