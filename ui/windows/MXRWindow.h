#pragma once
// A window: the component on every popup, panel and flyout object. It knows how
// it closes (exit transitions, then deactivation), whom it tells once it has
// closed, and whether its object survives closing. The deactivation is what
// tells the window's queue to move on.
#include <functional>
#include <string>

#include "engine/object/Component.h"

class MXRWindowSetting;

class MXRWindow : public engine::Behaviour {
public:
    // Kept (hidden) after closing instead of destroyed.
    bool dontDestroyOnDisable = false;
    // The whole window area becomes a tap-to-close surface at creation.
    bool tapToCloseOnAwake = false;
    // Registers a back-key close action while shown; taken from the setting at Setup.
    bool backButtonCanClose = true;
    // Set by the close operation, cleared on enable; a deactivation without it warns.
    bool closeWindowCalledBeforeDisable = false;
    // The queue that shows the window.
    std::string myQueueName;
    // The queue's closed hook; fired once on deactivation, then cleared.
    std::function<void(MXRWindow*)> OnWindowClosed;
    // The feature's close action; fired once on deactivation (before the queue's
    // hook), then cleared.
    std::function<void()> Action_OnClose;

    // The regular way to close a window object: optionally sets the kept state,
    // plays the exit transitions and deactivates the object (at once when there
    // are none). An object without a window is closed too, with a warning.
    static void CloseWindow(engine::GameObject* window, bool setDestroyOnDisableState = false,
                            bool dontDestroyOnDisable = false);
    // Closes this window's own object with the defaults.
    void CloseWindow();
    void HandleBackButtonClose();

    // Called by the queue when the window becomes the shown one.
    void Setup(MXRWindowSetting* setting, const std::string& queueName);
    // Makes the window object an invisible full-area button that closes it.
    void SetupTapToClose();
    void DoOnCloseAction();
    void InvokeWindowClosedForWindowManager();

    bool DontDestroyOnDisable() const { return dontDestroyOnDisable; }
    void SetDontDestroyOnDisable(bool value) { dontDestroyOnDisable = value; }
    const std::string& MyQueueName() const { return myQueueName; }

    // Shown plus queued windows of the named queue of the scene's queue
    // controller; 0 for an unknown queue or without a controller.
    static int GetActiveAndQueuedWindowCountForQueue(const std::string& queueName);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // What a deactivation does: back action off, the close action, the queue's
    // hook, then destroy unless kept.
    void Closed();
};
