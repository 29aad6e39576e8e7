#pragma once
// The how-to-play window: instruction pages on a page display.
#include "ui/windows/MXRWindow.h"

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

    static void Register();

protected:
    void Start() override;
};
