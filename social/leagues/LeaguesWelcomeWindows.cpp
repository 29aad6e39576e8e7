/*
 * Greets a player who has a club and, on request, leads them through the leagues screen page by
 * page. Both windows are built in code: the BuildTemplate functions create the widgets and fill
 * the fields that the event methods later use, and the register function ties them to their
 * template paths. The welcome fills its avatar slots when enabled, then either closes or asks the
 * window manager for the tour and closes. The tour's state is currPageIndex and highlighted_: each
 * advance hides the old page, gives back its lifted element and lifts the next, until the index
 * passes the last page and the window closes.
 */
#include "social/leagues/LeaguesWelcomeWindows.h"

#include <algorithm>
#include <string>

#include "core/app/Localization.h"
#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "social/leagues/AvatarSlotUGUI.h"
#include "social/leagues/Guild.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesUIManager.h"
#include "social/leagues/LeaguesWindowManager.h"
#include "social/leagues/Profile.h"
#include "social/leagues/SocialManager.h"
#include "ui/widgets/UGUIMonolithTutorialHighlights.h"

namespace MXR::Social::Leagues {

namespace {

using namespace WidgetStyle;
using engine::GameObject;

const engine::Color kInk = Hex(0x1B1440);
const engine::Color kPurple = Hex(0x6C5CE7);

// Null while there is no LeaguesManager, so the result has to be tested before use.
LeaguesDataController* Data() { return LeaguesManager::Instance() ? LeaguesManager::DAO() : nullptr; }

// Binds a window's method to a button. The listener keeps a Ref and tests it at tap time, so a tap
// that comes when the window is gone does nothing.
template <class W>
void OnTap(engine::Button& button, W& window, void (W::*action)()) {
    engine::Ref<W> self(&window);
    button.onClick().AddListener([self, action] {
        if (self) (self.get()->*action)();
    });
}

}  // namespace

// ---- welcome ----

void LeaguesWelcome_Window::Awake() {
    MXRWindow::Awake();
    if (skipButton) OnTap(*skipButton, *this, &LeaguesWelcome_Window::onClick_Skip);
    if (tourButton) OnTap(*tourButton, *this, &LeaguesWelcome_Window::onClick_Tour);
}

// Returns exactly `slots` entries and no null ones, which lets OnEnable index the result without a
// test. With five slots and three other members flagged true, false, true, the order is the
// unflagged one, the two flagged ones, then two placeholders.
std::vector<std::shared_ptr<MXR::Social::Profile>> LeaguesWelcome_Window::WelcomingMembers(const Guild& club, int myId,
                                                                                         size_t slots) {
    std::vector<std::shared_ptr<MXR::Social::Profile>> members;
    for (const auto& [id, profile] : club.members)
        if (profile && profile->ServerId != myId) members.push_back(profile);
    // False sorts before true here, and the stable sort keeps club order inside each group.
    std::stable_sort(members.begin(), members.end(),
                     [](const auto& a, const auto& b) { return !a->UseFacebook && b->UseFacebook; });
    // Cutting comes after sorting, so that members with the flag are the first to be left out.
    if (members.size() > slots) members.resize(slots);
    while (members.size() < slots) {
        // A placeholder keeps the defaults of Profile apart from its avatar, and is not added to
        // the club.
        auto stranger = std::make_shared<MXR::Social::Profile>();
        stranger->UseFacebook = false;
        stranger->AvatarId = MXR::Social::SocialManager::GetRandomAvatarID();
        members.push_back(std::move(stranger));
    }
    return members;
}

void LeaguesWelcome_Window::OnEnable() {
    MXRWindow::OnEnable();
    LeaguesDataController* data = Data();
    Guild* club = data ? data->MyGuild() : nullptr;
    if (!club) {
        engine::Log::Error(kNoClub);
        // The window is still being enabled at this point, so closing is put off to the end of the
        // frame instead of being done inside OnEnable.
        StartRoutine(CloseAtEndOfFrame());
        return;
    }
    if (descriptionText)
        descriptionText->SetText(engine::Format(
            Localization::Localize("club_welcome_info", "The team members of {0} welcome you to the club!"), club->Name));
    // Asking for as many members as there are slots keeps both lists the same length for the loop
    // below.
    const auto members = WelcomingMembers(*club, data->MyId, friendAvatars.size());
    for (size_t i = 0; i < friendAvatars.size(); ++i)
        if (friendAvatars[i]) friendAvatars[i]->Setup(*members[i]);
}

engine::Routine LeaguesWelcome_Window::CloseAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    Close();
}

void LeaguesWelcome_Window::onClick_Tour() {
    // The tour is requested before this window closes. Without a window manager the button only
    // closes the welcome.
    if (LeaguesWindowManager* windows = LeaguesWindowManager::Instance())
        windows->ShowUGUIMonolith("MXR::Social::Leagues::LeaguesTutorial_Window", true);
    Close();
}

void LeaguesWelcome_Window::onClick_Skip() { Close(); }

void LeaguesWelcome_Window::Close() { MXRWindow::CloseWindow(); }

void LeaguesWelcome_Window::BuildTemplate(GameObject& root) {
    auto& window = root.AddComponent<LeaguesWelcome_Window>();
    GameObject& panel =
        PopupCard(root, {940, 980}, {0, 0}, Localization::Localize("welcome_upper", "WELCOME!"), kPurple, 520);
    // The members in a row, the middle one a little forward.
    for (int i = 0; i < 5; ++i) {
        const float size = i == 2 ? 170.0f : 140.0f;
        // The centres lie 170 apart at -340, -170, 0, 170 and 340, so the row is symmetric about
        // the panel's middle. Changing the count of five means changing the start offset too.
        GameObject& slot = At(panel, "Friend" + std::to_string(i + 1), {0.5f, 1}, {-340.0f + 170 * i, -320}, {size, size});
        AvatarSlotUGUI::BuildTemplate(slot, size);
        // Left-to-right order here is the slot order in which WelcomingMembers hands out profiles.
        window.friendAvatars.emplace_back(slot.GetComponent<AvatarSlotUGUI>());
    }
    GameObject& description = At(panel, "Description", {0.5f, 1}, {0, -560}, {820, 240});
    // Left empty because the club's name is known only when OnEnable runs.
    window.descriptionText = &Label(description, "Text", "", 48, kInk);
    GameObject& skip = At(panel, "WelcomeSkip", {0.5f, 0}, {-210, 120}, {360, 120});
    window.skipButton = &TintButton(skip, PillImage(skip, Hex(0x8E8AA8), 120));
    Label(skip, "Label", Localization::Localize("skip_upper", "SKIP"), 50);
    GameObject& tour = At(panel, "WelcomeTour", {0.5f, 0}, {210, 120}, {360, 120});
    window.tourButton = &TintButton(tour, PillImage(tour, Hex(0x3FB56B), 120));
    Label(tour, "Label", Localization::Localize("tour_upper", "TOUR"), 50);
}

// ---- tour ----

void LeaguesTutorial_Window::Awake() {
    MXRWindow::Awake();
    // Off the tour's own pages, the background moves it on while it may.
    if (bgButton) OnTap(*bgButton, *this, &LeaguesTutorial_Window::AdvancePage);
}

void LeaguesTutorial_Window::Start() {
    // The tour explains parts of the leagues screen, so without that screen it closes at once.
    // Otherwise the first advance takes the index from -1 to 0 and opens the first page.
    if (!LeaguesUIManager::Instance()) {
        Close();
        return;
    }
    AdvancePage();
}

// Looked up on each use, since the screen can go away while the tour is open. Null means no screen
// or no highlighter on it, and callers carry on without highlighting.
UGUIMonolithTutorialHighlights* LeaguesTutorial_Window::Highlighter() const {
    LeaguesUIManager* screen = LeaguesUIManager::Instance();
    return screen ? screen->GetComponent<UGUIMonolithTutorialHighlights>() : nullptr;
}

// Moves to the next page, or closes after the last one. With six pages Start makes the index 0,
// five taps bring it to 5, and the sixth makes it 6, which equals the page count and closes the
// tour.
void LeaguesTutorial_Window::AdvancePage() {
    UGUIMonolithTutorialHighlights* highlighter = Highlighter();
    // At -1 no page has been shown, so there is nothing to put away. The bounds test below covers
    // a call made after the end, when the index is no longer a valid page.
    if (currPageIndex != -1) {
        if (currPageIndex < static_cast<int>(pages.size()) && pages[currPageIndex]) pages[currPageIndex]->SetActive(false);
        // The old element goes back before the next one is lifted. Clearing highlighted_ keeps
        // OnDisable from giving it back a second time.
        if (highlighter) highlighter->UnhighlightCurrent();
        highlighted_.reset();
    }
    ++currPageIndex;
    if (currPageIndex >= static_cast<int>(pages.size())) {
        Close();
        return;
    }
    GameObject* page = pages[currPageIndex].get();
    if (!page) return;
    page->SetActive(true);
    // One index selects both the page and the element, so the highlighter's list must follow the
    // order of the pages.
    engine::Transform* element = highlighter ? highlighter->HighlightByIndex(currPageIndex, page->transform(), false) : nullptr;
    highlighted_ = element;
    const bool tab = PageHighlightsATab(currPageIndex);
    // On a tab page the player has to tap the tab itself, or the following page could describe a
    // tab that is not open. If the element was not found the background stays tappable, so that
    // the tour cannot get stuck.
    if (bgButton) bgButton->SetInteractable(!tab || !element);
    if (!blockerButton) return;
    engine::Button& blocker = *blockerButton;
    // One blocker serves the whole tour. Were the previous page's listener left on it, a single
    // tap would advance twice.
    blocker.onClick().RemoveAllListeners();
    if (!element) {
        // Nothing to lift: the background moves the tour on.
        blocker.gameObject().SetActive(false);
        return;
    }
    // First in its parent's child list, so that later siblings can lie over it.
    element->SetSiblingIndex(0);
    blocker.gameObject().SetActive(true);
    blocker.transform().SetParent(&page->transform(), false);
    auto* from = element->gameObject().GetComponent<engine::RectTransform>();
    // Anchors, position and size are relative to the parent rectangle, so the blocker is put under
    // the page before they are copied from the element.
    if (auto* to = blocker.gameObject().GetComponent<engine::RectTransform>(); from && to) {
        to->SetAnchors(from->anchorMin(), from->anchorMax());
        to->SetAnchoredPosition(from->anchoredPosition());
        to->SetPivot(from->pivot());
        to->SetSizeDelta(from->sizeDelta());
    }
    engine::Ref<LeaguesTutorial_Window> self(this);
    engine::Ref<engine::Transform> lifted(element);
    // Both references are tested at tap time because the window or the element may have gone
    // since. The tab is switched on before AdvancePage, which gives the element back.
    blocker.onClick().AddListener([self, lifted, tab] {
        if (!self) return;
        if (tab && lifted)
            if (auto* toggle = lifted->gameObject().GetComponent<engine::Toggle>()) toggle->SetIsOn(true);
        self->AdvancePage();
    });
}

void LeaguesTutorial_Window::Skip() {
    // Clearing highlighted_ after the hand-back leaves nothing for OnDisable to undo when the
    // window closes.
    if (UGUIMonolithTutorialHighlights* highlighter = Highlighter()) highlighter->UnhighlightCurrent();
    highlighted_.reset();
    Close();
}

void LeaguesTutorial_Window::Close() { MXRWindow::CloseWindow(); }

void LeaguesTutorial_Window::OnDisable() {
    // highlighted_ is still set only if neither AdvancePage nor Skip has given the element back.
    if (highlighted_)
        if (UGUIMonolithTutorialHighlights* highlighter = Highlighter()) highlighter->UnhighlightCurrent();
    highlighted_.reset();
    MXRWindow::OnDisable();
}

void LeaguesTutorial_Window::BuildTemplate(GameObject& root) {
    auto& window = root.AddComponent<LeaguesTutorial_Window>();
    Stretch(root);
    GameObject& bg = Child(root, "Background");
    Stretch(bg);
    engine::Image& veil = ShapeImage(bg, "shape/white", Hex(0x0A0620, 0.6f));
    window.bgButton = &bg.AddComponent<engine::Button>();
    window.bgButton->SetTargetGraphic(&veil);

    // Each page: where its bubble sits (its centre from the top of the screen),
    // where its arrow points and what it says.
    struct Page {
        const char* key;
        const char* text;
        float y;
        float arrowX;
        bool arrowUp;
    };
    // The order matters: PageHighlightsATab names the tab pages by index 2, 4 and 5, and the
    // highlighter is asked by the same index. Moving a row means changing both.
    static const Page kPages[] = {
        {"league_tour_points", "Your club's league points this season.", 880, 0, true},
        {"league_tour_level", "Contribute coins to level up your club.", 1240, -300, false},
        {"league_tour_members_tab", "Tap MEMBERS to meet your club.", 760, 0, true},
        {"league_tour_members", "Leaders and co-leaders accept join requests here.", 1540, 0, true},
        {"league_tour_chat_tab", "Tap CHAT to talk with your club.", 760, 333, true},
        {"league_tour_club_tab", "Back to your club.", 760, -333, true},
    };
    // The count is repeated in the "/6" of the step label, so a new page must change both places.
    for (int i = 0; i < 6; ++i) {
        const Page& p = kPages[i];
        GameObject& page = Child(root, "Page" + std::to_string(i + 1));
        Stretch(page);
        // The page's y counts down from the top edge, hence the minus sign: 880 puts the bubble
        // 880 units below it.
        GameObject& bubble = At(page, "Bubble", {0.5f, 1}, {0, -p.y}, {900, 200});
        // The bubble and its parts ignore taps, so a tap on them reaches whatever lies beneath.
        ShapeImage(bubble, "shape/rounded_panel/40", Hex(0xF6F1FF)).SetRaycastTarget(false);
        engine::Text& text = Label(bubble, "Text", Localization::Localize(p.key, p.text), 46, kInk);
        text.SetRaycastTarget(false);
        // The offset of 50 is half the arrow's size, which sets it just outside the bubble's top
        // or bottom edge.
        GameObject& arrow = At(bubble, "Arrow", {0.5f, p.arrowUp ? 1.0f : 0.0f}, {p.arrowX, p.arrowUp ? 50.0f : -50.0f},
                               {100, 100});
        ShapeImage(arrow, "shape/arrow", Hex(0xF6F1FF)).SetRaycastTarget(false);
        arrow.transform().SetLocalEulerAngles({0, 0, p.arrowUp ? 90.0f : -90.0f});
        GameObject& step = At(bubble, "Step", {1, 0}, {-70, 36}, {120, 44});
        Label(step, "Text", std::to_string(i + 1) + "/6", 30, Hex(0x8E8AA8)).SetRaycastTarget(false);
        // Pages start hidden, and AdvancePage shows them one at a time.
        page.SetActive(false);
        window.pages.emplace_back(&page);
    }
    // Laid over the lifted element, so that a tap on the element is the tour's.
    GameObject& blocker = Child(root, "TourBlocker");
    Stretch(blocker);
    // Practically invisible, yet still an image that can catch taps for the button.
    engine::Image& clear = ShapeImage(blocker, "shape/white", Hex(0xFFFFFF, 0.01f));
    window.blockerButton = &blocker.AddComponent<engine::Button>();
    window.blockerButton->SetTargetGraphic(&clear);
    blocker.SetActive(false);

    // In the corner the screen leaves free, clear of the CLUB panel's buttons.
    GameObject& skip = At(root, "TourSkip", {1, 0}, {-175, 110}, {300, 100});
    engine::Button& skipButton = TintButton(skip, PillImage(skip, Hex(0x8E8AA8), 110));
    Label(skip, "Label", Localization::Localize("skip_tour_upper", "SKIP TOUR"), 44);
    OnTap(skipButton, window, &LeaguesTutorial_Window::Skip);
}

void RegisterLeaguesWelcomeWindows() {
    engine::TypeRegistry::Register<LeaguesWelcome_Window>("LeaguesWelcome_Window");
    engine::TypeRegistry::Register<LeaguesTutorial_Window>("LeaguesTutorial_Window");
    engine::Templates::Register(LeaguesWelcome_Window::kTemplatePath, &LeaguesWelcome_Window::BuildTemplate);
    engine::Templates::Register(LeaguesTutorial_Window::kTemplatePath, &LeaguesTutorial_Window::BuildTemplate);
}

}  // namespace MXR::Social::Leagues
