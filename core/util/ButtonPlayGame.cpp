/*
 * Builds the play button, keeps its label in step with level and language, and starts the game on
 * a click. The label is written at start and again on each language notice, always through the
 * same method, which does nothing once the label reference is empty. A click either goes wholly to
 * the override hook or sets the shared entry state and loads the game scene.
 */
#include "core/util/ButtonPlayGame.h"

#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/util/MetricSystem.h"
#include "core/util/WidgetStyle.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/AmplitudePluginHelper.h"
#include "trivia/quiz/ZBLMainController.h"

void ButtonPlayGame::Register() {
    // Ties the notice to the method for the type as a whole; each instance still adds itself as an
    // observer in Start.
    NotificationCenter::RegisterHandler<ButtonPlayGame>(Localization::ON_LOCALIZE, &ButtonPlayGame::OnLocalize);
    // A wide green pill with the label across it.
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) {
        WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {620, 190});
        engine::Image& face = WidgetStyle::PillImage(root, WidgetStyle::Hex(0x35B85A), 190);
        WidgetStyle::TintButton(root, face);
        auto& play = root.AddComponent<ButtonPlayGame>();
        play.buttonLabel = &WidgetStyle::Label(root, "Label", "PLAY", 84);
    });
}

void ButtonPlayGame::Start() {
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        bus->AddObserver(this, Localization::ON_LOCALIZE);
        observing_ = true;
    }
    MyButton::Start();
    // The first text is set directly, because the observer only hears of later notices.
    SetupPlayText();
}

void ButtonPlayGame::OnDestroy() {
    // Removes the observer only if Start added it; an object destroyed before its Start has
    // nothing to take back.
    if (observing_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
            bus->RemoveObserver(this, Localization::ON_LOCALIZE);
    observing_ = false;
}

void ButtonPlayGame::OnLocalize(const Notification&) { SetupPlayText(); }

void ButtonPlayGame::SetupPlayText() {
    if (!buttonLabel) return;
    const int level = MetaGameBehavior::Current().PlayerLevel();
    // Only level 1 reads PLAY; any other value, 0 included, takes the level form.
    if (level == 1) {
        buttonLabel->SetText(Localization::Localize("play_upper", "PLAY"));
        return;
    }
    buttonLabel->SetText(engine::Format("{0} {1}", Localization::Localize("level_upper", "LEVEL"),
                                        MetricSystem::Abbreviate(level, 2, false, false, 10000, false, false)));
}

void ButtonPlayGame::OverridePlayText(const std::string& text) {
    if (buttonLabel) buttonLabel->SetText(text);
    // With the reference empty, SetupPlayText returns early, and a second override changes nothing
    // either.
    buttonLabel.reset();
}

void ButtonPlayGame::OnButtonClick() {
    // A window that hosts the button may give it another job.
    if (overridePlayButtonClick) {
        overridePlayButtonClick();
        return;
    }
    MyButton::OnButtonClick();
    ZBLMainController::entryType = ZBLMainControllerEntry::normal;
    AmplitudePluginHelper::lastFeatureAccessPoint = AmplitudePluginHelper::FeatureAccessPoints::game_lobby_play_button;
    MetaGameBehavior::Current().LoadScene(SceneType::Game, false);
}
