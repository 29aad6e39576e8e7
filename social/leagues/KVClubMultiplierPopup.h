/*
 * Declares a popup window whose amounts, the cost scale, the current multiplier and the step
 * values, are engine::Decimal rather than built-in floating point. The four numbered click
 * handlers and the private OptionClicked take a connection flag, so the outcome of a connection
 * check travels with the click. Widgets are held through engine::Ref, while the balance is fetched
 * by a method rather than kept in a field.
 */
#pragma once
// The popup in which any member raises the club's points multiplier by one of
// four fixed increases, priced by the square of the current multiplier.
#include <vector>

#include "engine/text/Decimal.h"
#include "engine/tween/Tween.h"
#include "store/purchases/TrackerPurchasePoints.h"
#include "ui/windows/MXRWindow.h"

// Declaring these names is enough for the Ref members below; a source file that calls into the
// widgets must include their full headers.
class TweenCoinsText;
class UGUINetworkedButtonMultiGraphic;

namespace engine {
class Button;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace MXR::Social::Leagues {

class KVClubMultiplierPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVClubMultiplierPopup";
    static constexpr float kShowDelay = 0.75f;

    engine::Ref<TweenCoinsText> statviewText;
    engine::Ref<engine::Text> currentMultiplierText;
    engine::Ref<engine::Image> currentMultiplierOverlay;
    std::vector<engine::Ref<engine::Text>> multiplierTexts;
    std::vector<engine::Ref<engine::Text>> costTexts;
    std::vector<engine::Ref<UGUINetworkedButtonMultiGraphic>> multiplierButtons;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> storeButton;
    engine::Ref<engine::ParticleSystem> trailParticles;
    engine::Ref<engine::ParticleSystem> burstParticles;

    // One value shared by the class. It is neither constexpr nor inline, so exactly one source
    // file must define it.
    static const engine::Decimal maxMultiplier;
    engine::Decimal costScale = engine::Decimal(100);
    engine::Decimal currentMultiplier = engine::Decimal(1);
    std::vector<engine::Decimal> multiplierValues;
    int currentIndex = 0;
    // The cast starts the field at the enum's zero value without naming an enumerator.
    TrackerPurchasePoints purchasePoint = static_cast<TrackerPurchasePoints>(0);

    static std::string FormatMultiplierString(const engine::Decimal& m);
    engine::Decimal CalculateMultiplierCost(const engine::Decimal& increase) const;
    void UpdateCurrentMultiplier(bool animate);
    void UpdateMultiplierCosts();
    void ToggleButtonsInteractable(bool interactable);
    void ContributeMultiplier(int index, bool connection);
    void RedirectToStore();
    void OnAddMultiplierSuccess(bool success);
    void OnCloseCallback(bool purchased, bool forcedClose);
    void OnMultiplierButton1Clicked(bool connection);
    void OnMultiplierButton2Clicked(bool connection);
    void OnMultiplierButton3Clicked(bool connection);
    void OnMultiplierButton4Clicked(bool connection);
    void OnCloseClicked();
    void OnStoreButtonClicked();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OptionClicked(int number, bool connection);
    engine::Decimal Balance() const;
    // Held as a member so that the tween can still be reached after the method that starts it has
    // returned.
    engine::Tween showLater_;
};

}  // namespace MXR::Social::Leagues
