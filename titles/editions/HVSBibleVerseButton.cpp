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

// A round face with the open book and its caption, in the lobby's upper-left
// corner below the balances, across from the membership button.
void HVSBibleVerseButton::BuildTemplate(engine::GameObject& root) {
    constexpr float kSize = 190;
    WidgetStyle::Place(root, {0, 1}, {0, 1}, {0.5f, 0.5f}, {140, -300}, {kSize, kSize});
    engine::Image& face = WidgetStyle::ShapeImage(root, "shape/circle", Hex(0x7A4FC4));
    auto& networked = root.AddComponent<UGUINetworkedButton>();
    networked.SetTargetGraphic(&face);
    root.AddComponent<HVSBibleVerseButton>().button = &networked;

    engine::GameObject& iconGo = WidgetStyle::At(root, "Icon", {0.5f, 0.5f}, {0, 22}, {104, 104});
    WidgetStyle::ShapeImage(iconGo, "game/Halvesta/UI/DailyVerse/book", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& captionGo = WidgetStyle::At(root, "Caption", {0.5f, 0.5f}, {0, -52}, {176, 64});
    engine::Text& caption = WidgetStyle::Label(captionGo, "Text", "DAILY VERSE", 28);
    caption.SetRaycastTarget(false);
}

void HVSBibleVerseButton::Register() {
    engine::TypeRegistry::Register<HVSBibleVerseButton>("HVSBibleVerseButton");
    engine::Templates::Register(kPiecePath, &HVSBibleVerseButton::BuildTemplate);
}
