#pragma once
// The e-mail collection popup. Its availability and the connectivity check
// come with the engagement issue (a plain field until then); the title must
// support the popup.
#include "core/app/Singletons.h"

class KVEmailCollectManager : public MonoSingleton<KVEmailCollectManager> {
public:
    bool collectionPossible = false;
    bool CheckAvailable() const;
};
