/*
 * Fills one list row from a GameApp entry and opens that game on a tap. BuildTemplate makes the
 * widgets and stores them in the component's fields, Start ties both buttons to
 * InstallOrPlayClicked, and SetParams brings in the entry whenever the list is refreshed. The last
 * entry stays in gameApp and packageName, where a later tap reads it. Widget fields are tested for
 * null before use, so a row may lack some of them.
 */
#include "engagement/KVMoreGamesItem.h"

#include "core/app/App.h"
#include "core/app/Kavelin.h"
#include "core/app/Localization.h"
#include "core/util/WidgetStyle.h"
#include "engagement/EngagementWidgets.h"
#include "engagement/NetworkGameIcon.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/render/Texture.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"

namespace W = EngagementWidgets;
using harbrook::plugins::InstalledAppsPlugin;

void KVMoreGamesItem::Register() {
    engine::TypeRegistry::Register<KVMoreGamesItem>("KVMoreGamesItem");
    engine::Templates::Register(kTemplatePath, &KVMoreGamesItem::BuildTemplate);
}

void KVMoreGamesItem::Start() {
    // Both callbacks hold a Ref and test it before the call, so a connection answer that arrives
    // when the row no longer exists does nothing.
    engine::Ref<KVMoreGamesItem> self(this);
    for (auto* button : {rowButton.get(), installButton.get()})
        if (button)
            button->OnConnectionClick = [self](bool connected) {
                if (self) self->InstallOrPlayClicked(connected);
            };
}

// Runs again for the same row on each refresh of the popup. A hidden row returns early and keeps
// its former entry, which is replaced when the row is next shown.
void KVMoreGamesItem::SetParams(bool shown, const harbrook::plugins::GameApp& entry) {
    gameObject().SetActive(shown);
    if (!shown) return;
    packageName = entry.packageName;
    // Must come before gameApp is overwritten, as it compares the old asset name with the new one.
    // A row that gets another game loads its icon again; one with the same game keeps it.
    if (entry.assetName != gameApp.assetName) imageLoaded = false;
    gameApp = entry;
    if (nameText) nameText->SetText(entry.uniqueName);
    LoadIcon();
    ApplyInstalledState();
}

void KVMoreGamesItem::LoadIcon() {
    if (gameApp.assetName.empty() || imageLoaded) return;
    // Rows never download: the game-of-the-day window stores what it fetched.
    std::shared_ptr<engine::render::Texture> texture = NetworkGameIcon::LoadCached(gameApp.assetName);
    // Not cached yet: imageLoaded stays false, so the next SetParams tries again.
    if (!texture) return;
    imageLoaded = true;
    if (icon) {
        icon->SetSprite(engine::render::Sprite::Whole(texture->name, texture));
        icon->SetEnabled(true);
    }
}

// Shows either the install button or the installed mark, never both. The caption goes to both
// texts, so whichever is visible has the right word.
void KVMoreGamesItem::ApplyInstalledState() {
    const bool installed = gameApp.isInstalled;
    if (installButton) installButton->gameObject().SetActive(!installed);
    if (installedGroup) installedGroup->SetActive(installed);
    const std::string caption = installed ? Localization::Localize("installed_upper", "INSTALLED")
                                          : Localization::Localize("install_upper", "INSTALL");
    for (const auto& text : installOrPlayTexts)
        if (text) text->SetText(caption);
}

void KVMoreGamesItem::InstallOrPlayClicked(bool connected) {
    // An installed game needs no store page, so it opens offline too; an uninstalled one needs the
    // connection.
    if ((connected || gameApp.isInstalled) && !packageName.empty()) {
        InstalledAppsPlugin::OpenApp(packageName, std::string(kReferrer) + std::string(Kavelin::NameOf(App::Game())));
        return;
    }
    if (auto* message = MetaGameBehavior::Current().ShowUGUIFlyOut<KVMessagePopup>(true))
        message->SetupInternetRequired({[] { return true; }});
}

void KVMoreGamesItem::BuildTemplate(engine::GameObject& root) {
    using WidgetStyle::Hex;
    auto& rect = root.GetOrAddComponent<engine::RectTransform>();
    rect.SetSizeDelta({800, 190});
    auto& item = root.AddComponent<KVMoreGamesItem>();

    // The whole row is a button on the row's light panel.
    engine::Image& panel = WidgetStyle::ShapeImage(root, "shape/rounded_panel/24", Hex(0xEFEAFB));
    // The panel catches the taps for the row button. The icon and the name turn their raycast
    // target off so that they don't take taps meant for the row.
    panel.SetRaycastTarget(true);
    auto& row = root.AddComponent<UGUINetworkedButtonMultiGraphic>();
    row.SetTargetGraphic(&panel);
    item.rowButton = &row;

    engine::GameObject& iconGo = WidgetStyle::At(root, "Icon", {0, 0.5f}, {100, 0}, {150, 150});
    engine::Image& picture = WidgetStyle::ShapeImage(iconGo, "shape/rounded_panel/24", Hex(0xD8D0F0));
    picture.SetRaycastTarget(false);
    item.icon = &picture;

    engine::GameObject& nameGo = WidgetStyle::At(root, "Name", {0, 0.5f}, {345, 0}, {310, 110});
    auto& name = nameGo.AddComponent<engine::Text>();
    name.SetFontSize(50);
    name.SetFontStyle(engine::FontStyle::Bold);
    name.SetColor(Hex(W::kInk));
    name.SetAlignment(engine::TextAnchor::MiddleLeft);
    // Long names shrink from 50 down to 32 to fit the box.
    name.SetResizeTextForBestFit(true);
    name.SetResizeTextMinSize(32);
    name.SetResizeTextMaxSize(50);
    name.SetRaycastTarget(false);
    item.nameText = &name;

    engine::GameObject& buttonGo = WidgetStyle::At(root, "InstallButton", {1, 0.5f}, {-135, 0}, {230, 100});
    engine::Image& face = WidgetStyle::PillImage(buttonGo, Hex(W::kGreen), 100);
    face.SetRaycastTarget(true);
    auto& install = buttonGo.AddComponent<UGUINetworkedButtonMultiGraphic>();
    install.SetTargetGraphic(&face);
    item.installButton = &install;
    item.installOrPlayTexts.push_back(&WidgetStyle::Label(buttonGo, "Caption", "INSTALL", 40));

    // Has the same anchor, offset and size as InstallButton, because ApplyInstalledState swaps one
    // for the other. Move or resize both together.
    engine::GameObject& installed = WidgetStyle::At(root, "InstalledGroup", {1, 0.5f}, {-135, 0}, {230, 100});
    WidgetStyle::PillImage(installed, Hex(0xCFC6EA), 100).SetRaycastTarget(false);
    engine::GameObject& tick = WidgetStyle::At(installed, "Check", {0, 0.5f}, {42, 0}, {44, 44});
    WidgetStyle::ShapeImage(tick, "shape/check", Hex(W::kGreen)).SetRaycastTarget(false);
    engine::GameObject& caption = WidgetStyle::At(installed, "Caption", {0.5f, 0.5f}, {22, 0}, {170, 80});
    auto& mark = caption.AddComponent<engine::Text>();
    mark.SetText("INSTALLED");
    mark.SetFontSize(32);
    mark.SetFontStyle(engine::FontStyle::Bold);
    mark.SetColor(Hex(W::kInk));
    mark.SetAlignment(engine::TextAnchor::MiddleCenter);
    mark.SetResizeTextForBestFit(true);
    mark.SetResizeTextMinSize(22);
    mark.SetResizeTextMaxSize(32);
    mark.SetRaycastTarget(false);
    // Second entry in installOrPlayTexts, after the button's caption. The fixed words set here
    // last until ApplyInstalledState puts in the localized ones.
    item.installOrPlayTexts.push_back(&mark);
    item.installedGroup = &installed;
    // Starts hidden so that a new row doesn't show the button and the mark on top of each other
    // before its first SetParams.
    installed.SetActive(false);
}
