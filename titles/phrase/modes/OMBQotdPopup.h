#pragma once
// The daily phrases' intro window (the day's progress and PLAY) and the
// window after a wrong solve (the day's set is over; OK goes to the lobby),
// with the progress bar both share with the reward window.
#include <vector>

#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

namespace OMBQotdBar {

// The bar's right offsets for 0 to 3 phrases done: a 600-unit fill.
inline const std::vector<float> kProgressMeter = {600, 400, 200, 0};
constexpr float kWidth = 600;

// The track with its fill, under `panel` at `fromTop`; returns the fill.
engine::RectTransform& Build(engine::GameObject& panel, float fromTop);
// Entry `progress` of the meter, clamped to its entries; 0 for an empty meter.
float MeterValue(const std::vector<float>& meter, int progress);
// Shows the fill at `rightOffset` (a meter value) from the full bar.
void SetFill(engine::RectTransform& fill, float rightOffset);

}  // namespace OMBQotdBar

class OMBQotdPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "game/Ombrisa/Prefabs/Windows/OMBQotdPopup";
    static constexpr const char* kBanner = "DAILY PHRASES";

    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::RectTransform> progressBar_Fill;
    std::vector<float> progressMeter = OMBQotdBar::kProgressMeter;

    // A new day resets the status first; the bar shows the phrases done.
    void UpdateDailyPhrasesProgress();
    void OnClick_Play();
    void OnClick_Close();
    void Close();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void Start() override;
};

class OMBQotdIncorrectPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "game/Ombrisa/Prefabs/Windows/OMBQotdIncorrectPopup";
    static constexpr const char* kMessage = "Not quite! Come back tomorrow for new Daily Phrases.";

    engine::Ref<engine::Button> okButton;

    // Ends the day's set and goes to the lobby.
    void OnClick_OK();
    void Close();

    static void BuildTemplate(engine::GameObject& root);

protected:
    void Awake() override;
};
