#pragma once
// The push-notification permission prompt. The platform asks for the
// permission itself, so the game's own prompt is never due.
#include "core/app/Singletons.h"

class KVNotificationPromptManager : public MonoSingleton<KVNotificationPromptManager> {
public:
    bool ShouldShowNotif() const { return false; }
};
