#pragma once
// The religious edition's bundles popup: its one item is part of its
// template, it has no header, and it closes once a purchase's animations end.
#include "offers/bundles/LimitedTimeBundlesPopup.h"

class HVSLimitedTimeBundlePackDisplay;

class HVSLimitedTimeBundlesPopup : public LimitedTimeBundlesPopup {
public:
    static constexpr const char* kTitleFolder = "game/Halvesta/";

    engine::Ref<HVSLimitedTimeBundlePackDisplay> singleItem;

    void Init() override;
    void OnAnimFinished() override { CloseWindow(); }

    static void BuildTemplate(engine::GameObject& root);
    static void Register();
};
