#pragma once
// Start-up component: starts the purchase manager with the store's products.
#include "core/app/AppComponent.h"

class PurchasesComponent : public AppComponent {
public:
    PurchasesComponent(std::string gameName, std::string objectName);

    bool RunInMainThread() const override { return true; }
    void initializeOnMainThread() override;
};
