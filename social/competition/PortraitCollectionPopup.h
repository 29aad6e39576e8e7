#pragma once
// The collection screen: the running event's collection on top (with play),
// then a row per collection, the special rewards when the player has some,
// and the starter set of plain avatars; the player's picture and name, with
// the profile editor a tap away.
#include <map>
#include <string>

#include "ui/windows/MXRWindow.h"

class ButtonPlayGame;
class Notification;
class PortraitCollectionCollectionItem;
namespace engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class PortraitCollectionPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/PortraitCollectionPopup";

    // The happening-now section.
    engine::Ref<engine::GameObject> happeningNowSection;
    engine::Ref<engine::Text> eventNameText;
    engine::Ref<engine::Image> eventBanner;
    engine::Ref<ButtonPlayGame> playButton;
    engine::Ref<engine::GameObject> coinOverlay;
    engine::Ref<PortraitCollectionCollectionItem> promoCollectionItem;
    // The rows.
    engine::Ref<engine::RectTransform> collectionParent;
    std::string collectionRowTemplate = "Prefabs/Portraits/PortraitCollectionCollectionItem";
    std::string specialRowTemplate = "Prefabs/Portraits/PortraitCollectionSpecialItem";
    // The header.
    engine::Ref<engine::Button> editButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> playerNameText;
    engine::Ref<engine::Image> playerPicture;
    engine::Ref<engine::GameObject> avatarBackground;

    std::map<std::string, engine::Ref<PortraitCollectionCollectionItem>> collectionItems;
    // The starter set's row.
    engine::Ref<PortraitCollectionCollectionItem> defaultCollectionItem;

    void OnPressPlayResult(bool started);
    void OnAvatarChanged(const Notification& notification);
    void OpenProfileEditor();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void DrawPicture();
    PortraitCollectionCollectionItem* AddRow(const std::string& rowTemplate);
    bool observing_ = false;
};
