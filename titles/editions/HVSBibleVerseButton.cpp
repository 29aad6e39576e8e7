/*
 * Builds the lobby button and answers its clicks. The networked button reports a click together
 * with the connection state; Start hooks ShowPopup to that report, and ShowPopup opens the
 * collection through the verse manager or shows a message. BuildTemplate has to set the button
 * reference, since Start does nothing without it.
 */
#include "titles/editions/HVSBibleVerseButton.h"

#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "titles/editions/HVSDailyBibleVerseManager.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"

using WidgetStyle::Hex;

void HVSBibleVerseButton::Start() {
    if (!button) return;
    engine::Ref<HVSBibleVerseButton> self(this);
    button->OnConnectionClick = [self](bool connected) {
        if (self) self->ShowPopup(connected);
    };
}

// The manager is tested before the connection, so without one an error is logged and neither popup
// opens, online or offline.
void HVSBibleVerseButton::ShowPopup(bool connected) {
    HVSDailyBibleVerseManager* manager = HVSDailyBibleVerseManager::Instance();
    if (!manager) {
        engine::Log::Error(HVSDailyBibleVerseManager::kNoManagerError);
        return;
    }
    if (connected) {
        manager->ShowCollectionPopup();
        return;
    }
    if (auto* message = MetaGameBehavior::Current().ShowUGUIMonolith<KVMessagePopup>(true))
        message->SetupInternetRequired({});
}

// A purple pill with the open book and its caption, between the lobby's day
// bar and its play button, beside the membership pill.
void HVSBibleVerseButton::BuildTemplate(engine::GameObject& root) {
    constexpr float kWidth = 420, kHeight = 120;
    WidgetStyle::Place(root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {-240, 490}, {kWidth, kHeight});
    engine::Image& face = WidgetStyle::PillImage(root, Hex(0x7A4FC4), kHeight);
    face.SetRaycastTarget(true);
    auto& networked = root.AddComponent<UGUINetworkedButton>();
    networked.SetTargetGraphic(&face);
    // The networked button is created first, so that its address can be stored here for Start to
    // find.
    root.AddComponent<HVSBibleVerseButton>().button = &networked;

    engine::GameObject& iconGo = WidgetStyle::At(root, "Icon", {0, 0.5f}, {70, 0}, {84, 84});
    // The icon and the caption take no raycasts, so a tap on them lands on the pill.
    WidgetStyle::ShapeImage(iconGo, "game/Halvesta/UI/DailyVerse/book", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& captionGo = WidgetStyle::At(root, "Caption", {0.5f, 0.5f}, {58, 0}, {264, 100});
    WidgetStyle::Label(captionGo, "Text", "DAILY VERSE", 36).SetRaycastTarget(false);

    // The waiting look while the connection check runs.
    engine::GameObject& waiting = WidgetStyle::Child(root, "Waiting");
    // Added after the icon and the caption, so it draws over both while it is active; it starts
    // hidden and is handed to the networked button as its waiting display.
    WidgetStyle::Stretch(waiting);
    WidgetStyle::PillImage(waiting, Hex(0x4E2F86), kHeight).SetRaycastTarget(false);
    WidgetStyle::Label(waiting, "Text", "...", 44);
    waiting.SetActive(false);
    networked.waitingDisplay = &waiting;
}

void HVSBibleVerseButton::Register() {
    engine::TypeRegistry::Register<HVSBibleVerseButton>("HVSBibleVerseButton");
    engine::Templates::Register(kPiecePath, &HVSBibleVerseButton::BuildTemplate);
}
