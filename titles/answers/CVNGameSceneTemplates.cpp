#include "titles/answers/CVNGameSceneTemplates.h"

#include <string>

#include "core/app/RegisterSceneFlow.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "titles/answers/CVNDataParser.h"
#include "titles/answers/CVNGameplayController.h"
#include "titles/answers/CVNLobbyTemplates.h"

namespace CVNGameScene {
namespace {

std::string PiecePath(const char* name) { return std::string(CVNLobby::kTitleFolder) + kGameScenePiecesFolder + name; }

}  // namespace

void Register() {
    CVNGameplayController::Register();
    CVNGameplayController::ResetStatics();
    // The scene makes its pieces in name order: the parser loads its questions
    // as it wakes, before the controller starts its first round.
    engine::Templates::Register(PiecePath("CVNDataParser"),
                                [](engine::GameObject& root) { root.AddComponent<CVNDataParser>(); });
    engine::Templates::Register(PiecePath("CVNGameplayController"),
                                [](engine::GameObject& root) { root.AddComponent<CVNGameplayController>(); });
}

}  // namespace CVNGameScene
