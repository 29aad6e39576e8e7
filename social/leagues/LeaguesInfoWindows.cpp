/*
 * Builds and runs three popups: a help card, a club options menu and a browser of season rewards
 * by tier. Each BuildTemplate adds the window component, lays out the card in code and stores
 * widgets in the component's fields, which Start and OnEnable use later behind null checks. The
 * options menu closes itself before it hands control on, to another window through
 * LeaguesWindowManager or to LeaguesManager for leaving. The rewards browser redraws itself from a
 * single value, currentTier, after each step.
 */
#include "social/leagues/LeaguesInfoWindows.h"

#include <cmath>
#include <string>

#include "core/app/Localization.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "social/leagues/Guild.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesUIClubWidgets.h"
#include "social/leagues/LeaguesUIGuildTierDisplay.h"
#include "social/leagues/LeaguesWindowManager.h"

namespace MXR::Social::Leagues {

namespace {

using namespace WidgetStyle;
using engine::GameObject;

const engine::Color kInk = Hex(0x1B1440);
const engine::Color kPurple = Hex(0x6C5CE7);
const engine::Color kDarkPill = Hex(0x2B2168);

LeaguesDataController* Data() { return LeaguesManager::Instance() ? LeaguesManager::DAO() : nullptr; }

void QueueLeaguesWindow(const char* type) {
    if (LeaguesWindowManager* windows = LeaguesWindowManager::Instance()) windows->ShowUGUIMonolith(type, false);
}

template <class W>
void OnTap(engine::Button& button, W& window, void (W::*action)()) {
    // The listener tests its Ref at the tap, so nothing is called once the Ref is empty. W is
    // deduced from both the window and the method, and the two must agree: &MXRWindow::CloseWindow
    // belongs to MXRWindow, so calls that pass it spell out OnTap<MXRWindow>.
    engine::Ref<W> self(&window);
    button.onClick().AddListener([self, action] {
        if (self) (self.get()->*action)();
    });
}

engine::Button& NamedClose(GameObject& panel, const std::string& name) {
    engine::Button& close = PopupCloseButton(panel);
    close.gameObject().SetName(name);
    return close;
}

// A tier name on a dark pill, its top-tier text beside the others.
LeaguesUIGuildTierDisplay& TierPill(GameObject& parent, const std::string& name, engine::Vector2 anchor,
                                    engine::Vector2 at, engine::Vector2 size, int fontSize) {
    GameObject& go = At(parent, name, anchor, at, size);
    PillImage(go, kDarkPill, size.y).SetRaycastTarget(false);
    auto& display = go.AddComponent<LeaguesUIGuildTierDisplay>();
    display.tierNameText = &Label(go, "Text", "", fontSize);
    GameObject& top = At(go, "Top", {0.5f, 0.5f}, {0, 0}, size);
    display.tierNameTextMesh = &Label(top, "Text", "", fontSize, Hex(0xFFDA58));
    return display;
}

// x minus 15 x floor(x / 15), kept within 0..15.
float Repeat(float x, float length) {
    // The floor makes a negative x wrap upwards, where a plain remainder would stay negative: with
    // length 15, -1 gives -1 + 15 = 14, while 15 gives 0 and 14 stays 14.
    const float r = x - std::floor(x / length) * length;
    return r < 0 ? 0 : r > length ? length : r;
}

}  // namespace

// ---- help ----

void LeaguesHelp_Window::Start() {
    if (closeButton) OnTap<MXRWindow>(*closeButton, *this, &MXRWindow::CloseWindow);
}

void LeaguesHelp_Window::BuildTemplate(GameObject& root) {
    auto& window = root.AddComponent<LeaguesHelp_Window>();
    GameObject& panel = PopupCard(root, {940, 1240}, {0, 0}, Localization::Localize("how_leagues_work_upper", "HOW LEAGUES WORK"),
                                  kPurple, 720, 54);
    window.closeButton = &NamedClose(panel, "HelpClose");
    struct Line {
        const char* key;
        const char* text;
        const char* icon;
        uint32_t colour;
    };
    static const Line kLines[] = {
        {"league_help_1", "Join a club, or create one of your own.", "shape/circle", 0x6C5CE7},
        {"league_help_2", "Every star you win in a quiz becomes a league point for your club.", "shape/star", 0xF5C542},
        {"league_help_3",
         "Each season lasts a week: the top 2 clubs of a group move up a league, the bottom 4 move down.",
         "shape/circle", 0x2ECC71},
        {"league_help_4", "Season rewards follow your club's final rank.", "shape/gem", 0xB46BFF},
    };
    // The count must match kLines. Rows step down by 210 from -300 and are 180 high, which leaves
    // gaps of 30.
    for (int i = 0; i < 4; ++i) {
        const Line& line = kLines[i];
        GameObject& row = At(panel, "Line" + std::to_string(i + 1), {0.5f, 1}, {0, -300.0f - 210 * i}, {820, 180});
        ShapeImage(row, "shape/rounded_panel/24", Hex(0xE7E0FA)).SetRaycastTarget(false);
        GameObject& icon = At(row, "Icon", {0, 0.5f}, {80, 0}, {96, 96});
        ShapeImage(icon, line.icon, Hex(line.colour)).SetRaycastTarget(false);
        Label(icon, "Number", std::to_string(i + 1), 44, i == 1 ? kInk : engine::Color::white());
        GameObject& text = At(row, "Text", {0, 0.5f}, {480, 0}, {620, 160});
        engine::Text& label = Label(text, "Text", Localization::Localize(line.key, line.text), 36, kInk);
        label.SetAlignment(engine::TextAnchor::MiddleLeft);
    }
    engine::Button& ok = PopupButton(panel, "HelpGotIt", "Label", Localization::Localize("got_it_upper", "GOT IT"), 110,
                                     {420, 120}, 48);
    // GOT IT has no field in the class for Start to reach, so its listener is added here while the
    // button is at hand.
    OnTap<MXRWindow>(ok, window, &MXRWindow::CloseWindow);
}

// ---- options ----

void LeaguesUI_OptionsWindow::OnEnable() {
    MXRWindow::OnEnable();
    // The role is read again each time the window is enabled, so a change of master shows at the
    // next opening.
    if (editClubButton) editClubButton->gameObject().SetActive(LeaguesDataController::IsMaster());
}

void LeaguesUI_OptionsWindow::HideAndQueue(const char* type) {
    // Closing comes first, so this menu does not stay up under the next window. The type passed in
    // is a string literal at each call, so it stays valid whatever closing does to this object.
    MXRWindow::CloseWindow();
    QueueLeaguesWindow(type);
}

void LeaguesUI_OptionsWindow::OnLeagueInfoClick() { HideAndQueue("MXR::Social::Leagues::LeaguesHelp_Window"); }

void LeaguesUI_OptionsWindow::OnContributeClick() {
    HideAndQueue("MXR::Social::Leagues::ClubLevelContribution_Window");
}

void LeaguesUI_OptionsWindow::OnLeaveClubClick() {
    MXRWindow::CloseWindow();
    // -1 means leaving without joining another club. The manager puts the confirmation question
    // itself, so none is asked here.
    if (LeaguesManager* manager = LeaguesManager::Instance()) manager->OnLeaveGuildClicked(-1, false);
}

void LeaguesUI_OptionsWindow::OnEditClubClick() {
    // The role can change while the menu is open, so it is checked again at the tap. A player who
    // is no longer master loses the button and keeps the menu.
    if (LeaguesDataController::IsMaster()) {
        HideAndQueue("MXR::Social::Leagues::ClubEdit_Window");
    } else if (editClubButton) {
        editClubButton->gameObject().SetActive(false);
    }
}

// This forwarder gives &LeaguesUI_OptionsWindow::CloseWindow the type of this class, so OnTap can
// deduce W without help.
void LeaguesUI_OptionsWindow::CloseWindow() { MXRWindow::CloseWindow(); }

void LeaguesUI_OptionsWindow::BuildTemplate(GameObject& root) {
    auto& window = root.AddComponent<LeaguesUI_OptionsWindow>();
    GameObject& panel =
        PopupCard(root, {860, 1060}, {0, 0}, Localization::Localize("club_options_upper", "CLUB OPTIONS"), kPurple, 560);
    OnTap(NamedClose(panel, "OptionsClose"), window, &LeaguesUI_OptionsWindow::CloseWindow);
    struct Option {
        const char* name;
        const char* key;
        const char* text;
        uint32_t colour;
        engine::Ref<engine::Button> LeaguesUI_OptionsWindow::*field;
        void (LeaguesUI_OptionsWindow::*action)();
    };
    // Each row ties a button's look to the field that keeps it and the method it runs. Table order
    // is the order down the column, and the loop below counts to 4, so a new row needs that count
    // raised.
    const Option options[] = {
        {"LeagueInfoButton", "league_info_upper", "LEAGUE INFO", 0x6C5CE7, &LeaguesUI_OptionsWindow::leagueInfoButton,
         &LeaguesUI_OptionsWindow::OnLeagueInfoClick},
        {"ContributeButton", "contribute_upper", "CONTRIBUTE", 0x3FB56B, &LeaguesUI_OptionsWindow::contributeButton,
         &LeaguesUI_OptionsWindow::OnContributeClick},
        {"EditClubButton", "edit_club_upper", "EDIT CLUB", 0x2E86DE, &LeaguesUI_OptionsWindow::editClubButton,
         &LeaguesUI_OptionsWindow::OnEditClubClick},
        {"LeaveClubButton", "leave_club_upper", "LEAVE CLUB", 0xE2553F, &LeaguesUI_OptionsWindow::leaveClubButton,
         &LeaguesUI_OptionsWindow::OnLeaveClubClick},
    };
    // A column that closes up over a hidden EDIT CLUB.
    GameObject& column = At(panel, "Options", {0.5f, 1}, {0, -600}, {620, 660});
    // The group only places the buttons; with child control and expansion off they keep their own
    // 620 x 130. Four take 4 x 130 + 3 x 46 = 658 of the 660 height, and three take 482 when EDIT
    // CLUB is inactive.
    auto& stack = column.AddComponent<engine::VerticalLayoutGroup>();
    stack.SetSpacing(46);
    stack.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    stack.SetChildControlWidth(false);
    stack.SetChildControlHeight(false);
    stack.SetChildForceExpandWidth(false);
    stack.SetChildForceExpandHeight(false);
    for (int i = 0; i < 4; ++i) {
        const Option& o = options[i];
        GameObject& go = At(column, o.name, {0.5f, 1}, {0, 0}, {620, 130});
        engine::Image& face = PillImage(go, Hex(o.colour), 130);
        engine::Button& button = TintButton(go, face);
        Label(go, "Label", Localization::Localize(o.key, o.text), 50);
        // Member access binds tighter than .*, so this reads window.*(o.field): the field that the
        // row names, in this window.
        window.*o.field = &button;
        OnTap(button, window, o.action);
    }
}

// ---- rewards ----

int LeaguesRewards_Window::PreviousTier(int tier) { return static_cast<int>(Repeat(static_cast<float>(tier), kTiers)) + 1; }

int LeaguesRewards_Window::NextTier(int tier) {
    // Tiers count from 1 and Repeat from 0, so one tier less is tier - 2 before the wrap and + 1
    // after it: 3 gives 1 + 1 = 2, and 1 gives Repeat(-1) + 1 = 15. In PreviousTier the step
    // forward and the shift cancel, so 14 gives 15, and 15 gives 0 + 1 = 1.
    return static_cast<int>(Repeat(static_cast<float>(tier - 2), kTiers)) + 1;
}

void LeaguesRewards_Window::Start() {
    if (prevButton) OnTap(*prevButton, *this, &LeaguesRewards_Window::OnClick_Previous);
    if (nextButton) OnTap(*nextButton, *this, &LeaguesRewards_Window::OnClick_Next);
    if (closeButton) OnTap<MXRWindow>(*closeButton, *this, &MXRWindow::CloseWindow);
}

void LeaguesRewards_Window::OnEnable() {
    MXRWindow::OnEnable();
    // Each opening starts at the club's own tier, or at tier 1 without data or a club, whatever
    // was browsed before.
    LeaguesDataController* data = Data();
    Guild* club = data ? data->MyGuild() : nullptr;
    currentTier = club ? club->tier : 1;
    UpdateUITier();
}

void LeaguesRewards_Window::OnClick_Previous() {
    currentTier = PreviousTier(currentTier);
    UpdateUITier();
}

void LeaguesRewards_Window::OnClick_Next() {
    currentTier = NextTier(currentTier);
    UpdateUITier();
}

void LeaguesRewards_Window::UpdateUITier() {
    // The widgets are derived from currentTier here, so a change to it must be followed by this
    // call. At tier 3 the main pill gets 3, the previous button 4 and the next button 2.
    if (mainTierDisplay) mainTierDisplay->UpdateTierUI(currentTier);
    // An entry's place in the vector decides its bracket, index 0 being bracket 1, so rows have to
    // be added in rank order.
    for (size_t i = 0; i < rewards.size(); ++i)
        if (rewards[i]) rewards[i]->UpdateFromLeagueTier(static_cast<int>(i) + 1, currentTier);
    if (nextButtonDisplay) nextButtonDisplay->UpdateTierUI(NextTier(currentTier));
    if (prevButtonDisplay) prevButtonDisplay->UpdateTierUI(PreviousTier(currentTier));
}

void LeaguesRewards_Window::BuildTemplate(GameObject& root) {
    auto& window = root.AddComponent<LeaguesRewards_Window>();
    GameObject& panel = PopupCard(root, {1000, 1440}, {0, 0},
                                  Localization::Localize("season_rewards_upper", "SEASON REWARDS"), Hex(0xE1A325), 640);
    window.closeButton = &NamedClose(panel, "RewardsClose");
    window.mainTierDisplay = &TierPill(panel, "MainTier", {0.5f, 1}, {0, -250}, {520, 100}, 48);
    Label(At(panel, "Caption", {0.5f, 1}, {0, -340}, {900, 60}), "Text",
          Localization::Localize("season_rewards_by_rank", "Each member's reward by the club's final rank"), 32, kInk);

    // The two ways along the ladder, each showing where it leads.
    struct Way {
        const char* name;
        const char* arrow;
        float x;
        engine::Ref<engine::Button> LeaguesRewards_Window::*button;
        engine::Ref<LeaguesUIGuildTierDisplay> LeaguesRewards_Window::*display;
    };
    // The sign of x drives the mirroring below: the arrow sits 60 in from the button's outer edge,
    // and the tier name shifts 30 away from the arrow.
    const Way ways[] = {{"RewardsPrev", "<", -250, &LeaguesRewards_Window::prevButton,
                         &LeaguesRewards_Window::prevButtonDisplay},
                        {"RewardsNext", ">", 250, &LeaguesRewards_Window::nextButton,
                         &LeaguesRewards_Window::nextButtonDisplay}};
    for (const Way& w : ways) {
        GameObject& go = At(panel, w.name, {0.5f, 0}, {w.x, 120}, {440, 130});
        engine::Image& face = PillImage(go, kPurple, 130);
        window.*w.button = &TintButton(go, face);
        GameObject& arrow = At(go, "Arrow", {w.x < 0 ? 0.0f : 1.0f, 0.5f}, {w.x < 0 ? 60.0f : -60.0f, 0}, {80, 100});
        Label(arrow, "Text", w.arrow, 64);
        GameObject& shown = At(go, "Tier", {0.5f, 0.5f}, {w.x < 0 ? 30.0f : -30.0f, 0}, {300, 80});
        auto& display = shown.AddComponent<LeaguesUIGuildTierDisplay>();
        display.tierNameText = &Label(shown, "Text", "", 34);
        GameObject& top = At(shown, "Top", {0.5f, 0.5f}, {0, 0}, {300, 80});
        display.tierNameTextMesh = &Label(top, "Text", "", 34, Hex(0xFFDA58));
        window.*w.display = &display;
    }

    // Seven rows, one per rank bracket.
    GameObject& rows = At(panel, "Rewards", {0.5f, 1}, {0, -760}, {900, 800});
    // Rows step by 114 and are 104 high, so seven need 6 x 114 + 104 = 788 of the 800.
    for (int i = 0; i < 7; ++i) {
        GameObject* row = engine::Templates::Instantiate(LeaguesUI_TierRewardDisplay::kRowTemplate, &rows.transform());
        if (!row) continue;
        row->SetName("Reward" + std::to_string(i + 1));
        Place(*row, {0, 1}, {1, 1}, {0.5f, 1}, {0, -114.0f * i}, {0, 104});
        window.rewards.emplace_back(row->GetComponent<LeaguesUI_TierRewardDisplay>());
    }
}

// Templates are registered by path and types by name; this has to run before one of these windows
// is first requested.
void RegisterLeaguesInfoWindows() {
    engine::TypeRegistry::Register<LeaguesHelp_Window>("LeaguesHelp_Window");
    engine::TypeRegistry::Register<LeaguesUI_OptionsWindow>("LeaguesUI_OptionsWindow");
    engine::TypeRegistry::Register<LeaguesRewards_Window>("LeaguesRewards_Window");
    engine::Templates::Register(LeaguesHelp_Window::kTemplatePath, &LeaguesHelp_Window::BuildTemplate);
    engine::Templates::Register(LeaguesUI_OptionsWindow::kTemplatePath, &LeaguesUI_OptionsWindow::BuildTemplate);
    engine::Templates::Register(LeaguesRewards_Window::kTemplatePath, &LeaguesRewards_Window::BuildTemplate);
}

}  // namespace MXR::Social::Leagues
