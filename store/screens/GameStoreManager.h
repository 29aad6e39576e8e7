#pragma once
// Opens the store scene over the current one, hands the result to the
// opener's close callback and closes it again.
#include <functional>
#include <string>

#include "core/app/Singletons.h"
#include "engine/routine/Routine.h"

class GameStoreManager : public MonoSingletonSelfGenerating<GameStoreManager> {
public:
    using CloseCallback = std::function<void(bool purchased, bool forceClosed)>;

    // The category the next showing scrolls to; cleared when the store closes.
    static inline std::string StoreCategoryFocus;

    CloseCallback currentStoreCloseCallback;
    // The store screen's object while it is up.
    engine::Ref<engine::GameObject> StoreUIGo;

    void ShowStore(const std::string& categoryFocus, CloseCallback storeCloseCallback);
    void HandleStoreClose(bool purchased, bool runCallbacks, bool forceClose);
    // A store scene is loading.
    bool Loading() const { return loading_ > 0; }

    static void ResetStatics() { StoreCategoryFocus.clear(); }

protected:
    void Awake() override;

private:
    engine::Routine LoadStore(CloseCallback callback);
    void UnloadStore();
    int loading_ = 0;
};
