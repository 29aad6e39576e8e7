/*
 * Shows the promotion that the GameOfTheDay singleton holds and reports its showing and its
 * install click to the tracker. BuildTemplate creates the widgets and links them to the component.
 * On enabling, Refresh copies the promotion's name, package and icon name, then starts the icon
 * lookup. The picture arrives either at once from the cache or later from a download, and both
 * paths end in OnImageLoaded. The install click works with the copied package name, so it needs an
 * earlier Refresh.
 */
#include "engagement/GameOfTheDayWindowUGUI.h"

#include "core/app/App.h"
#include "core/app/Kavelin.h"
#include "core/app/Localization.h"
#include "core/app/TrackerManager.h"
#include "core/net/ImageRequest.h"
#include "core/util/WidgetStyle.h"
#include "engagement/EngagementWidgets.h"
#include "engagement/GameOfTheDay.h"
#include "engagement/NetworkGameIcon.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/render/Texture.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "services/InstalledAppsPlugin.h"

namespace W = EngagementWidgets;

void GameOfTheDayWindowUGUI::Register() {
    engine::TypeRegistry::Register<GameOfTheDayWindowUGUI>("GameOfTheDayWindowUGUI");
    engine::Templates::Register(kTemplatePath, &GameOfTheDayWindowUGUI::BuildTemplate);
}

// The listeners hold an engine::Ref and test it before calling, so a click that arrives after the
// window is gone does nothing. Adding them in OnEnable instead would stack a second listener when
// the window is enabled again, and one tap would run the install twice.
void GameOfTheDayWindowUGUI::Start() {
    MXRWindow::Start();
    engine::Ref<GameOfTheDayWindowUGUI> self(this);
    if (installButton)
        installButton->onClick().AddListener([self] {
            if (self) self->OnInstallButtonClick();
        });
    if (closeButton)
        closeButton->onClick().AddListener([self] {
            if (self) self->CloseWindow();
        });
}

void GameOfTheDayWindowUGUI::OnEnable() {
    MXRWindow::OnEnable();
    Refresh();
}

// Without the singleton the labels keep the template's texts and packageName stays as it was;
// while that is empty, INSTALL does nothing.
void GameOfTheDayWindowUGUI::Refresh() {
    GameOfTheDay* promotion = GameOfTheDay::Instance();
    if (!promotion) return;
    // Recorded before the icon is looked up, so the 24-hour wait starts with the opening of the
    // window, whatever becomes of the picture or the player's answer.
    promotion->JustShown();
    assetName = promotion->promoIconImageUrl();
    packageName = promotion->promoPackageName();
    if (gameNameLabel) gameNameLabel->SetText(promotion->promoName());
    if (TrackerManager* tracker = TrackerManager::Instance())
        tracker->track(kShownEvent, engine::Json{{"Game Shown", promotion->promoName()}});
    LoadIcon();
}

void GameOfTheDayWindowUGUI::LoadIcon() {
    // An icon that has already arrived is not fetched again by a later Refresh.
    if (assetName.empty() || imageLoaded) return;
    // The server's name becomes a local file name and part of an address.
    if (!NetworkGameIcon::IsPlainAssetName(assetName)) {
        engine::Log::Warning("Game of the day window: refused the icon name \"" + assetName + "\"");
        return;
    }
    if (std::shared_ptr<engine::render::Texture> cached = NetworkGameIcon::LoadCached(assetName)) {
        OnImageLoaded(cached);
        return;
    }
    engine::Ref<GameOfTheDayWindowUGUI> self(this);
    // A failed download only logs: imageLoaded stays false, so the next Refresh tries again.
    download_ = harbrook::net::ImageRequest::Start(
        NetworkGameIcon::DownloadAddress(assetName), NetworkGameIcon::FileName(assetName),
        [self](const std::string&, const std::shared_ptr<engine::render::Texture>& texture) {
            if (self) self->OnImageLoaded(texture);
        },
        [] { engine::Log::Warning("Game of the day window image load error"); }, false, false, true, true);
}

void GameOfTheDayWindowUGUI::OnImageLoaded(const std::shared_ptr<engine::render::Texture>& texture) {
    imageLoaded = true;
    if (!texture) return;
    if (!iconImage) {
        ++missingIconImageCount;
        engine::Log::Error("Game of the day window has no icon image");
        return;
    }
    iconImage->SetSprite(engine::render::Sprite::Whole(texture->name, texture));
    iconImage->SetColor(engine::Color::white());
    // The template creates the image disabled, so that no blank square covers the frame while the
    // icon is on its way. It is switched on only here, once it has a sprite.
    iconImage->SetEnabled(true);
}

void GameOfTheDayWindowUGUI::OnInstallButtonClick() {
    if (packageName.empty()) return;
    // The referrer and the running game's name are joined without a separator: a game named Abc
    // gives "utm_source=gameoftheweekAbc".
    harbrook::plugins::InstalledAppsPlugin::OpenApp(packageName,
                                                    std::string(kReferrer) + std::string(Kavelin::NameOf(App::Game())));
    // Needed only for the event's name. If the singleton is gone, the click is still tracked, with
    // an empty name.
    GameOfTheDay* promotion = GameOfTheDay::Instance();
    if (TrackerManager* tracker = TrackerManager::Instance())
        tracker->track(kClickedEvent, engine::Json{{"Game Shown", promotion ? promotion->promoName() : std::string()}});
    CloseWindow();
}

void GameOfTheDayWindowUGUI::BuildTemplate(engine::GameObject& root) {
    using WidgetStyle::Hex;
    engine::GameObject& card = WidgetStyle::PopupCard(
        root, {900, 1100}, {0, 0}, Localization::Localize("game_of_the_day_upper", "GAME OF THE DAY"), Hex(W::kBlue),
        700);
    auto& window = root.AddComponent<GameOfTheDayWindowUGUI>();
    engine::GameObject& body = W::Group(card, "Body");
    W::Paragraph(body, "Intro", Localization::Localize("gotd_intro", "Today's pick from our studio:"), 60, {760, 80}, 44,
                 W::kMuted);
    engine::GameObject& frame = WidgetStyle::At(body, "IconFrame", {0.5f, 1}, {0, -290}, {340, 340});
    WidgetStyle::ShapeImage(frame, "shape/rounded_panel/24", Hex(0xE6DEFA)).SetRaycastTarget(false);
    // The icon is centred in its frame: 300 in 340 leaves a border of 20 on each side.
    engine::GameObject& iconGo = WidgetStyle::At(frame, "Icon", {0.5f, 0.5f}, {0, 0}, {300, 300});
    auto& icon = iconGo.AddComponent<engine::Image>();
    icon.SetRaycastTarget(false);
    icon.SetEnabled(false);
    window.iconImage = &icon;
    window.gameNameLabel = &W::Paragraph(body, "GameName", "", 540, {760, 110}, 70, W::kInk, true);
    window.rewardLabel = &W::Paragraph(body, "Reward", "", 630, {760, 60}, 40, W::kMuted, true);
    window.rewardDescriptionLabel = &W::Paragraph(body, "RewardDescription", "", 690, {760, 60}, 36, W::kMuted);
    window.installButton = &W::Pill<engine::Button>(body, "InstallButton",
                                                    Localization::Localize("install_upper", "INSTALL"), 790,
                                                    {560, 140}, W::kGreen);
    window.closeButton = &WidgetStyle::PopupCloseButton(card);
}
