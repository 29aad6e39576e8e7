#pragma once
// The title's in-level rules: hint support, tracking texts of a level, tile
// scales, the store bonus percent. The virtual operations are declared in
// slot order; the base answers are the shared defaults.
#include <string>

namespace engine {
class Decimal;
}
class PurchaseModel;

class GameplayBehavior {
public:
    virtual ~GameplayBehavior() = default;

    virtual bool SupportsHintTutorials() const { return false; }
    virtual void OnClick_UseHint();
    virtual void OnClick_UseMegaHint();
    virtual void OnClick_UsePickerHint();
    // What analytics events report of the level being played; empty in the base.
    virtual std::string GetDifficultyForTracking() const { return {}; }
    virtual std::string GetProgressForTracking() const { return {}; }
    virtual std::string GetProgressTypeForTracking() const { return {}; }
    virtual bool DemoPopupEnabled() const { return false; }
    virtual bool SupportsHintPopup() const { return true; }
    virtual bool SupportsPickerHint() const { return false; }
    virtual bool SupportsMegaHint() const { return false; }
    virtual bool SupportsCheckHint() const { return false; }
    virtual bool IsPickerHintActivated() const { return false; }
    virtual bool SupportAdvancedPlayerPopup() const { return true; }
    virtual bool SupportSkipTutorial() const { return true; }
    virtual bool SupportExtraWords() const { return true; }
    virtual bool WaitForGenerationBeforeGamePopups() const { return false; }
    virtual float GetWordPanRadius(int /*tileCount*/) const { return 250.0f; }
    virtual float GetPanElipseAdjustment() const { return 1.0f; }
    // 0.75 for 7 tiles, 0.7 for 8, else 1.
    virtual float SetWordTileScale(int tileCount) const;
    virtual float GetLetterTileContainerScale() const { return 811.0f; }
    virtual float LineWordCellGap() const { return 0.08f; }
    // "{0}% EXTRA" (localised) with rawPercent x 100 rounded half to even.
    virtual std::string StoreBonusAmountText(const engine::Decimal& rawPercent) const;
    // How much more the pack gives than the 0.99 pack, as a fraction:
    // round(rate / base rate, decimalPlaces) - 1. 0 while either rate is unknown.
    virtual engine::Decimal CalculateStoreBonusPercent(const PurchaseModel& package, int decimalPlaces) const;
    // The localised "Level {0}" with an infinity sign.
    virtual std::string InfinityText() const;
    virtual std::string GetExtraReqWordsInfo() const { return "Not Applicable to This Game."; }
    virtual bool ShowCoinCollectOnServerCoinAwardPopup() const { return true; }
    virtual bool ShowAdsControlPopupAutomatically() const { return true; }
    virtual std::string GetCurrentLevelPlayerPrefKey() const { return "PP_currPL"; }
    virtual std::string GetExtraRequiredWordsPrefKey_NormalGameplay() const { return "xtra_req_words"; }
    virtual bool UseNewLevelGen() const { return false; }

protected:
    // The pack's coins per price unit over the 0.99 pack's; false while either
    // is unknown (no 0.99 pack, a pack without price).
    static bool RateOverBaseRate(const PurchaseModel& package, engine::Decimal& ratio);
};
