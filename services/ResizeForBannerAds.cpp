/*
 * Keeps a content rectangle clear of the banner by recomputing one edge offset whenever the canvas
 * is resized or ads are toggled. Both signals end in OnCanvasResized, which reads the current
 * sizes afresh, so repeated calls do not add up.
 */
#include "services/ResizeForBannerAds.h"

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "services/AdsUIController.h"

void ResizeForBannerAds::Register() {
    engine::TypeRegistry::Register<ResizeForBannerAds>("ResizeForBannerAds");
    NotificationCenter::RegisterHandler<ResizeForBannerAds>("OnCanvasResized",
                                                            &ResizeForBannerAds::OnCanvasResizedMessage);
}

void ResizeForBannerAds::Awake() {
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        bus->AddObserver(this, "OnCanvasResized");
        observing_ = true;
    }
}

void ResizeForBannerAds::Start() {
    // The event is static and can outlive this object, so the callback holds a Ref and checks it
    // before use.
    engine::Ref<ResizeForBannerAds> self(this);
    toggledToken_ = AdsUIController::onAdToggled.Add([self] {
        if (ResizeForBannerAds* r = self.get()) r->OnCanvasResized();
    });
    // Sizes the content once now, since neither signal may come soon after the start.
    OnCanvasResized();
}

void ResizeForBannerAds::OnDestroy() {
    if (observing_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->RemoveObserver(this, "OnCanvasResized");
    observing_ = false;
    if (toggledToken_) AdsUIController::onAdToggled.Remove(toggledToken_);
    toggledToken_ = 0;
}

void ResizeForBannerAds::OnCanvasResizedMessage(const Notification&) { OnCanvasResized(); }

void ResizeForBannerAds::OnCanvasResized() {
    AdsUIController* ads = AdsUIController::Instance();
    if (!ads || !contentRT) return;
    const float canvasHeight = ads->GetBannerAdCanvasHeight();
    // Also keeps the division below from running with a zero canvas height.
    if (canvasHeight == 0) {
        contentRT->SetOffsetMin({0, 0});
        return;
    }
    auto* own = GetComponent<engine::RectTransform>();
    const float ownHeight = own ? own->rect().height : 0;
    // Scales the banner height to this object's own units: own height 960, canvas height 1920 and
    // banner height 150 give 75.
    const float a = ownHeight / canvasHeight * ads->GetBannerAdHeight();
    if (App::Game() == Kavelin::GameNames::Ombrisa) contentRT->SetOffsetMax({0, 1 - a});
    else contentRT->SetOffsetMin({0, a});
}
