#pragma once
// The religious edition's bundles popup: its one item is part of its
// template, it has no header, and it closes once a purchase's animations end.
#include "offers/bundles/LimitedTimeBundlesPopup.h"

class LimitedTimeBundlePackDisplay;

class HVSLimitedTimeBundlesPopup : public LimitedTimeBundlesPopup {
public:
    static constexpr const char* kTitleFolder = "game/Halvesta/";

    engine::Ref<LimitedTimeBundlePackDisplay> packDisplay;

    // Registers the template's item instead of making one per bundle.
    void Init() override;
    // Runs the animations-complete action once and closes.
    void OnAnimFinished() override;

    static void BuildTemplate(engine::GameObject& root);
    static void Register();
};
