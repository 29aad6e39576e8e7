#pragma once
// Lets a level-complete window step aside for another window and come back:
// the window hides without being destroyed, the other window shows right
// behind it in its queue, and when that one closes this window returns at the
// head of its queue and is destroyed on its own next close.
#include <string>

#include "engine/object/Component.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "ui/windows/KVWindow.h"

class MXRWindow;

class LevelCompletePopup : public engine::Behaviour {
public:
    static constexpr const char* kTestTemplate = "Prefabs/Windows/KVLevelCompletePopup";

    void HideSelfAndDontDestroy();
    // Runs at the end of the frame in which the stacked window closed.
    void RestoreHiddenSelf();
    // Keeps it from coming back when the stacked window closes, and at the
    // end of the frame closes the hidden window for good.
    void CloseForGood();
    bool RestoresOnStackedClose() const { return restoreOnStackedClose_; }

    // The stacked window (type name); a side menu on it gets this popup.
    MXRWindow* OpenStackingMonolith(const std::string& windowType, bool linkMenu = true);
    template <class T>
    void OpenStackingMonolith() {
        OpenStackingMonolith(MetaGameBehavior::WindowTypeName(typeid(T)), true);
    }
    template <class T>
    T* OpenStackingMonolithGetWindow() {
        MXRWindow* window = OpenStackingMonolith(MetaGameBehavior::WindowTypeName(typeid(T)), false);
        return window ? dynamic_cast<T*>(window) : nullptr;
    }

    static void Register();

private:
    MXRWindow* OwnWindow() const;
    bool restoreOnStackedClose_ = true;
};

// A least level-complete window: the popup component and a button that stacks
// the side menu on it.
class KVLevelCompletePopup : public KVWindow {};
