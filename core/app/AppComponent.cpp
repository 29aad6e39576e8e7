/*
 * Makes each component register itself in App's shared list, which comes into being with the first
 * component constructed.
 */
#include "core/app/AppComponent.h"

#include "core/app/App.h"

AppComponent::AppComponent(std::string gameName, std::string objectName)
    : gameName(std::move(gameName)), objectName(std::move(objectName)) {
    if (!App::components) App::components = std::make_unique<std::vector<std::unique_ptr<AppComponent>>>();
    App::components->emplace_back(this);
}

AppComponent::~AppComponent() = default;
