#pragma once
// The sports edition's store category: each category sits on its own
// backgrounds, and the no-ads category drops them so its item stands alone.
#include "store/screens/GameStoreCategory.h"

class BKVGameStoreCategory : public GameStoreCategory {
public:
    void SetupNoAdsGroup() override;

    static void BuildTemplate(engine::GameObject& root);
};

namespace BKVStoreTemplates {
// The sports edition's category and no-ads item templates in its store folder.
void Register();
}
