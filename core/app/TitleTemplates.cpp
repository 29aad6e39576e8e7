/*
 * Registers an application template for each playable title. The template's builder puts a WordApp
 * on the root object, loads the title's configuration and creates its player. One list of titles
 * drives both the registration and the public query.
 */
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

// The builder captures the name and factory by value because it must not depend on this call's
// locals. Configuration and player are made inside it, so each build gets its own player.
void RegisterTitle(Kavelin::GameNames game, PlayerFactory makePlayer) {
    std::string name(Kavelin::NameOf(game));
    engine::Templates::Register(AppLoader::TemplatePath(name), [name, makePlayer](engine::GameObject& root) {
        WordApp& app = root.AddComponent<WordApp>();
        app.appConfigs = AppConfigs::LoadForTitle(name);
        app.playerData = makePlayer();
    });
}

// A title added here is registered too, and gets a WordPlayer unless PlayerOf names another class.
constexpr Kavelin::GameNames kPlayable[] = {Kavelin::GameNames::Zorbalee, Kavelin::GameNames::Ombrisa,
                                            Kavelin::GameNames::Corvane,  Kavelin::GameNames::Wendmark,
                                            Kavelin::GameNames::Halvesta, Kavelin::GameNames::Brockvale};

PlayerFactory PlayerOf(Kavelin::GameNames game) {
    switch (game) {
        case Kavelin::GameNames::Ombrisa: return [] { return std::shared_ptr<Player>(std::make_shared<OMBPlayer>()); };
        case Kavelin::GameNames::Corvane: return [] { return std::shared_ptr<Player>(std::make_shared<CVNPlayer>()); };
        default: return [] { return std::shared_ptr<Player>(std::make_shared<WordPlayer>()); };
    }
}

}  // namespace

// The span views a constant with static storage, so callers may keep it.
std::span<const Kavelin::GameNames> PlayableTitles() { return kPlayable; }

void RegisterTitleTemplates() {
    for (Kavelin::GameNames game : kPlayable) RegisterTitle(game, PlayerOf(game));
}
