#pragma once
// The first scene's consent gate: unlocks scene loading as soon as it starts;
// should the back-end ask for consent, also once the player has given it.
#include "engine/object/Component.h"

class Notification;

class UserConsentManager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> userConsentPopup;

    // "GDPRConsented"
    void GDPRConsented(const Notification& notification);

    static void Register();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnRequestCompleted(bool consentNeeded);
    bool observing_ = false;
};
