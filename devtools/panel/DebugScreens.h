#pragma once
// The debug panel's screen pieces: the text window that re-reads its builder
// every frame, the toast, the button that hides the panel's tab, and a
// loader of debug windows by type.
#include <functional>
#include <map>
#include <string>

#include "core/app/Singletons.h"
#include "engine/routine/Routine.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine
class PrefabsFromFolder;

class MXRHUDWindow : public MonoSingleton<MXRHUDWindow> {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Debug/MXRHUDWindow";
    // Above the game's windows, under the panel.
    static constexpr int kSortingOrder = 31000;

    engine::Ref<engine::GameObject> uiobject;
    engine::Ref<engine::Text> nfo;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Button> copyButton;
    engine::Ref<engine::Button> closeButton;
    std::function<std::string()> callback;

    // Nothing without a window or without a builder.
    static void SetupHUD(const std::string& name, std::function<std::string()> callbackfunc);
    void CloseWindow();
    void OnCopyButtonClicked();

    static void BuildTemplate(engine::GameObject& root);

protected:
    void Start() override;
    void Update() override;
};

class DebugMessageDisplay : public MonoSingleton<DebugMessageDisplay> {
public:
    static constexpr const char* kTemplatePath = "prefabs/DebugMessageDisplay";
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr int kSortingOrder = 32500;

    engine::Ref<engine::Text> textMessage;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    static void DisplayMessage(const std::string& message, float seconds);
    void ShowMessage(const std::string& message, float seconds);
    void HideMessage();
    void OnClick() { HideMessage(); }

    static void BuildTemplate(engine::GameObject& root);

protected:
    void Start() override;

private:
    static void SelfInstantiate();
    void FadeCanvas(float from, float to, float duration);
    engine::Routine Fade(float from, float to, float duration);
    engine::Routine HideLater(float seconds);
};

class HideMXRDebug : public engine::Behaviour {
public:
    static constexpr float kCrossFadeSeconds = 0.2f;
    static constexpr const char* kHiddenMessage =
        "The harbrook debug tab will now be <b>hidden</b>.\n(You can still double-tap the area to open the debug panel)";
    static constexpr const char* kVisibleMessage = "The harbrook debug tab will be <b>visible</b>";

    engine::Ref<engine::Image> strikeThrough;
    engine::Ref<engine::Button> button;
    static inline bool hidden = false;

    void OnClick();
    static void ToggleHideButton(const std::string& message = {});
    static void ResetStatics() { hidden = false; }

    // The header button: an eye with its strike-through bar.
    static void BuildButton(engine::GameObject& root);

protected:
    void Awake() override;
    void OnEnable() override;
};

class DebugWindowManager : public MonoSingleton<DebugWindowManager> {
public:
    engine::Ref<PrefabsFromFolder> prefabsFromFolder;
    std::map<std::string, engine::Ref<engine::GameObject>> loadedWindows;

    // The loaded window of `typeName`; an entry whose object is gone is loaded again.
    engine::Component* GetWindow(const std::string& typeName);
    engine::Component* ShowWindow(const std::string& typeName);
};
