#pragma once
// The trivia daily bonus window: a tapped box hands the pick to the gift
// popup, which reveals coins and expert cards; the pick-another group shows
// the gift to pick with it.
#include "engagement/KVDailyBonusPopup.h"

class ZBLExpertDailyBonus : public KVDailyBonusPopup {
public:
    static constexpr const char* kTitleTemplatePath = "game/Zorbalee/Prefabs/Windows/KVDailyBonusPopup";
    static constexpr float kShakeSeconds = 1.0f;
    static constexpr float kShakeStrength = 0.25f;
    static constexpr int kShakeVibrato = 10;
    static constexpr float kShakeRandomness = 90;

    engine::Ref<engine::GameObject> pickGiftParent;
    int pickRewardTextFTUXFontSize = 55;

    // ---- the base's slots, in order ----
    void Init_v2() override;
    engine::Routine CheckState() override;
    void OnEnable_v2() override;
    void OnCoinsAnimFinished_v2() override;
    void OnClick_PickAnotherButton() override;
    void UpdateDailyBonusUI() override;
    void UpdateReward() override;
    void OnClick_ContinueButton() override;
    void OnClick_CloseButton() override;
    void ShowPickAnotherGroup(bool allowPickAnother) override;
    void ShowFtuxPickGroup() override;
    void ShowFtuxRewardGroup() override;
    void HidePickAnotherGroup() override;
    void ShowPickRewardText() override;
    void OnRewardButtonClick(engine::GameObject& box) override;

    static void BuildTemplate(engine::GameObject& root);
    static void Register();
};
