#include "core/app/TitleTemplates.h"

#include <functional>
#include <memory>

#include "core/app/AppConfigs.h"
#include "core/app/AppLoader.h"
#include "core/app/WordApp.h"
#include "core/persistence/WordPlayer.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "titles/answers/CVNPlayer.h"
#include "titles/phrase/OMBPlayer.h"

namespace {

using PlayerFactory = std::function<std::shared_ptr<Player>()>;

void RegisterTitle(Kavelin::GameNames game, PlayerFactory makePlayer) {
    std::string name(Kavelin::NameOf(game));
    engine::Templates::Register(AppLoader::TemplatePath(name), [name, makePlayer](engine::GameObject& root) {
        WordApp& app = root.AddComponent<WordApp>();
        app.appConfigs = AppConfigs::LoadForTitle(name);
        app.playerData = makePlayer();
    });
}

}  // namespace

void RegisterTitleTemplates() {
    using Kavelin::GameNames;
    auto word = [] { return std::shared_ptr<Player>(std::make_shared<WordPlayer>()); };
    RegisterTitle(GameNames::Zorbalee, word);
    RegisterTitle(GameNames::Ombrisa, [] { return std::shared_ptr<Player>(std::make_shared<OMBPlayer>()); });
    RegisterTitle(GameNames::Corvane, [] { return std::shared_ptr<Player>(std::make_shared<CVNPlayer>()); });
    RegisterTitle(GameNames::Wendmark, word);
    RegisterTitle(GameNames::Halvesta, word);
    RegisterTitle(GameNames::Brockvale, word);
}
