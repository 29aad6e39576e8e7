/*
 * Lays out the phrase title's event button on top of the shared event bar. Build has the base
 * create the widgets around a component of this type, then applies the title's colours and loads
 * three event pictures. ShowOneEvent dresses those same widgets again for the event it is handed,
 * so it first undoes what an earlier event may have changed. Register makes the type and the lobby
 * piece known by name, and the piece's builder ends in Build.
 */
#include "titles/phrase/OMBEventLobbyButton.h"

#include <string>

#include "core/app/Localization.h"
#include "core/util/LobbyWidgets.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/render/SpriteCache.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/framework/KVEventHandler.h"
#include "titles/phrase/OMBLobbyTemplates.h"
#include "ui/widgets/UGUINetworkedButton.h"

namespace {

// Applied both in Build and on each ShowOneEvent, so the caption area has the same size before and
// after an event is shown.
const engine::Vector2 kEventTextSize{568, 170};
// The growing sale's icon is drawn white and tinted here.
const engine::Color kIapTint(27 / 255.0f, 247 / 255.0f, 213 / 255.0f, 1);
constexpr uint32_t kFace = 0x2A9D8F;
constexpr uint32_t kHeading = 0xFFE27A;

// Switches the whole game object of the component, not just the component, and tolerates a widget
// that was not built.
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}

}  // namespace

std::string OMBEventLobbyButton::CounterCaption() const {
    // The colon is added outside the localized text, so translations do not need to carry it.
    return Localization::Localize("active_events_upper", "ACTIVE EVENTS") + ":";
}

void OMBEventLobbyButton::ShowOneEvent(KVEventHandler& handler) {
    // The same picture widget serves one event after another, so the scale and tint that the piggy
    // bank or the growing sale set below are cleared before the next one is dressed.
    if (button_prefix) {
        button_prefix->transform().SetLocalScale({1, 1, 1});
        button_prefix->SetColor(engine::Color::white());
    }
    if (iconTextLayout) {
        iconTextLayout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
        iconTextLayout->SetSpacing(0);
        // The growing sale's padding must not carry over to the next event.
        engine::RectOffset padding = iconTextLayout->padding();
        padding.left = 0;
        iconTextLayout->SetPadding(padding);
    }
    if (event_text)
        if (auto* rect = event_text->GetComponent<engine::RectTransform>()) rect->SetSizeDelta(kEventTextSize);

    const std::string type = handler.EventType();
    // Hides the picture's object when the sprite is null, so a missing picture leaves no blank
    // image beside the caption.
    auto icon = [&](const Picture& sprite) {
        if (!button_prefix) return;
        button_prefix->SetSprite(sprite);
        button_prefix->SetEnabled(true);
        Show(button_prefix.get(), sprite != nullptr);
    };
    if (type == "BigQuiz") {
        icon(bigQuizIcon);
        // The native size follows the sprite, so it has to be taken after the icon is set. The
        // piggy bank then shrinks that size to 80 percent through its scale.
        if (button_prefix) button_prefix->SetNativeSize();
        if (event_text) event_text->SetResizeTextMaxSize(65);
    } else if (type == "PiggyBank") {
        icon(pbMenuSprite);
        if (button_prefix) {
            button_prefix->SetNativeSize();
            button_prefix->transform().SetLocalScale({0.8f, 0.8f, 1});
        }
        if (event_text) event_text->SetResizeTextMaxSize(56);
    } else if (type == "ProgressiveIapSale") {
        icon(progressiveIAPIcon);
        if (button_prefix) {
            button_prefix->SetColor(kIapTint);
            button_prefix->SetPreserveAspect(true);
            button_prefix->transform().SetLocalScale({1.3f, 1.3f, 1});
        }
        if (event_text) event_text->SetResizeTextMaxSize(56);
        if (iconTextLayout) {
            iconTextLayout->SetSpacing(0);
            engine::RectOffset padding = iconTextLayout->padding();
            // Only this event indents its row; the reset at the top of the method brings the value
            // back to 0 for the next one.
            padding.left = 30;
            iconTextLayout->SetPadding(padding);
        }
    } else if (!handler.GetEventIcon()) {
        // No icon of its own: none of an earlier event's stays beside its caption.
        Show(button_prefix.get(), false);
    }
    if (event_text) {
        event_text->SetFontSize(0);
        event_text->SetText(handler.GetMainMenuButtonText());
    }
}

OMBEventLobbyButton& OMBEventLobbyButton::Build(engine::GameObject& root, bool inCategorySelection) {
    // The cast relies on the factory passed here: it adds an OMBEventLobbyButton, so the base
    // reference that comes back really is one. A factory adding another type would make the cast
    // undefined.
    auto& button = static_cast<OMBEventLobbyButton&>(
        BuildWith(root, inCategorySelection,
                  [](engine::GameObject& go) -> ZBLEventButtonLobby& { return go.AddComponent<OMBEventLobbyButton>(); }));
    // The title's colours on the shared bar.
    if (button.event_button)
        if (auto* face = button.event_button->GetComponent<engine::Image>()) face->SetColor(WidgetStyle::Hex(kFace));
    if (button.eventsCounter) button.eventsCounter->SetColor(WidgetStyle::Hex(kHeading));
    if (button.iconTextLayout) button.iconTextLayout->SetPadding({0, 0, 0, 0});
    if (button.event_text)
        if (auto* rect = button.event_text->GetComponent<engine::RectTransform>()) rect->SetSizeDelta(kEventTextSize);
    // Both references name the same image, so a change through one is visible through the other.
    button.event_icon = button.button_prefix;
    auto& cache = engine::render::SpriteCache::Default();
    // ShowOneEvent uses these three pictures for its special layouts, and one that is empty makes
    // it hide the icon.
    button.bigQuizIcon = cache.Get(std::string(kIconFolder) + "BigQuiz");
    button.pbMenuSprite = cache.Get(std::string(kIconFolder) + "PiggyBank");
    button.progressiveIAPIcon = cache.Get(std::string(kIconFolder) + "ProgressiveIapSale");
    return button;
}

void OMBEventLobbyButton::BuildLobbyPiece(engine::GameObject& root) {
    // Placement needs a RectTransform, so one is added first when the root has none.
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, OMBLobby::kEventButtonY}, {760, 176});
    root.transform().SetLocalScale({OMBLobby::kFootScale, OMBLobby::kFootScale, 1});
    Build(root, false);
}

void OMBEventLobbyButton::Register() {
    engine::TypeRegistry::Register<OMBEventLobbyButton>("OMBEventLobbyButton");
    // The template name is put together from the title folder, the pieces folder and the piece
    // name, so a lookup has to use the same three parts.
    engine::Templates::Register(std::string(OMBLobby::kTitleFolder) + LobbyWidgets::kTitlePiecesFolder + kLobbyPieceName,
                                &OMBEventLobbyButton::BuildLobbyPiece);
}
