/*
 * Builds the whole leagues screen in code and registers it as a scene, once under its plain name
 * and once for each listed theme. Small helpers make panels, buttons, tabs, lists and form fields;
 * larger builders use them for the club form, the club, members and chat panels and the list row.
 * BuildScreen joins these under one canvas and stores pointers to the parts in the view
 * components, which do the work at run time. Order matters in places: tab strips come before their
 * tabs, and the tutorial stops are collected in the order the tour visits them.
 */
#include "social/leagues/LeaguesScene.h"

#include <functional>
#include <string>

#include "core/util/TweenCoinsText.h"
#include "core/util/WidgetStyle.h"
#include "engine/input/EventSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Templates.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Toggle.h"
#include "social/leagues/AvatarSlotUGUI.h"
#include "social/leagues/EditProfileButton.h"
#include "social/leagues/LeaguesFlyoutManager.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesUIChatView.h"
#include "social/leagues/LeaguesUIClubRacerItem.h"
#include "social/leagues/LeaguesUIClubWidgets.h"
#include "social/leagues/LeaguesUI_MyClubDetails.h"
#include "social/leagues/LeaguesUI_MyClubLevelDetails.h"
#include "social/leagues/LeaguesUIMembersView.h"
#include "social/leagues/LeaguesTabsUI.h"
#include "social/leagues/LeaguesUICreateGuildView.h"
#include "social/leagues/LeaguesUIGuildAvatarSelect.h"
#include "social/leagues/LeaguesUIGuildDisplay.h"
#include "social/leagues/LeaguesUIGuildGridItem.h"
#include "social/leagues/LeaguesUIGuildListView.h"
#include "social/leagues/LeaguesUIGuildTierDisplay.h"
#include "social/leagues/LeaguesUIManager.h"
#include "social/leagues/LeaguesWidgets.h"
#include "engine/ui/controls/Slider.h"
#include "social/leagues/LeaguesWindowManager.h"
#include "ui/currency/CoinCurrencyStatView.h"
#include "ui/currency/CurrencyTemplates.h"
#include "ui/themes/Themes.h"
#include "ui/widgets/UGUIMonolithTutorialHighlights.h"

namespace MXR::Social::Leagues {

namespace {

using namespace WidgetStyle;
using engine::GameObject;
using engine::Vector2;

const engine::Color kBackdrop = Hex(0x1B1440);
const engine::Color kBar = Hex(0x2B2168);
const engine::Color kCard = Hex(0x342A7A);
const engine::Color kAccent = Hex(0x6C5CE7);
const engine::Color kGreen = Hex(0x2ECC71);
const engine::Color kTabOff = Hex(0x4A3F91);
// The same value as the backdrop, used for dark text on a light shape.
const engine::Color kInk = Hex(0x1B1440);

// A child placed by its edges: the offsets are distances from the anchors, with negative maximums
// pulling the right and top edges inwards. Anchors {0, 1} and {1, 1} with offsets {0, -180} and
// {0, 0} give a full-width bar 180 high along the parent's top.
GameObject& Panel(GameObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin,
                  Vector2 offsetMax) {
    GameObject& go = Child(parent, name);
    // The zero position and size only fill the call; the two offsets set below decide both.
    auto& rect = Place(go, anchorMin, anchorMax, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
    return go;
}

engine::Text& Caption(GameObject& parent, const std::string& name, const std::string& text, int size, Vector2 at,
                      Vector2 box, engine::Color colour = engine::Color::white()) {
    GameObject& go = At(parent, name, {0.5f, 0.5f}, at, box);
    return Label(go, "Text", text, size, colour);
}

// The caption's size follows the height: 45% of it, cut to a whole number, so a button 110 high
// gets size 49. A long caption is not shrunk to the width here.
engine::Button& PillButton(GameObject& parent, const std::string& name, const std::string& caption, Vector2 anchor,
                           Vector2 at, Vector2 size, engine::Color colour) {
    GameObject& go = At(parent, name, anchor, at, size);
    engine::Image& face = PillImage(go, colour, size.y);
    engine::Button& button = TintButton(go, face);
    Label(go, "Label", caption, static_cast<int>(size.y * 0.45f));
    return button;
}

// The strip under a row of tabs and its accent line; the selected tab, in the
// line's colour, is drawn above both.
struct TabStrip {
    // Plain pointers to objects that live under the tabs panel; each Tab call copies them into its
    // own component.
    engine::Transform* bar = nullptr;
    engine::Transform* underline = nullptr;
};

TabStrip MakeTabStrip(GameObject& tabs) {
    // Centred 5 above the bottom edge and 10 high, the strip covers heights 0 to 10, and the line,
    // 4 high, runs along its middle from 3 to 7. Call this before any Tab on the same panel, so
    // that the two objects take sibling places 0 and 1.
    GameObject& bar = At(tabs, "TabBar", {0.5f, 0}, {0, 5}, {1000, 10});
    ShapeImage(bar, "shape/white", kBar).SetRaycastTarget(false);
    GameObject& line = At(tabs, "Underline", {0.5f, 0}, {0, 5}, {1000, 4});
    ShapeImage(line, "shape/white", kAccent).SetRaycastTarget(false);
    return {&bar.transform(), &line.transform()};
}

// A tab: a toggle whose look follows it, switching its panel.
engine::Toggle& Tab(GameObject& bar, engine::ToggleGroup& group, const std::string& caption, int index, int count,
                    GameObject& panel, const TabStrip& strip) {
    // The tabs share 1000 units, starting 40 from the left. With three tabs each share is about
    // 333, so the centres fall near 207, 540 and 873, and 16 taken off each width leaves a gap
    // between neighbours. `count` must not be zero and should be the number of tabs really made.
    const float width = 1000.0f / static_cast<float>(count);
    GameObject& go = At(bar, caption + "Tab", {0, 0.5f}, {40 + width * (static_cast<float>(index) + 0.5f), 0},
                        {width - 16, 96});
    engine::Image& face = ShapeImage(go, "shape/rounded_panel/24", kTabOff);
    auto& toggle = go.AddComponent<engine::Toggle>();
    toggle.SetTargetGraphic(&face);
    // The group keeps one tab on at a time: choosing another turns this one off, and the listener
    // below then hides its panel.
    toggle.SetGroup(&group);
    // The selected tab cannot be tapped again but keeps its full colour.
    engine::ColorBlock colours = toggle.colors();
    colours.disabledColor = engine::Color::white();
    toggle.SetColors(colours);
    Label(go, "Label", caption, 40);
    auto& tab = go.AddComponent<LeaguesTabsUI>();
    tab.tabsBar = strip.bar;
    tab.tabUnderline = strip.underline;
    // After the strip's two objects.
    tab.desiredSiblingIndex = index + 2;
    tab.tabImage = &face;
    tab.selectedTabSprite = "shape/rounded_panel/24";
    tab.unselectedTabSprite = "shape/rounded_panel/24";
    // Only the first tab of a row is marked as the default.
    tab.selectedByDefault = index == 0;
    engine::Ref<engine::Image> faceRef(&face);
    engine::Ref<GameObject> panelRef(&panel);
    // This listener is the only link between a tab and its panel. Both Refs are tested before use,
    // as the toggle may still change when the face or the panel is gone.
    toggle.onValueChanged().AddListener([faceRef, panelRef](bool on) {
        if (faceRef) faceRef->SetColor(on ? kAccent : kTabOff);
        if (panelRef) panelRef->SetActive(on);
    });
    // Hidden directly, not through the toggle, so every panel starts closed until its tab turns
    // on. Whatever is added to the panel after this call is added while it is inactive.
    panel.SetActive(false);
    return toggle;
}

// A scrolling column of club rows, clipped to its panel.
LeaguesUIGuildListView& List(GameObject& parent, const std::string& name, GuildsListType type) {
    // Inset by 20 on all four sides, so the rows keep clear of the panel's edges.
    GameObject& go = Panel(parent, name, {0, 0}, {1, 1}, {20, 20}, {-20, -20});
    engine::RectTransform* content = nullptr;
    // `content` is filled in by this call, so it has to come before the view is given its grid
    // root.
    engine::ScrollRect& scroll = ScrollColumn(go, 16, content);
    auto& list = go.AddComponent<LeaguesUIGuildListView>();
    // The type is what sets the open, search and ranking lists apart; the rest of their setup is
    // the same.
    list.viewType = type;
    list.gridRootTransform = content;
    list.scrollView = &scroll;
    return list;
}

// Hangs from the top centre of its parent, so `at` needs a negative y to go down into it. The chat
// input is made here too and then moved to the bottom.
engine::InputField& Field(GameObject& parent, const std::string& name, const std::string& hint, Vector2 at) {
    GameObject& go = At(parent, name, {0.5f, 1}, at, {760, 96});
    return TextInput(go, 40, engine::Color::white(), hint);
}

// Half of a form row: two of these, 370 wide and centred at -195 and 195, span -380 to 380 with a
// gap of 20 between them, the same 760 as a full Field. Only the caption text is wired here; no
// choices are added.
engine::Dropdown& Choice(GameObject& parent, const std::string& name, Vector2 at) {
    GameObject& go = At(parent, name, {0.5f, 1}, at, {370, 96});
    ShapeImage(go, "shape/rounded_panel/24", kAccent);
    auto& dropdown = go.AddComponent<engine::Dropdown>();
    engine::Text& caption = Label(go, "Caption", "", 36);
    dropdown.SetCaptionText(&caption);
    return dropdown;
}

// Made empty, for the owning view to fill. The default width equals that of a Field, so the
// left-aligned text starts at the input's left edge; above a dropdown pass 370 for the same
// effect.
engine::Text& FormLabel(GameObject& parent, const std::string& name, Vector2 at, float width = 760) {
    GameObject& go = At(parent, name, {0.5f, 1}, at, {width, 60});
    engine::Text& text = Label(go, "Text", "", 34);
    text.SetAlignment(engine::TextAnchor::MiddleLeft);
    return text;
}

}  // namespace

// Lays the form out on `panel` and points the members of `form` at the widgets. The caller adds
// the view component itself, and both must live on together, since the view keeps plain pointers.
// Heights are fixed distances from the top, apart from the create button, which is held to the
// bottom, so a short panel would bring the two together.
void BuildClubForm(GameObject& panel, LeaguesUICreateGuildView& form) {
    form.clubImageLabel = &FormLabel(panel, "ClubImageLabel", {0, -60});
    GameObject& picture = At(panel, "ClubImage", {0.5f, 1}, {0, -190}, {180, 180});
    form.clubImage = &picture.AddComponent<engine::Image>();
    // To the right of the picture: the picture spans -90 to 90 and this button 130 to 350.
    engine::Button& change = PillButton(panel, "ChangePicture", "CHANGE", {0.5f, 1}, {240, -190}, {220, 80}, kAccent);
    form.nameInputLabel = &FormLabel(panel, "NameLabel", {0, -320});
    form.nameInputField = &Field(panel, "NameInput", "Club name", {0, -400});
    form.mottoInputField = &Field(panel, "MottoInput", "Motto", {0, -520});
    form.vipReqLabel = &FormLabel(panel, "RequirementLabel", {-195, -640}, 370);
    form.vipReqDropdown = &Choice(panel, "RequirementDropdown", {-195, -720});
    form.inviteOnlyLabel = &FormLabel(panel, "InviteLabel", {195, -640}, 370);
    form.inviteOnlyDropDown = &Choice(panel, "InviteDropdown", {195, -720});
    engine::Button& create = PillButton(panel, "CreateButton", "CREATE", {0.5f, 0}, {0, 140}, {520, 120}, kGreen);
    form.createClubButton = &create;
    // A child of the button that hangs below it: centred 40 under the bottom edge and 50 high, it
    // covers 15 to 65 below. It moves and hides with the button.
    GameObject& cost = At(create.gameObject(), "Cost", {0.5f, 0}, {0, -40}, {300, 50});
    form.createClubCostText = &Label(cost, "Text", "", 32);

    // The picture picker, over the form while it is open.
    GameObject& picker = Panel(panel, "AvatarSelect", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Created after the form's widgets, so it is drawn over them, and its face hides them while it
    // is open.
    ShapeImage(picker, "shape/rounded_panel/24", kCard);
    Label(At(picker, "Title", {0.5f, 1}, {0, -70}, {800, 80}), "Text", "CHOOSE A PICTURE", 48);
    GameObject& grid = Child(picker, "Grid");
    // With stretched anchors the size is a difference from the parent: 40 narrower and 160
    // shorter, then moved down by 60. The grid so starts 140 below the top, clear of the title
    // that ends at 110, and stops 20 above the bottom.
    Place(grid, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -60}, {-40, -160});
    auto& select = picker.AddComponent<LeaguesUIGuildAvatarSelect>();
    auto& cells = grid.AddComponent<engine::GridLayoutGroup>();
    // Taken from the picker component, so the cells and the buttons it puts in them share one
    // size.
    cells.SetCellSize({select.buttonSize, select.buttonSize});
    cells.SetSpacing({28, 28});
    cells.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    cells.SetConstraintCount(5);
    cells.SetChildAlignment(engine::TextAnchor::UpperCenter);
    select.gridTransform = &grid.transform();
    // The way back to the form, through which the picker can hand over the chosen picture.
    select.editGuildView = &form;
    engine::Ref<GameObject> pickerRef(&picker);
    change.onClick().AddListener([pickerRef] {
        if (pickerRef) pickerRef->SetActive(true);
    });
    // Hidden once built; CHANGE opens it.
    picker.SetActive(false);
}

namespace {

// A members view filling `panel`, its rows from the member row template.
LeaguesUIMembersView& Members(GameObject& panel, const std::string& name) {
    // Built like the club lists, with rows 12 apart instead of 16. The view keeps its own
    // defaults, and the MVP list changes two of them after this call.
    GameObject& go = Panel(panel, name, {0, 0}, {1, 1}, {20, 20}, {-20, -20});
    engine::RectTransform* content = nullptr;
    engine::ScrollRect& scroll = ScrollColumn(go, 12, content);
    auto& view = go.AddComponent<LeaguesUIMembersView>();
    view.gridRootTransform = content;
    view.scrollView = &scroll;
    return view;
}

// My club's members, and below them last season's MVPs while there are any.
GameObject& BuildMembersPanel(GameObject& panel, engine::Toggle& tab) {
    // The list fills the panel at first, and the tab listener below raises its bottom edge when
    // there are MVPs to show. It is returned so that the tutorial can point at it.
    GameObject& main = Panel(panel, "Members", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Members(main, "MembersList");
    // Held to the bottom edge and 560 high.
    GameObject& mvps = Panel(panel, "MVPs", {0, 0}, {1, 0}, {0, 0}, {0, 560});
    Label(At(mvps, "Title", {0.5f, 1}, {0, -40}, {900, 70}), "Text", "LAST SEASON'S MVPS", 44, Hex(0xFFDA58));
    // Starts 80 below the top, just under the title, which ends at 75.
    GameObject& mvpRows = Panel(mvps, "Rows", {0, 0}, {1, 1}, {0, 0}, {0, -80});
    LeaguesUIMembersView& mvpView = Members(mvpRows, "MVPList");
    mvpView.MVPsView = true;
    mvpView.showRequestsLeadersOptions = false;
    // Stays hidden until the tab listener finds MVPs.
    mvps.SetActive(false);
    engine::Ref<GameObject> mainRef(&main), mvpsRef(&mvps);
    // Added after the tab's own listener. The choice is made anew each time the tab is opened, so
    // MVPs that arrive while it stays open show at the next opening.
    tab.onValueChanged().AddListener([mainRef, mvpsRef](bool on) {
        if (!on || !mainRef || !mvpsRef) return;
        // The manager may not exist, so its instance is checked before the static accessor is
        // used. Without a manager or data the result is the same as for an empty MVP list.
        LeaguesDataController* data = LeaguesManager::Instance() ? LeaguesManager::DAO() : nullptr;
        const bool any = data && !data->SeasonMvpMembers.empty();
        // With MVPs the list ends at 580, which is 20 above their 560 high panel; without them it
        // goes down to 0 and uses the full height.
        mainRef->GetComponent<engine::RectTransform>()->SetOffsetMin({0, any ? 580.0f : 0.0f});
        mvpsRef->SetActive(any);
    });
    return main;
}

// The chat: a scrolling block, the CHAT/LOG switch, the input, SEND and RETRY.
void BuildChatPanel(GameObject& panel) {
    auto& chat = panel.AddComponent<LeaguesUIChatView>();
    // Leaves 160 at the bottom for the input, which reaches up to 130, and 100 at the top for the
    // switch, which reaches down to 88.
    GameObject& view = Panel(panel, "Conversation", {0, 0}, {1, 1}, {30, 160}, {-30, -100});
    // Made before the scroll area, so it is drawn behind the text.
    ShapeImage(Panel(view, "Backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0}), "shape/rounded_panel/24", kCard)
        .SetRaycastTarget(false);
    engine::RectTransform* content = nullptr;
    GameObject& scrolled = Panel(view, "Scroll", {0, 0}, {1, 1}, {24, 16}, {-24, -16});
    ScrollColumn(scrolled, 0, content);
    GameObject& block = Child(content->gameObject(), "Text");
    // The anchors stretch the block over the width and the pivot is on its top edge, so when the
    // fitter below changes its height the text grows downwards.
    Place(block, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto& text = block.AddComponent<engine::Text>();
    text.SetFontSize(38);
    text.SetAlignment(engine::TextAnchor::UpperLeft);
    text.SetRaycastTarget(false);
    // The height follows the text. The block starts with a height of zero, so without this it
    // would give the scroll area nothing to move over.
    block.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    chat.chatTextBlock = &text;

    // Both switch buttons get the same place, so only one of them should be active at a time.
    auto switchButton = [&](const char* name, const char* caption, uint32_t colour) -> engine::Button& {
        return PillButton(panel, name, caption, {1, 1}, {-140, -50}, {220, 76}, Hex(colour));
    };
    chat.chatsButton = &switchButton("ChatsButton", "CHAT", 0x6C5CE7);
    chat.logsButton = &switchButton("LogsButton", "LOG", 0x2E86DE);
    // CHAT is the one left showing at the start.
    chat.logsButton->gameObject().SetActive(false);

    // The position given here does not last: Field anchors to the top, and the next lines move the
    // input to the bottom.
    engine::InputField& input = Field(panel, "ChatInput", "Say something", {-150, 0});
    auto* inputRect = input.gameObject().GetComponent<engine::RectTransform>();
    // Anchors first, since the position set after them is measured from them. Centred at -130 and
    // 720 wide, the input ends at 230 right of the middle; SEND starts at 280 on a canvas 1080
    // wide.
    inputRect->SetAnchors({0.5f, 0}, {0.5f, 0});
    inputRect->SetAnchoredPosition({-130, 80});
    inputRect->SetSizeDelta({720, 100});
    chat.textInput = &input;
    chat.sendButton = &PillButton(panel, "SendButton", "SEND", {1, 0}, {-150, 80}, {220, 100}, kGreen);
    // Beside the switch, clear of the conversation.
    chat.retryButton = &PillButton(panel, "RetryButton", "RETRY", {1, 1}, {-380, -50}, {220, 76}, Hex(0xE1A325));
}

// The row template of the club lists.
void BuildRow(GameObject& root) {
    // Full width and 150 high, with the pivot on the top edge. The builder only lays the row out
    // and wires it; the texts stay empty until the row is given a club.
    Place(root, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150});
    auto& row = root.AddComponent<LeaguesUIGuildGridItem>();
    row.bgImage = &ShapeImage(root, "shape/rounded_panel/24", kCard);
    // The whole row is the button, with its background as the face that takes the tint.
    auto& button = TintButton(root, *row.bgImage);
    engine::Ref<LeaguesUIGuildGridItem> rowRef(&row);
    // Each copy of the row is built by running this function, so the Ref is to that copy's own
    // component.
    button.onClick().AddListener([rowRef] {
        if (rowRef) rowRef->OnClickGuildItem();
    });
    GameObject& picture = At(root, "GuildImage", {0, 0.5f}, {90, 0}, {120, 120});
    row.GuildImage = &picture.AddComponent<engine::Image>();
    // Pictures and decorations on the row are kept out of ray casts, which leaves the tap to the
    // background.
    row.GuildImage->SetRaycastTarget(false);
    GameObject& name = At(root, "GuildName", {0, 0.5f}, {430, 24}, {520, 60});
    row.GuildNameText = &Label(name, "Text", "", 44);
    row.GuildNameText->SetAlignment(engine::TextAnchor::MiddleLeft);
    GameObject& tier = At(root, "GuildTier", {0, 0.5f}, {430, -34}, {520, 48});
    row.GuildTierText = &Label(tier, "Text", "", 32);
    row.GuildTierText->SetAlignment(engine::TextAnchor::MiddleLeft);
    // Takes the same box as the tier text above, so the two would overlap if both were filled.
    GameObject& topTier = At(root, "GuildTierTop", {0, 0.5f}, {430, -34}, {520, 48});
    row.GuildTierTextMesh = &Label(topTier, "Text", "", 32, Hex(0xFFDA58));
    row.GuildTierTextMesh->SetAlignment(engine::TextAnchor::MiddleLeft);
    GameObject& members = At(root, "MemberCount", {1, 0.5f}, {-110, 0}, {160, 80});
    row.member_count_section = &members;
    row.GuildMemberCountText = &Label(members, "Text", "", 40);
    // Shares the right end of the row with the member count. Both are handed over as whole
    // sections, so that either can be switched off with its text.
    GameObject& points = At(root, "LeaguePoints", {1, 0.5f}, {-130, 20}, {220, 60});
    row.league_points_section = &points;
    row.LeaguePointsAmount = &Label(points, "Text", "", 40);
    GameObject& reward = At(root, "SeasonReward", {1, 0.5f}, {-130, -36}, {220, 44});
    row.seasonRewardPointsText = &Label(reward, "Text", "", 30, Hex(0xFFDA58));
    // Hidden here, so a new row shows no reward until its code turns it on.
    reward.SetActive(false);
    // Centred on the same spot as the club picture, so the two cover each other if both are
    // active.
    GameObject& marker = At(root, "RankMarker", {0, 0.5f}, {90, 0}, {84, 84});
    ShapeImage(marker, "shape/circle", kBar).SetRaycastTarget(false);
    row.rankMarker = &marker;
    row.Rank = &Label(marker, "Rank", "", 40);
    // The arrows sit on the marker's right corners, promotion at the top and demotion at the
    // bottom, and go away with it. Neither is hidden here.
    GameObject& up = At(marker, "Up", {1, 1}, {0, 0}, {32, 32});
    ShapeImage(up, "shape/circle", kGreen).SetRaycastTarget(false);
    Label(up, "Arrow", "^", 26);
    row.up_arrow_promotion = &up;
    GameObject& down = At(marker, "Down", {1, 0}, {0, 0}, {32, 32});
    ShapeImage(down, "shape/circle", Hex(0xE74C3C)).SetRaycastTarget(false);
    Label(down, "Arrow", "v", 26);
    row.down_arrow_demotion = &down;
    GameObject& yours = At(root, "YourClub", {1, 1}, {-120, -22}, {200, 40});
    PillImage(yours, kGreen, 40).SetRaycastTarget(false);
    Label(yours, "Text", "YOUR CLUB", 26);
    row.YourClubObject = &yours;
    yours.SetActive(false);
}

// A caption over a value in a small card.
engine::Text& Fact(GameObject& parent, const std::string& name, const std::string& caption, Vector2 at, Vector2 size,
                   int valueSize = 40) {
    // Returns the value's text, empty, for the caller to keep. `at` is the centre of the card,
    // measured from the parent's top centre.
    GameObject& box = At(parent, name, {0.5f, 1}, at, size);
    ShapeImage(box, "shape/rounded_panel/24", kCard).SetRaycastTarget(false);
    // Without a caption no caption object is made, and the value below is centred in the card
    // instead.
    if (!caption.empty()) Label(At(box, "Caption", {0.5f, 1}, {0, -26}, {size.x - 20, 40}), "Text", caption, 26, Hex(0xC9C2F0));
    // Worked out from the card's bottom edge. A card 130 high with a caption gets its value at 65
    // - 20 = 45 in a box 90 high, so it sits below the caption; one 150 high without a caption
    // gets 75, its exact middle.
    GameObject& value = At(box, "Value", {0.5f, 0}, {0, caption.empty() ? size.y / 2 : size.y / 2 - 20},
                           {size.x - 20, size.y - 40});
    return Label(value, "Text", "", valueSize);
}

// My club's standing, the race track, the season timer and the club level.
void BuildClubPanel(GameObject& panel, LeaguesUIManager& screen) {
    // Most of the panel is shown through this one component, which gets its pointers below.
    // `screen` is needed only for the tutorial stops: this function adds the points row and then
    // the level card, and BuildScreen adds the rest after them.
    auto& details = panel.AddComponent<LeaguesUI_MyClubDetails>();

    // Points, the multiplier's bonus, the total and the multiplier with its button,
    // in one row the tour lifts out.
    GameObject& points = At(panel, "PointsRow", {0.5f, 1}, {0, -80}, {1060, 140});
    // The row is 140 high, so -70 is its middle. The four cards are 220 wide and 230 apart, which
    // leaves gaps of 10: -500 to -280, -270 to -50, -40 to 180 and 190 to 410. The button takes
    // the space from 413 to 497.
    details.leaguePointsText = &Fact(points, "Points", "POINTS", {-390, -70}, {220, 130}, 44);
    details.leaguePointsBonusText = &Fact(points, "Bonus", "BONUS", {-160, -70}, {220, 130}, 44);
    details.leaguePointsBonusText->SetColor(kGreen);
    details.leaguePointsTotalText = &Fact(points, "Total", "TOTAL", {70, -70}, {220, 130}, 44);
    details.leaguePointsTotalText->SetColor(Hex(0xFFDA58));
    details.leaguePointsMultiplierText = &Fact(points, "Multiplier", "MULTIPLIER", {300, -70}, {220, 130}, 44);
    details.increaseMultiplierButton =
        &PillButton(points, "IncreaseMultiplierButton", "+", {0.5f, 1}, {455, -70}, {84, 84}, kGreen);
    // The first stop of the tour, so no other stop may be added before this line.
    screen.tutorialHighlights.emplace_back(&points);

    // Tier, club rank, my place, my points.
    GameObject& tierBox = At(panel, "TierBox", {0.5f, 1}, {-400, -250}, {200, 150});
    ShapeImage(tierBox, "shape/rounded_panel/24", kCard).SetRaycastTarget(false);
    Label(At(tierBox, "Caption", {0.5f, 1}, {0, -26}, {200, 40}), "Text", "LEAGUE", 26, Hex(0xC9C2F0));
    GameObject& tier = At(tierBox, "Tier", {0.5f, 0}, {0, 55}, {210, 70});
    auto& tierDisplay = tier.AddComponent<LeaguesUIGuildTierDisplay>();
    tierDisplay.tierNameText = &Label(tier, "Text", "", 34);
    // The second tier text lies over the first in the same box, as in the club row.
    GameObject& topTier = At(tierBox, "TierTop", {0.5f, 0}, {0, 55}, {210, 70});
    tierDisplay.tierNameTextMesh = &Label(topTier, "Text", "", 34, Hex(0xFFDA58));
    details.tierDisplay = &tierDisplay;
    // These cards complete the row begun by the tier box. The widths differ, so the centres are
    // uneven, but the edges keep gaps of 10: -500 to -300, -290 to 70, 80 to 240 and 250 to 500.
    details.clubRankText = &Fact(panel, "ClubRank", "", {-110, -250}, {360, 150}, 30);
    details.myRankText = &Fact(panel, "MyRank", "", {160, -250}, {160, 150}, 36);
    details.mySeasonPoints = &Fact(panel, "MySeasonPoints", "MY POINTS", {375, -250}, {250, 150}, 40);

    // My standing in the club, under the standings.
    GameObject& extra = At(panel, "MyStanding", {0.5f, 1}, {0, -380}, {1000, 80});
    auto& extraData = extra.AddComponent<LeaguesUIProfileExtraData>();
    // The component is given its own object as the category, so switching the category off also
    // switches off the component.
    extraData.extraDataCategory = &extra;
    GameObject& active = At(extra, "Active", {0.5f, 0.5f}, {0, 0}, {1000, 80});
    PillImage(active, Hex(0x2B2168), 80).SetRaycastTarget(false);
    Label(At(active, "Caption", {0, 0.5f}, {250, 0}, {440, 70}), "Text", "MY PLACE IN THE CLUB", 32, Hex(0xC9C2F0));
    extraData.rankText = &Label(At(active, "Rank", {0.5f, 0.5f}, {90, 0}, {80, 70}), "Text", "", 44);
    extraData.ordinalText = &Label(At(active, "Ordinal", {0.5f, 0.5f}, {150, 8}, {50, 50}), "Text", "", 28);
    Label(At(active, "PointsCaption", {1, 0.5f}, {-250, 0}, {130, 70}), "Text", "POINTS", 30, Hex(0xC9C2F0));
    extraData.pointsText = &Label(At(active, "Points", {1, 0.5f}, {-100, 0}, {170, 70}), "Text", "", 40);
    // Lies exactly over the active box. It starts hidden, and whoever shows one of the two must
    // hide the other.
    GameObject& inactive = At(extra, "Inactive", {0.5f, 0.5f}, {0, 0}, {1000, 80});
    PillImage(inactive, Hex(0x5A4E66), 80).SetRaycastTarget(false);
    extraData.inactiveText = &Label(inactive, "Text", "", 36);
    extraData.activePlayerBox = &active;
    extraData.inactivePlayerBox = &inactive;
    inactive.SetActive(false);
    details.myExtraData = &extraData;

    // The race track: demotion zone at its left end, promotion zone at its right.
    GameObject& race = At(panel, "RaceCard", {0.5f, 1}, {0, -590}, {1020, 300});
    ShapeImage(race, "shape/rounded_panel/24", kCard).SetRaycastTarget(false);
    Label(At(race, "Caption", {0.5f, 1}, {0, -30}, {900, 44}), "Text", "THE RACE", 30, Hex(0xC9C2F0));
    // Zones and racers are measured along this rectangle, 900 wide, so a change of its width moves
    // them all.
    GameObject& track = At(race, "RaceTrack", {0.5f, 0}, {0, 50}, {900, 36});
    ShapeImage(track, "shape/rounded_panel/12", Hex(0x1B1440)).SetRaycastTarget(false);
    details.raceTrack = track.GetComponent<engine::RectTransform>();
    GameObject& red = Child(track, "RedZone");
    // Fixed to the left end with a width of zero and its pivot there, so setting a width makes it
    // grow to the right. At a width of 90 it would cover the first tenth of the track.
    Place(red, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    ShapeImage(red, "shape/rounded_panel/12", Hex(0xE74C3C, 0.85f)).SetRaycastTarget(false);
    details.redZone = red.GetComponent<engine::RectTransform>();
    GameObject& green = Child(track, "GreenZone");
    // The mirror image: anchor and pivot at the right end, so the width grows to the left.
    Place(green, {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {0, 0});
    ShapeImage(green, "shape/rounded_panel/12", Hex(0x2ECC71, 0.85f)).SetRaycastTarget(false);
    details.greenZone = green.GetComponent<engine::RectTransform>();
    // Both zones start hidden as well as empty, and show only once the details component turns
    // them on.
    red.SetActive(false);
    green.SetActive(false);
    // A template path, not an object: no racer is made while the screen is built.
    details.clubRacer = LeaguesUIClubRacerItem::kTemplatePath;
    GameObject& rollover = At(race, "SeasonRolloverInfo", {0.5f, 0.5f}, {0, -20}, {900, 120});
    Label(rollover, "Text", "A NEW SEASON IS ON ITS WAY...", 40, Hex(0xFFDA58));
    // Lies over the race card and stays hidden until the details component shows it.
    rollover.SetActive(false);
    details.seasonRolloverInfo = &rollover;

    // The time left in the season.
    GameObject& timer = At(panel, "SeasonTimer", {0.5f, 1}, {0, -790}, {700, 80});
    PillImage(timer, Hex(0x2B2168), 80).SetRaycastTarget(false);
    Label(At(timer, "Caption", {0, 0.5f}, {150, 0}, {260, 60}), "Text", "SEASON ENDS", 30, Hex(0xC9C2F0));
    GameObject& timeValue = At(timer, "Time", {0.5f, 0.5f}, {120, 0}, {400, 70});
    // Sits on the timer's own object and needs nothing but the text; no start value is set here.
    auto& seasonTimer = timer.AddComponent<LeaguesUISeasonTimer>();
    seasonTimer.timerText = &Label(timeValue, "Text", "", 42);

    // The club level.
    GameObject& levelCard = At(panel, "ClubLevel", {0.5f, 1}, {0, -980}, {1020, 260});
    ShapeImage(levelCard, "shape/rounded_panel/24", kCard).SetRaycastTarget(false);
    auto& level = levelCard.AddComponent<LeaguesUI_MyClubLevelDetails>();
    GameObject& badge = At(levelCard, "Level", {0, 0.5f}, {110, 10}, {150, 150});
    ShapeImage(badge, "shape/star", Hex(0xF5C542)).SetRaycastTarget(false);
    level.clubLevelText = &Label(badge, "Text", "", 52, kInk);
    Label(At(levelCard, "LevelCaption", {0, 0.5f}, {110, -95}, {200, 40}), "Text", "CLUB LEVEL", 26, Hex(0xC9C2F0));
    Label(At(levelCard, "MembersCaption", {0.5f, 1}, {-60, -50}, {300, 44}), "Text", "MEMBERS", 28, Hex(0xC9C2F0));
    level.clubMemberCountText = &Label(At(levelCard, "Members", {0.5f, 1}, {120, -50}, {160, 50}), "Text", "", 40);
    // Fits between the badge and the button: measured from the card's middle the badge ends at
    // -325, the bar runs from -260 to 180 and the button starts at 195.
    GameObject& bar = At(levelCard, "LevelProgress", {0.5f, 0.5f}, {-40, -10}, {440, 44});
    level.clubLevelSlider = &ProgressBar(bar, 44);
    level.contributeButton =
        &PillButton(levelCard, "LevelContributeButton", "CONTRIBUTE", {1, 0.5f}, {-170, -10}, {290, 110}, kGreen);
    // The second stop of the tour, after the points row.
    screen.tutorialHighlights.emplace_back(&levelCard);

    // The season rewards and the help.
    GameObject& rewards = At(panel, "RewardsButton", {0.5f, 1}, {-150, -1200}, {340, 110});
    // No click listener is added to this button or to the help button; the component put on the
    // same object stands for the action.
    TintButton(rewards, PillImage(rewards, Hex(0xE1A325), 110));
    Label(rewards, "Label", "REWARDS", 46);
    rewards.AddComponent<LeaguesUI_ShowTierRewardsButton>();
    GameObject& help = At(panel, "HelpButton", {0.5f, 1}, {150, -1200}, {110, 110});
    TintButton(help, ShapeImage(help, "shape/circle", kAccent));
    Label(help, "Label", "?", 60);
    help.AddComponent<LeaguesUI_ShowLeaguesHelpButton>();
}

// The unread count on the CHAT tab.
void AddChatBadge(engine::Toggle& chatTab) {
    GameObject& tab = chatTab.gameObject();
    GameObject& badge = At(tab, "ChatBadge", {1, 1}, {-20, -14}, {64, 64});
    ShapeImage(badge, "shape/circle", Hex(0xE74C3C)).SetRaycastTarget(false);
    // Put on the tab and not on the badge, so the component stays active while the badge is hidden
    // and can show it again.
    auto& notifs = tab.AddComponent<LeaguesUI_MyClubTabsNotifs>();
    notifs.chatsNotifObject = &badge;
    notifs.chatsNotifCountText = &Label(badge, "Count", "0", 34);
    notifs.chatToggle = &chatTab;
    // No badge until there is something to count.
    badge.SetActive(false);
    engine::Ref<LeaguesUI_MyClubTabsNotifs> notifsRef(&notifs);
    engine::Ref<GameObject> badgeRef(&badge);
    // Opening the chat hides the badge at once. The count itself is not touched here.
    chatTab.onValueChanged().AddListener([notifsRef, badgeRef](bool on) {
        if (on && badgeRef) badgeRef->SetActive(false);
    });
}

// Makes the canvas, the top bar, the three main containers, the loading overlay and the two
// queues. Later siblings are drawn over earlier ones, so the order of the blocks is also the order
// of the layers. None of the three containers is hidden here; the screen component gets a pointer
// to each and can choose which to show.
void BuildScreen() {
    // Input needs an event system, but an earlier scene may have brought one, so it is made only
    // when there is none.
    if (!engine::EventSystem::current()) GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    GameObject* canvasObject = GameObject::Create<engine::RectTransform>("LeaguesCanvas");
    auto& canvas = canvasObject->AddComponent<engine::Canvas>();
    // The lowest of the three canvases made here; the queues at the end use 60 and 70.
    canvas.SetSortingOrder(50);
    auto& scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    // All sizes in this file are in units of a 1080 by 1920 portrait canvas. The match of 0.5
    // weighs width and height equally, so on other shapes the canvas is not exactly 1080 wide and
    // parts held to different edges move relative to each other.
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetMatchWidthOrHeight(0.5f);
    GameObject& root = *canvasObject;
    ShapeImage(Panel(root, "Background", {0, 0}, {1, 1}, {0, 0}, {0, 0}), "shape/rounded_panel/12", kBackdrop);

    // Added early because the blocks below store their parts in it. Its pointers are complete only
    // when this function ends.
    auto& screen = root.AddComponent<LeaguesUIManager>();

    // Top bar: close, title, coins.
    GameObject& bar = Panel(root, "TopBar", {0, 1}, {1, 1}, {0, -180}, {0, 0});
    ShapeImage(bar, "shape/rounded_panel/12", kBar);
    PillButton(bar, "CloseButton", "X", {0, 0.5f}, {90, 0}, {110, 110}, Hex(0xE74C3C))
        .gameObject()
        .AddComponent<LeaguesUI_UnloadSceneButton>();
    Caption(bar, "Title", "LEAGUE", 72, {0, 0}, {500, 120});
    // My picture, on the button that opens the profile editor.
    if (GameObject* profile = engine::Templates::Instantiate(EditProfileButton::kTemplatePath, &bar.transform())) {
        // Inside the check for a missing template: without the profile button the bar is still
        // built.
        profile->SetName("ProfileButton");
        auto* rect = profile->GetComponent<engine::RectTransform>();
        rect->SetAnchors({0, 0.5f}, {0, 0.5f});
        rect->SetAnchoredPosition({240, 0});
        rect->SetLocalScale({0.9f, 0.9f, 1});
        // The picture stands for the button's own figure.
        for (const char* figure : {"Head", "Body"})
            if (engine::Transform* part = profile->transform().Find(figure)) part->gameObject().SetActive(false);
        GameObject& me = At(*profile, "MyAvatar", {0.5f, 0.5f}, {0, 20}, {120, 120});
        // Set up before it first shows, so that it follows my profile from the start.
        me.SetActive(false);
        // Builds the picture into the existing object; the component fetched on the next line
        // comes from this call.
        AvatarSlotUGUI::BuildTemplate(me, 120);
        me.GetComponent<AvatarSlotUGUI>()->alwaysMe = true;
        me.SetActive(true);
    }
    // The balance follows every change; AnimateCreditGain counts on its label.
    if (GameObject* coins = engine::Templates::Instantiate(CurrencyTemplates::PathFor("", "StatView_Coins"),
                                                           &bar.transform())) {
        coins->SetName("Coins");
        auto* rect = coins->GetComponent<engine::RectTransform>();
        rect->SetAnchors({1, 0.5f}, {1, 0.5f});
        rect->SetAnchoredPosition({-190, 0});
        // If the view or its counter is missing, the coins label of the screen is simply left
        // unset.
        if (auto* view = coins->GetComponent<CoinCurrencyStatView>())
            if (TweenCoinsText* counter = view->getText()) screen.coinsText = counter->coinText;
    }

    // No club: JOIN, SEARCH, CREATE.
    GameObject& noGuild = Panel(root, "NoGuildContainer", {0, 0}, {1, 1}, {0, 0}, {0, -200});
    // The tabs take the container's top 120, and the panels below start at 140, which leaves a gap
    // of 20.
    GameObject& noGuildTabs = Panel(noGuild, "Tabs", {0, 1}, {1, 1}, {0, -120}, {0, 0});
    auto& noGuildGroup = noGuildTabs.AddComponent<engine::ToggleGroup>();
    GameObject& join = Panel(noGuild, "JoinPanel", {0, 0}, {1, 1}, {0, 0}, {0, -140});
    List(join, "OpenClubs", GuildsListType::open);
    GameObject& search = Panel(noGuild, "SearchPanel", {0, 0}, {1, 1}, {0, 0}, {0, -140});
    // Between 22 and 118 from the top, so it fits in the 140 that the results leave free.
    engine::InputField& searchField = Field(search, "SearchInput", "Club name", {0, -70});
    GameObject& searchResults = Panel(search, "Results", {0, 0}, {1, 1}, {0, 0}, {0, -140});
    LeaguesUIGuildListView& searchList = List(searchResults, "SearchResults", GuildsListType::search);
    engine::Ref<LeaguesUIGuildListView> searchRef(&searchList);
    // The term is passed on when editing ends and not at every key, so the list gets whole terms.
    searchField.onEndEdit().AddListener([searchRef](const std::string& term) {
        if (searchRef) searchRef->SetSearchTerm(term);
    });
    GameObject& create = Panel(noGuild, "CreatePanel", {0, 0}, {1, 1}, {0, 0}, {0, -140});
    // The view goes on the panel itself, so it is active only while the CREATE tab is.
    BuildClubForm(create, create.AddComponent<LeaguesUICreateGuildView>());
    // Has to come before the three tabs, which count on the strip holding the first two sibling
    // places.
    const TabStrip noGuildStrip = MakeTabStrip(noGuildTabs);
    // Kept by the screen as the tab to start from when there is no club.
    screen.defaultNoGuildContainerToggle = &Tab(noGuildTabs, noGuildGroup, "JOIN", 0, 3, join, noGuildStrip);
    Tab(noGuildTabs, noGuildGroup, "SEARCH", 1, 3, search, noGuildStrip);
    Tab(noGuildTabs, noGuildGroup, "CREATE", 2, 3, create, noGuildStrip);
    screen.noGuildContainer = &noGuild;

    // My club: the header, CLUB, MEMBERS, CHAT and the LEAGUE button.
    GameObject& hasGuild = Panel(root, "HasGuildContainer", {0, 0}, {1, 1}, {0, 0}, {0, -200});
    // The header takes the top 220, the tabs run from 240 to 360 and the panels start at 380, each
    // 20 below the one before.
    GameObject& header = Panel(hasGuild, "ClubHeader", {0, 1}, {1, 1}, {20, -220}, {-20, 0});
    ShapeImage(header, "shape/rounded_panel/24", kCard);
    auto& display = header.AddComponent<LeaguesUIGuildDisplay>();
    // These two flags let the header load my club when it is enabled and follow later updates, so
    // this function passes it no club.
    display.showMyGuildOnEnable = true;
    display.refreshOnMyGuildUpdate = true;
    GameObject& avatar = At(header, "Avatar", {0, 0.5f}, {110, 0}, {170, 170});
    display.guildAvatar = &avatar.AddComponent<engine::Image>();
    GameObject& clubName = At(header, "Name", {0, 0.5f}, {480, 36}, {540, 80});
    display.guildName = &Label(clubName, "Text", "", 56);
    GameObject& clubTier = At(header, "Tier", {0, 0.5f}, {480, -44}, {540, 60});
    auto& tierDisplay = clubTier.AddComponent<LeaguesUIGuildTierDisplay>();
    tierDisplay.tierNameText = &Label(clubTier, "Text", "", 40);
    GameObject& topTier = At(header, "TierTop", {0, 0.5f}, {480, -44}, {540, 60});
    tierDisplay.tierNameTextMesh = &Label(topTier, "Text", "", 40, Hex(0xFFDA58));
    display.guildTierDisplay = &tierDisplay;
    PillButton(header, "LeagueButton", "LEAGUE", {1, 0.5f}, {-120, 0}, {200, 90}, kAccent)
        .gameObject()
        .AddComponent<LeaguesUI_ShowTierStandingsButton>();
    GameObject& clubTabs = Panel(hasGuild, "Tabs", {0, 1}, {1, 1}, {0, -360}, {0, -240});
    auto& clubGroup = clubTabs.AddComponent<engine::ToggleGroup>();
    GameObject& clubPanel = Panel(hasGuild, "ClubPanel", {0, 0}, {1, 1}, {0, 0}, {0, -380});
    GameObject& membersPanel = Panel(hasGuild, "MembersPanel", {0, 0}, {1, 1}, {0, 0}, {0, -380});
    GameObject& chatPanel = Panel(hasGuild, "ChatPanel", {0, 0}, {1, 1}, {0, 0}, {0, -380});
    // Made before the tabs, for the same reason as in the other container.
    const TabStrip clubStrip = MakeTabStrip(clubTabs);
    engine::Toggle& clubTab = Tab(clubTabs, clubGroup, "CLUB", 0, 3, clubPanel, clubStrip);
    screen.defaultHasGuildContainerToggle = &clubTab;
    engine::Toggle& membersTab = Tab(clubTabs, clubGroup, "MEMBERS", 1, 3, membersPanel, clubStrip);
    // Needs the tab to exist, since it adds a second listener to it. The returned list becomes a
    // tour stop below.
    GameObject& membersList = BuildMembersPanel(membersPanel, membersTab);
    engine::Toggle& chatTab = Tab(clubTabs, clubGroup, "CHAT", 2, 3, chatPanel, clubStrip);
    // The Tab call has already hidden this panel, so the chat view has all its widgets before it
    // is first shown.
    BuildChatPanel(chatPanel);
    AddChatBadge(chatTab);
    // The tour's stops, in its order: points row, level card, then the tabs and the members list.
    BuildClubPanel(clubPanel, screen);
    // The first two stops were added while the club panel was built, which makes six: points row,
    // level card, MEMBERS tab, members list, CHAT tab and, last, the CLUB tab that leads back to
    // the start.
    for (GameObject* stop : {&membersTab.gameObject(), &membersList, &chatTab.gameObject(), &clubTab.gameObject()})
        screen.tutorialHighlights.emplace_back(stop);
    // Gets the transforms of the same stops in the same order. A missing stop is skipped and the
    // ones after it move up, so the two lists match by position only while all stops exist.
    auto& highlighter = root.AddComponent<UGUIMonolithTutorialHighlights>();
    for (const auto& stop : screen.tutorialHighlights)
        if (stop) highlighter.Highlights.emplace_back(&stop->transform());
    screen.hasGuildContainer = &hasGuild;

    // My tier's standings.
    GameObject& standings = Panel(root, "TierStandingsContainer", {0, 0}, {1, 1}, {0, 0}, {0, -200});
    GameObject& standingsTier = At(standings, "Tier", {0.5f, 1}, {0, -60}, {700, 80});
    auto& standingsTierDisplay = standingsTier.AddComponent<LeaguesUIGuildTierDisplay>();
    standingsTierDisplay.tierNameText = &Label(standingsTier, "Text", "", 56);
    // The standings title follows my club by itself, like the header.
    standingsTierDisplay.showMyGuildOnEnable = true;
    standingsTierDisplay.refreshOnMyGuildUpdate = true;
    // Leaves 200 at the bottom for the MY CLUB button, which reaches up to 155, and 120 at the top
    // for the tier title, which ends at 100.
    GameObject& ranking = Panel(standings, "Ranking", {0, 0}, {1, 1}, {0, 200}, {0, -120});
    List(ranking, "RankingList", GuildsListType::ranking);
    PillButton(standings, "MyClubButton", "MY CLUB", {0.5f, 0}, {0, 100}, {420, 110}, kGreen)
        .gameObject()
        .AddComponent<LeaguesUI_ShowHasClubButton>();
    screen.tierStandingsContainer = &standings;

    // The loading overlay.
    GameObject& loading = Panel(root, "LoadingPopup", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Covers the whole screen with black at 55%. Unlike the card on it, it is not taken out of ray
    // casts, so it can keep taps from the screen below while it shows.
    ShapeImage(loading, "shape/rounded_panel/12", Hex(0x000000, 0.55f));
    GameObject& card = At(loading, "Card", {0.5f, 0.5f}, {0, 0}, {560, 240});
    ShapeImage(card, "shape/rounded_panel/24", kCard).SetRaycastTarget(false);
    Label(card, "Text", "LOADING...", 56);
    // Hidden until the screen component asks for it.
    loading.SetActive(false);
    screen.loadingPopup = &loading;

    // The window and flyout queues, drawn above the screen.
    for (int i = 0; i < 2; ++i) {
        // Each queue is an object of its own with its own canvas, not a child of the screen, so
        // hiding parts of the screen leaves open windows alone.
        GameObject* queue = GameObject::Create<engine::RectTransform>(i == 0 ? "LeaguesWindowManager" : "LeaguesFlyoutManager");
        auto& queueCanvas = queue->AddComponent<engine::Canvas>();
        // Gives 60 for the windows and 70 for the flyouts, so a flyout is drawn over a window and
        // both over the screen's 50.
        queueCanvas.SetSortingOrder(60 + i * 10);
        auto& queueScaler = queue->AddComponent<engine::CanvasScaler>();
        // The same reference size and match as the screen, so that units mean the same on all
        // three canvases.
        queueScaler.SetReferenceResolution({1080, 1920});
        queueScaler.SetMatchWidthOrHeight(0.5f);
        if (i == 0)
            queue->AddComponent<LeaguesWindowManager>();
        else
            queue->AddComponent<LeaguesFlyoutManager>();
    }
}

}  // namespace

// Only registers builders; nothing is made until a scene is loaded or a row is needed. It has to
// run before the first load of a leagues scene.
void RegisterLeaguesScene() {
    engine::Templates::Register(LeaguesUIGuildListView::kRowTemplate, BuildRow);
    // A theme missing from this list has no leagues scene under its themed name, so a new theme
    // must be added here to be loadable that way.
    static constexpr Themes kThemes[] = {Themes::Skeuomorphic, Themes::Neon, Themes::Photoreal, Themes::Linear,
                                         Themes::Flat, Themes::Vov, Themes::Corrowan};
    engine::SceneManager::RegisterScene(kLeaguesSceneName, [](engine::Scene&) { BuildScreen(); });
    // Each name is the scene name, an underscore and the theme's name. All of them run the same
    // BuildScreen as the plain name, which is not told which theme was asked for.
    for (Themes theme : kThemes)
        engine::SceneManager::RegisterScene(std::string(kLeaguesSceneName) + "_" + std::string(ThemeName(theme)),
                                            [](engine::Scene&) { BuildScreen(); });
}

}  // namespace MXR::Social::Leagues
