#pragma once
// The freebies ladder: one row per offer in claim order under a scroll list,
// the time left and a close button. Its root also carries the plain window
// the queue shows; every 30 frames it closes itself once the ladder is no
// longer available. A claim counts its coins or gems in, then unlocks the
// next row with its lock animation, or closes the ladder after the last one.
#include <vector>

#include "core/util/FrameSkipper.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine
class GemsCollectAnimationInstantiator;
class GridCoinCollectAnimationInstantiator;
class ZBLFreebiesItem;

class ZBLFreebiesPopup : public FrameSkipper {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLFreebiesPopup";

    std::string freebiesItemPrefab = "Prefabs/Freebies/ZBLFreebiesItem";
    std::string freebiesNetItemPrefab = "Prefabs/Freebies/ZBLFreebiesNetItem";
    engine::Ref<engine::Transform> itemsRoot;
    engine::Ref<engine::Text> remainTimer;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinAnimation;
    engine::Ref<GemsCollectAnimationInstantiator> gemAnimation;
    engine::Ref<engine::ScrollRect> itemsScroller;
    std::vector<engine::Ref<ZBLFreebiesItem>> freebiesItems;

    void UpdateFreebiesItems(bool unlockAnimation);
    void OnPurchaseBtnClick(bool connected);
    void OnPurchaseAttemptResult(bool result);
    void AfterPurchase();
    void Close();
    void UpdateLogic() override;

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void CreateItems();
    void RefreshTimer();
    ZBLFreebiesItem* CurrentItem() const;
    engine::Tween clock_;
    // The offer being claimed: the index moves on with the grant, the payout shows this one.
    int claimingIndex_ = -1;
    bool created_ = false;
};
