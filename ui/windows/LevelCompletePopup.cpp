/*
 * Hides a level-complete window while another window is shown and brings it back afterwards.
 * OpenStackingMonolith closes the window with its object kept, shows the other one and chains a
 * restore onto that window's close action. RestoreHiddenSelf shows the window again, and
 * CloseForGood cancels the return and destroys the object. Both put their work off to the end of
 * the frame when an AsyncExecution exists and otherwise do it at once.
 */
#include "ui/windows/LevelCompletePopup.h"

#include <functional>
#include <typeinfo>
#include <utility>

#include "core/util/AsyncExecution.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/routine/Routine.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/KVFeatureMenu.h"
#include "framework/popups/PlaceholderWindow.h"
#include "ui/windows/KVWindow.h"
#include "ui/windows/MXRWindow.h"

namespace {

// The action is taken by value so that it lives in the coroutine's own frame; a reference could
// dangle once the caller has returned.
engine::Routine AtEndOfFrame(std::function<void()> action) {
    co_await engine::EndOfFrame{};
    action();
}

}  // namespace

MXRWindow* LevelCompletePopup::OwnWindow() const { return GetComponent<MXRWindow>(); }

void LevelCompletePopup::HideSelfAndDontDestroy() { MXRWindow::CloseWindow(&gameObject(), true, true); }

MXRWindow* LevelCompletePopup::OpenStackingMonolith(const std::string& windowType, bool linkMenu) {
    HideSelfAndDontDestroy();
    MXRWindow* stacked = MetaGameBehavior::Current().ShowUGUIMonolith(windowType, true);
    if (!stacked) return nullptr;
    engine::Ref<LevelCompletePopup> self(this);
    // The close action already set on the stacked window is kept and runs first. The restore flag
    // is read when that window closes, not now, so a CloseForGood in between still takes effect.
    std::function<void()> previous = std::move(stacked->Action_OnClose);
    stacked->Action_OnClose = [previous, self] {
        if (previous) previous();
        if (self && self->restoreOnStackedClose_) self->RestoreHiddenSelf();
    };
    if (linkMenu)
        if (auto* menu = stacked->GetComponent<KVFeatureMenu>()) menu->levelCompletePopup = this;
    return stacked;
}

// The close action runs before the queue's closed hook in MXRWindow::Closed, so showing the window
// directly from it would reach the queue before it has heard of the close.
void LevelCompletePopup::RestoreHiddenSelf() {
    AsyncExecution* runner = AsyncExecution::Instance();
    engine::Ref<LevelCompletePopup> self(this);
    auto restore = [self] {
        if (!self) return;
        MXRWindow* own = self->OwnWindow();
        if (!own) return;
        // typeid on the dereferenced pointer gives the window's actual class, such as
        // KVLevelCompletePopup, rather than MXRWindow.
        MXRWindow* back = MetaGameBehavior::Current().ShowUGUIMonolith(MetaGameBehavior::WindowTypeName(typeid(*own)), true);
        // Undoes the kept state set by HideSelfAndDontDestroy, so the next close destroys the
        // object.
        if (back) back->SetDontDestroyOnDisable(false);
    };
    if (runner)
        runner->StartRoutine(AtEndOfFrame(std::move(restore)));
    else
        restore();
}

void LevelCompletePopup::CloseForGood() {
    restoreOnStackedClose_ = false;
    engine::Ref<LevelCompletePopup> self(this);
    // Hidden and out of every queue: nothing else would ever close it.
    auto close = [self] {
        if (!self) return;
        if (MXRWindow* own = self->OwnWindow()) own->SetDontDestroyOnDisable(false);
        // Destroyed directly, because a hidden object gets no further disable callback that would
        // lead to the destroy in MXRWindow::Closed.
        engine::Object::Destroy(&self->gameObject());
    };
    if (AsyncExecution* runner = AsyncExecution::Instance())
        runner->StartRoutine(AtEndOfFrame(std::move(close)));
    else
        close();
}

void LevelCompletePopup::Register() {
    engine::TypeRegistry::Register<LevelCompletePopup>("LevelCompletePopup");
    PlaceholderWindow::RegisterTemplate(
        "KVLevelCompletePopup", "LEVEL COMPLETE", "Well done! On to the next one.",
        [](engine::GameObject& root) -> MXRWindow& {
            root.AddComponent<LevelCompletePopup>();
            return root.AddComponent<KVLevelCompletePopup>();
        },
        [](engine::GameObject& root, PlaceholderWindow& layout) {
            engine::Button& stack = layout.AddButton("StackButton", "MENU");
            engine::Ref<LevelCompletePopup> popup(root.GetComponent<LevelCompletePopup>());
            // The default linkMenu applies here, so the menu's levelCompletePopup is set to this
            // popup.
            stack.onClick().AddListener([popup] {
                if (popup) popup->OpenStackingMonolith("KVFeatureMenu");
            });
        });
}
