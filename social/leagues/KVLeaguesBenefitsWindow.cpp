/*
 * Shows what the leagues offer and leads the player on, either to the loading popup or to the help
 * window. BuildTemplate creates the widgets and stores them in the window's fields; Awake then
 * attaches the click handlers and fills in the benefits text. Both routes end by closing this
 * window, so the help route leaves a close action behind that opens it again by name. Register
 * ties the type name and the template path to this class.
 */
#include "social/leagues/KVLeaguesBenefitsWindow.h"

#include "core/app/Localization.h"
#include "core/app/SceneDictator.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/SceneType.h"
#include "services/AmplitudePluginHelper.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"
#include "ui/windows/WindowTypeName.h"

namespace {

constexpr const char* kHelpWindow = "MXR::Social::Leagues::LeaguesHelp_Window";
constexpr const char* kLoadingPopup = "KVLeaguesLoadingPopup";
// Must stay the same as the name given to TypeRegistry in Register, since the window is reopened
// by this string.
constexpr const char* kBenefitsWindow = "KVLeaguesBenefitsWindow";

}  // namespace

void KVLeaguesBenefitsWindow::Awake() {
    MXRWindow::Awake();
    // Each handler captures this Ref and tests it before the call, so a click that finds the Ref
    // empty does nothing.
    engine::Ref<KVLeaguesBenefitsWindow> self(this);
    // OnConnectionClick is a single assignable slot, so this replaces whatever it held, whereas
    // onClick() below adds to a list of listeners.
    if (joinClubButton)
        joinClubButton->OnConnectionClick = [self](bool connected) {
            if (self) self->OnConnectionClick(connected);
        };
    if (showInfoButton)
        showInfoButton->onClick().AddListener([self] {
            if (self) self->onClick_ShowInfo();
        });
    if (closeButton)
        closeButton->onClick().AddListener([self] {
            if (self) self->CloseWindow();
        });
    // BuildTemplate leaves this label empty, because the description comes from the current game
    // behaviour when the window wakes.
    if (benifitText) benifitText->SetText(MetaGameBehavior::Current().LeaguesBenefitsDescription());
}

void KVLeaguesBenefitsWindow::onClick_ShowInfo() {
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    if (MXRWindow* help = meta.ShowUGUIMonolith(kHelpWindow, true)) {
        // The help window may already have a close action, so it is moved out and run first from
        // inside the new one. Assigning over it would lose it.
        std::function<void()> previous = std::move(help->Action_OnClose);
        // Captures the earlier action but not this window, which is closed below, well before the
        // player leaves the help. The window is therefore opened afresh by name.
        help->Action_OnClose = [previous] {
            if (previous) previous();
            MetaGameBehavior::Current().ShowUGUIMonolith(kBenefitsWindow, true);
        };
    }
    CloseWindow();
}

// The flag decides the route: with a connection the player goes on towards the leagues scene,
// without one a message popup explains why not. The window closes either way.
void KVLeaguesBenefitsWindow::OnConnectionClick(bool connected) {
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    if (connected) {
        SceneDictator* scenes = SceneDictator::Instance();
        // Recorded before the loading popup opens, so the access point is already in place when
        // the leagues start to load. The && binds tighter than the ?:, so a missing SceneDictator
        // counts as the lobby.
        AmplitudePluginHelper::lastFeatureAccessPoint =
            scenes && scenes->IsInGameScene() ? AmplitudePluginHelper::FeatureAccessPoints::leagues_gameplay_leagues_button
                                              : AmplitudePluginHelper::FeatureAccessPoints::leagues_lobby_theleague_button;
        // When the leagues scene is already the active one there is nothing to load, and closing
        // this window is enough to return to it.
        if (meta.getActiveSceneType() != SceneType::Leagues) meta.ShowUGUIMonolith(kLoadingPopup, false);
        CloseWindow();
        return;
    }
    // dynamic_cast gives null both for a popup that did not open and for one of another type, so
    // the message is set up only on a real KVMessagePopup.
    if (auto* popup = dynamic_cast<KVMessagePopup*>(meta.ShowUGUIMonolith(WindowTypeName(typeid(KVMessagePopup)), false)))
        popup->SetupMessage(Localization::Localize("internet_required_upper", "INTERNET REQUIRED"),
                            Localization::Localize("connection_required_explanation",
                                                   "Sorry, internet connection required.\n\nPlease make sure you are "
                                                   "connected to the internet and try again!"),
                            {true, false}, {Localization::Localize("ok_upper", "OK"), "NULL"}, false, {},
                            engine::Decimal::MinusOne, "credits", engine::TextAnchor::MiddleCenter, nullptr, false);
    CloseWindow();
}

void KVLeaguesBenefitsWindow::BuildTemplate(engine::GameObject& root) {
    using namespace WidgetStyle;
    auto& window = root.AddComponent<KVLeaguesBenefitsWindow>();
    const engine::Color ink = Hex(0x1B1440);
    engine::GameObject& panel =
        PopupCard(root, {940, 1280}, {0, 0}, Localization::Localize("leagues_upper", "LEAGUES"), Hex(0x6C5CE7), 480);
    window.closeButton = &PopupCloseButton(panel);
    window.closeButton->gameObject().SetName("BenefitsClose");

    // Clubs racing to the top: three podium blocks under a trophy star.
    engine::GameObject& podium = At(panel, "Podium", {0.5f, 1}, {0, -400}, {600, 300});
    const struct {
        const char* name;
        float x, height;
        uint32_t colour;
        const char* place;
    } blocks[] = {{"Second", -190, 150, 0xC0C6D6, "2"}, {"First", 0, 220, 0xF5C542, "1"}, {"Third", 190, 110, 0xD08A4E, "3"}};
    for (const auto& b : blocks) {
        // Half the height as the offset stands a block, measured from its middle, on the podium's
        // base line: First is 220 tall, sits at 110 and reaches 220. Blocks are 190 apart and 170
        // wide, which leaves gaps of 20.
        engine::GameObject& block = At(podium, b.name, {0.5f, 0}, {b.x, b.height / 2}, {170, b.height});
        ShapeImage(block, "shape/rounded_panel/24", Hex(b.colour)).SetRaycastTarget(false);
        Label(block, "Place", b.place, 64, ink);
    }
    // At 290 with a height of 120, the star's lower edge is at 230, just clear of the 220 high
    // First block.
    engine::GameObject& star = At(podium, "Star", {0.5f, 0}, {0, 290}, {120, 120});
    ShapeImage(star, "shape/star", Hex(0xF5C542)).SetRaycastTarget(false);

    engine::GameObject& headline = At(panel, "Headline", {0.5f, 1}, {0, -630}, {840, 80});
    Label(headline, "Text", Localization::Localize("leagues_benefits_title", "Team up, climb the leagues!"), 50, ink);
    engine::GameObject& benefits = At(panel, "Benefits", {0.5f, 1}, {0, -780}, {820, 200});
    ShapeImage(benefits, "shape/rounded_panel/24", Hex(0xE7E0FA)).SetRaycastTarget(false);
    engine::GameObject& text = At(benefits, "Text", {0.5f, 0.5f}, {0, 0}, {760, 180});
    window.benifitText = &Label(text, "Text", "", 42, ink);

    engine::GameObject& join = At(panel, "JoinClubButton", {0.5f, 0}, {0, 260}, {560, 130});
    engine::Image& face = PillImage(join, Hex(0x3FB56B), 130);
    auto& networked = join.AddComponent<UGUINetworkedButton>();
    // The pill image doubles as the button's target graphic, so the button's visual states act on
    // the shape the player sees.
    networked.SetTargetGraphic(&face);
    Label(join, "Label", Localization::Localize("join_a_club_upper", "JOIN A CLUB"), 54);
    window.joinClubButton = &networked;
    engine::GameObject& info = At(panel, "InfoButton", {0.5f, 0}, {0, 105}, {320, 100});
    window.showInfoButton = &TintButton(info, PillImage(info, Hex(0x6C5CE7), 100));
    Label(info, "Label", Localization::Localize("info_upper", "INFO"), 44);
}

// Has to run before the window is first asked for by name, as the reopening action in
// onClick_ShowInfo does.
void KVLeaguesBenefitsWindow::Register() {
    engine::TypeRegistry::Register<KVLeaguesBenefitsWindow>("KVLeaguesBenefitsWindow");
    engine::Templates::Register(kTemplatePath, &KVLeaguesBenefitsWindow::BuildTemplate);
}
