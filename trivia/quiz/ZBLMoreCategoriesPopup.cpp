#include "trivia/quiz/ZBLMoreCategoriesPopup.h"

#include "core/persistence/CPlayerPrefs.h"

void ZBLMoreCategoriesPopup::OnEnable() {
    MXRWindow::OnEnable();
    CPlayerPrefs::SetBool(kShownKey, true);
    CPlayerPrefs::Save();
}
