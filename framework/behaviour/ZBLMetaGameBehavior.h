#pragma once
// The main quiz's meta behaviour (title 17); the premium, religious and sports
// editions derive from it. The title's answers come with its issues.
#include <string>

#include "framework/behaviour/MetaGameBehavior.h"

class ZBLMetaGameBehavior : public MetaGameBehavior {
public:
    static constexpr const char* kLtbTotalKey = "ltbtotal";

    // Image of the freebies chest notification.
    virtual std::string FreebiesLPN_URL() const;

    // How often the limited-time bundle popup was allowed, in the protected
    // preference "ltbtotal"; every write is saved at once.
    int timesShownThisSession() const;
    void SetTimesShownThisSession(int value);
};
