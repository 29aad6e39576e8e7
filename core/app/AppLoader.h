#pragma once
// The first scene's loader: picks the title this build runs from the packaged
// selector, instantiates that title's application template and removes itself.
#include "engine/object/Component.h"

class AppLoader : public engine::Behaviour {
public:
    static constexpr const char* kSelectorPath = "perGameConfigs/currentGame";
    // The application template of a title: "game/<name>/WordApp_<name>".
    static std::string TemplatePath(std::string_view titleName);

    // Registers the first scene, "Bootstrap".
    static void RegisterBootstrapScene();

protected:
    void Awake() override;
};
