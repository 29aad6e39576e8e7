#pragma once
// The new-user rewards of the first days. The reward list and its days come
// with the engagement issue; until then whether its popup is due is a plain
// field, and the popup (which no Part names) is recorded as opened.
#include "core/app/Singletons.h"

class NewUserRewardsManager : public MonoSingleton<NewUserRewardsManager> {
public:
    bool popupDue = false;
    int popupsOpened = 0;

    // True when it opened the rewards popup.
    bool CheckAndShowPopup(bool showNext);

    // The popup queue's candidate: the manager's popup (not shown next) when
    // the manager exists.
    static bool newUserRewardsPopup(bool) {
        NewUserRewardsManager* manager = Instance();
        return manager && manager->CheckAndShowPopup(false);
    }
};
