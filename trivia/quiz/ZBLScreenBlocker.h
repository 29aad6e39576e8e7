#pragma once
// A full-screen image that swallows touches while the question screen animates.
#include "core/app/Singletons.h"

class ZBLScreenBlocker : public MonoSingleton<ZBLScreenBlocker> {
public:
    // Enables or disables the blocking image of this object.
    void SetActive(bool on);
    bool IsBlocking() const;
};
