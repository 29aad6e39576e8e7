#pragma once
// The first scene's loader: picks the title this build runs from the packaged
// selector, instantiates that title's application template and removes itself.
#include <optional>
#include <string>
#include <string_view>

#include "core/app/Kavelin.h"
#include "engine/object/Component.h"

class AppLoader : public engine::Behaviour {
public:
    static constexpr const char* kSelectorPath = "perGameConfigs/currentGame";
    // The application template of a title: "game/<name>/WordApp_<name>".
    static std::string TemplatePath(std::string_view titleName);

    // Registers the first scene, "Bootstrap".
    static void RegisterBootstrapScene();

    // A title chosen for the run (the game's --title, a test) instead of the
    // selector's; the packaged selector itself is left as it is. None goes
    // back to the selector.
    static void SetTitleOverride(std::optional<Kavelin::GameNames> title);
    static std::optional<Kavelin::GameNames> TitleOverride();

protected:
    void Awake() override;
};
