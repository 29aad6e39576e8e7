#pragma once
// The how-to-play window: instruction pages on a page display.
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Text;
}
class UGUIPageDisplay;

class KVHowToPlayPopup : public MXRWindow {
public:
    engine::Ref<UGUIPageDisplay> pageDisplay;
    // The page a caller asked for before the window showed; -1: none.
    int openToPageIndex = -1;

    // Shows page `index` (clamped to the pages there are), also when the
    // window shows later (showing would otherwise go back to the first page).
    void OpenToPageIndex(int index);
    void CloseWindow() { MXRWindow::CloseWindow(); }

    // One page: its picture, heading and text.
    struct Page {
        std::string icon;
        engine::Color tint;
        std::string heading;
        std::string body;
    };
    // The window's card on `root` (the window already on it) with `pages` on
    // a page display in place of its message; the pages' texts in order.
    static std::vector<engine::Text*> BuildPagedWindow(engine::GameObject& root, MXRWindow& window,
                                                      const std::vector<Page>& pages);

    static void Register();

protected:
    void Start() override;
};
