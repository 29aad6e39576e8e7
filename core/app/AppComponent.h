#pragma once
// A start-up component of App: created once per run in the title's order, it
// gets the start, the server answers and pause. Not a scene component.
#include <functional>
#include <string>

class AppComponent;

// What each component's constructor gets: the title's game name and the name of
// the native callback object.
struct AppComponentArguments {
    std::string gameName;
    std::string objectName;
};

// One entry of a title's component list: the class name and how to make one.
struct AppComponentType {
    std::string name;
    std::function<AppComponent*(const AppComponentArguments&)> create;

    template <class T>
    static AppComponentType Of(std::string name) {
        return {std::move(name), [](const AppComponentArguments& a) -> AppComponent* { return new T(a.gameName, a.objectName); }};
    }
};

class AppComponent {
public:
    static constexpr const char* GAME_OBJECT_NAME = "NativeCallbacks";

    // Stores the names and hands the new component to App::components at once;
    // that list owns it from then on, so make components with `new` only.
    AppComponent(std::string gameName, std::string objectName);
    virtual ~AppComponent();
    AppComponent(const AppComponent&) = delete;
    AppComponent& operator=(const AppComponent&) = delete;

    // ---- virtual operations, in slot order (all empty in the base) ----
    virtual bool RunInMainThread() const { return false; }
    virtual void initializeOnMainThread() {}
    virtual void onStartApp() {}
    virtual void onStartUpdate() {}
    virtual void onInitialServerUpdate() {}
    virtual void onServerUpdate() {}
    virtual void onApplicationPause(bool /*pauseStatus*/) {}

    // Runs the worker-thread start.
    void initAsynchronous() { onStartApp(); }
    void Log(const std::string& /*message*/) {}

    std::string gameName;
    std::string objectName;
    std::string componentName = "AppComponent";
};
