/*
 * Shows the player ranking by month or all time and by world or country, together with the
 * player's own row. A tap on a tab or scope never fills rows itself: it sets the loading state and
 * asks the shared manager for a ranking. The manager's notification then starts a routine that
 * fills the texts and rows, waits for the list and ends the loading state. The manager holds the
 * chosen period and scope, and the tabs are redrawn from it. The list's loaded flag holds back
 * period changes while rows are still coming in.
 */
#include "social/competition/KVLeaderboardWindow.h"

#include <algorithm>
#include <cctype>

#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/app/PrefabLoader.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/runtime/Time.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Toggle.h"
#include "events/framework/LeaderboardEventViews.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "social/competition/KVLeaderboardManager.h"
#include "social/leagues/EditProfileFlyout.h"
#include "ui/windows/WindowTypeName.h"

namespace {

// Can be null, so the methods test it after each fetch.
KVLeaderboardManager* Manager() { return KVLeaderboardManager::Instance(); }

// Localization keys in calendar order, indexed by month minus 1.
constexpr const char* kMonthKeys[12] = {"january", "february", "march",     "april",   "may",      "june",
                                        "july",    "august",   "september", "october", "november", "december"};

void SetInteractable(engine::Toggle* toggle, bool value) {
    if (toggle) toggle->SetInteractable(value);
}

}  // namespace

// ---- life ----

void KVLeaderboardWindow::Awake() {
    KVWindow::Awake();
    ShowLoadingState();
    engine::Ref<KVLeaderboardWindow> self(this);
    if (monthTab)
        monthTab->onValueChanged().AddListener([self](bool on) {
            if (self) self->OnClick_CurrentMonth(on);
        });
    if (allTimeTab)
        allTimeTab->onValueChanged().AddListener([self](bool on) {
            if (self) self->OnClick_AllTime(on);
        });
    if (countryButton)
        countryButton->onClick().AddListener([self] {
            if (self) self->OnClick_Country();
        });
    if (worldButton)
        worldButton->onClick().AddListener([self] {
            if (self) self->OnClick_World();
        });
    if (closeButton)
        closeButton->onClick().AddListener([self] {
            if (self) self->Close();
        });
    // Only the object and the notification's name are given here; the method that answers it is
    // bound to the name in Register. The flag records that there is an observer to remove.
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
        center->AddObserver(this, KVLeaderboardManager::REFRESH_LEADERBOARD);
        observing_ = true;
    }
    if (playerInfoButton)
        playerInfoButton->onClick().AddListener([self] {
            if (self) self->OnClick_MyProfile();
        });
    // The rows come and go without a loading card of their own.
    if (listMembers) listMembers->OnToggleLoadingUI = [](bool) {};
}

void KVLeaderboardWindow::OnEnable() {
    KVWindow::OnEnable();
    KVLeaderboardManager* manager = Manager();
    if (countryText && manager) countryText->SetText(manager->LeaderBoardCountry());
    // Set silently, so the tab callbacks do not run here; the explicit calls below do the work in
    // a known order.
    if (monthTab) monthTab->SetIsOnWithoutNotify(true);
    if (allTimeTab) allTimeTab->SetIsOnWithoutNotify(false);
    OnClick_CurrentMonth(true);
    OnClick_World();
    // The two calls above ask for a ranking only if they change something. When the manager
    // already stands at month and world they send nothing, so this request is what fills the
    // window.
    if (manager) UpdateLeaderboardList(manager->GeoType, manager->Interval);
    // Looked up once and kept for later openings.
    if (!canvas) canvas = GetComponentInParent<engine::Canvas>(true);
}

void KVLeaderboardWindow::OnDestroy() {
    // Removes only what Awake has added, and copes with a notification centre that is already
    // gone.
    if (observing_)
        if (NotificationCenter* center = NotificationCenter::DefaultCenter())
            center->RemoveObserver(this, KVLeaderboardManager::REFRESH_LEADERBOARD);
    observing_ = false;
    KVWindow::OnDestroy();
}

void KVLeaderboardWindow::Update() {
    // Unscaled time keeps the indicators turning when the game's time scale is slowed or set to
    // zero.
    const float turn = -kSpinDegreesPerSecond * engine::Time::unscaledDeltaTime();
    for (engine::GameObject* indicator : {spin.get(), playerInfoSpin.get()}) {
        // Hidden indicators are skipped, so each one goes on from the angle at which it was last
        // seen.
        if (!indicator || !indicator->activeInHierarchy()) continue;
        engine::Transform& t = indicator->transform();
        t.SetLocalEulerAngles({0, 0, t.localEulerAngles().z + turn});
    }
}

// ---- loading ----

void KVLeaderboardWindow::ShowLoadingState() {
    // Hides the own row and blanks the texts, so figures of the previous ranking do not stand
    // under the new tab. RefreshRoutine reverses this once the rows are in.
    if (playerInfo) playerInfo->gameObject().SetActive(false);
    if (monthText) monthText->SetText("");
    if (totalValue) totalValue->SetText("");
    if (spin) spin->SetActive(true);
    if (playerInfoSpin) playerInfoSpin->SetActive(true);
}

// A missing list view counts as not loaded, so the period tabs then start no request.
bool KVLeaderboardWindow::ListLoaded() const { return listMembers && listMembers->allMembersLoaded; }

// The common path for a new request, whether from the tabs, the scopes, the opening or the profile
// editor. The flag is cleared first, so a period tap during loading is turned down.
void KVLeaderboardWindow::UpdateLeaderboardList(LeaderboardGeoType geoType, LeaderboardInterval interval) {
    if (listMembers) listMembers->allMembersLoaded = false;
    ShowLoadingState();
    // The routine asks for the ranking before its first wait.
    StartRoutine(RequestRoutine(geoType, interval));
    // The tabs are drawn from the manager's Interval, not from the argument, so this comes after
    // the request has reached the manager.
    ShowPeriodOnTabs();
}

engine::Routine KVLeaderboardWindow::RequestRoutine(LeaderboardGeoType geoType, LeaderboardInterval interval) {
    if (KVLeaderboardManager* manager = Manager()) manager->Refresh(geoType, interval, false);
    // The wait makes this function a coroutine, as its return type needs; no work follows it.
    co_await engine::NextFrame{};
}

// An interval other than Lifetime lights the month tab. The silent setters matter: with
// notifications, the change would call the tab handlers, which call this method again.
void KVLeaderboardWindow::ShowPeriodOnTabs() {
    KVLeaderboardManager* manager = Manager();
    if (!manager) return;
    const bool lifetime = manager->Interval == LeaderboardInterval::Lifetime;
    if (monthTab) monthTab->SetIsOnWithoutNotify(!lifetime);
    if (allTimeTab) allTimeTab->SetIsOnWithoutNotify(lifetime);
}

// ---- taps ----

void KVLeaderboardWindow::OnClick_CurrentMonth(bool selected) {
    KVLeaderboardManager* manager = Manager();
    if (!manager) return;
    if (!selected) {
        // A tap on the lit tab does not switch it off.
        ShowPeriodOnTabs();
        return;
    }
    // A new request needs both a real change of period and a finished list. If the player taps the
    // month tab while the all-time rows are still loading, the toggle has already lit up, and the
    // else branch sets it back to the manager's period.
    if (manager->Interval == LeaderboardInterval::Lifetime && ListLoaded())
        UpdateLeaderboardList(manager->GeoType, LeaderboardInterval::Monthly);
    else
        ShowPeriodOnTabs();
}

void KVLeaderboardWindow::OnClick_AllTime(bool selected) {
    KVLeaderboardManager* manager = Manager();
    if (!manager) return;
    if (!selected) {
        ShowPeriodOnTabs();
        return;
    }
    // The mirror of the month tab, under the same condition that the list has finished.
    if (manager->Interval != LeaderboardInterval::Lifetime && ListLoaded())
        UpdateLeaderboardList(manager->GeoType, LeaderboardInterval::Lifetime);
    else
        ShowPeriodOnTabs();
}

void KVLeaderboardWindow::OnClick_Country() {
    // The disabled button marks the chosen scope and cannot be tapped again. Unlike the period
    // tabs, a scope change does not wait for the list to be loaded.
    if (worldButton) worldButton->SetInteractable(true);
    if (countryButton) countryButton->SetInteractable(false);
    KVLeaderboardManager* manager = Manager();
    if (manager && manager->GeoType != LeaderboardGeoType::Country)
        UpdateLeaderboardList(LeaderboardGeoType::Country, manager->Interval);
}

void KVLeaderboardWindow::OnClick_World() {
    if (worldButton) worldButton->SetInteractable(false);
    if (countryButton) countryButton->SetInteractable(true);
    KVLeaderboardManager* manager = Manager();
    // When the world scope is already set, only the buttons change. OnEnable relies on this when
    // it calls the method without a tap.
    if (manager && manager->GeoType != LeaderboardGeoType::Global)
        UpdateLeaderboardList(LeaderboardGeoType::Global, manager->Interval);
}

void KVLeaderboardWindow::OnClick_MyProfile() {
    MXRWindow* editor = MetaGameBehavior::Current().ShowUGUIFlyOut(
        WindowTypeName<MXR::Social::Leagues::EditProfileFlyout>(), false);
    if (!editor) return;
    engine::Ref<KVLeaderboardWindow> self(this);
    // The editor may already have a close action. It is kept and run first, then the ranking is
    // requested again with the same scope and period, so edits to the profile can show up. The Ref
    // is tested because this window may be gone by the time the editor closes.
    std::function<void()> previous = std::move(editor->Action_OnClose);
    editor->Action_OnClose = [previous, self] {
        if (previous) previous();
        KVLeaderboardManager* manager = Manager();
        if (self && manager) self->UpdateLeaderboardList(manager->GeoType, manager->Interval);
    };
}

void KVLeaderboardWindow::Close() {
    // The choice lives on the manager and would outlast the window, so it is reset before closing.
    if (KVLeaderboardManager* manager = Manager()) manager->ResetLeaderboardGeoAndInterval();
    CloseWindow();
}

// ---- a ranking arrived ----

void KVLeaderboardWindow::RefreshLeaderboard(const Notification&) {
    // A notification can reach a window that is hidden but not destroyed; it is ignored then, and
    // OnEnable asks again at the next opening.
    if (!isActiveAndEnabled()) return;
    StartRoutine(RefreshRoutine());
}

// Runs in two halves around one wait. The first fills the header texts and starts the rows with
// the period tabs locked; the second unlocks the tabs, stops the indicators and shows the own row.
engine::Routine KVLeaderboardWindow::RefreshRoutine() {
    KVLeaderboardManager* manager = Manager();
    if (!manager) co_return;
    if (countryText) countryText->SetText(manager->LeaderBoardCountry());
    if (monthText) {
        if (manager->Interval == LeaderboardInterval::Monthly) {
            // The clamp keeps the array index within 0 to 11: July is month 7 and reads element 6,
            // "july".
            const int month = std::clamp(DateTimeCheat::Now().Month(), 1, 12);
            monthText->SetText(Localization::Localize(kMonthKeys[month - 1], ""));
        } else {
            monthText->SetText("Total:");
        }
    }
    if (totalValue) totalValue->SetText(std::to_string(manager->playerInfo_Self.getApples()));
    SetInteractable(monthTab.get(), false);
    SetInteractable(allTimeTab.get(), false);
    if (listMembers) {
        // Has to be cleared before RefreshMembers. A flag left true from the previous ranking
        // would end the wait below at once.
        listMembers->allMembersLoaded = false;
        listMembers->gameObject().SetActive(true);
        listMembers->SetOnFinishedUISetup();
        listMembers->RefreshMembers();
    }
    // For a vertical scroll position 1 is the top, so a new ranking starts at its first row.
    if (listScroll) listScroll->SetVerticalNormalizedPosition(1);
    // The routine stops with the window, so the window outlives every check.
    co_await engine::Until{[this] { return ListLoaded(); }};
    SetInteractable(monthTab.get(), true);
    SetInteractable(allTimeTab.get(), true);
    if (spin) spin->SetActive(false);
    if (playerInfoSpin) playerInfoSpin->SetActive(false);
    // The manager is fetched again because time has passed during the wait and the earlier pointer
    // may no longer hold.
    if ((manager = Manager()) && playerInfo) {
        // Filled before it is activated, so the row never appears with the old values.
        playerInfo->UpdateUIFromMember(&manager->playerInfo_Self);
        playerInfo->gameObject().SetActive(true);
    }
}

// ---- template ----

namespace {

using namespace WidgetStyle;

const engine::Color kInk = Hex(0x2A1F5C);
const engine::Color kBlue = Hex(0x2F8FD6);

// A tab: a pale pill, lit by its toggle's graphic when on.
engine::Toggle& Tab(engine::GameObject& parent, const std::string& name, const std::string& caption, float x) {
    engine::GameObject& tab = At(parent, name, {0.5f, 0.5f}, {x, 0}, {420, 104});
    engine::Image& back = PillImage(tab, Hex(0x9FB7D9), 104);
    // The lit face is a child laid over the pale pill at the same size; the toggle shows it as its
    // graphic when on.
    engine::GameObject& lit = At(tab, "On", {0.5f, 0.5f}, {0, 0}, {420, 104});
    engine::Image& glow = PillImage(lit, kBlue, 104);
    glow.SetRaycastTarget(false);
    Label(tab, "Caption", caption, 44);
    auto& toggle = tab.AddComponent<engine::Toggle>();
    toggle.SetTargetGraphic(&back);
    toggle.SetGraphic(&glow);
    return toggle;
}

// A scope button; its disabled face is the chosen scope.
engine::Button& Scope(engine::GameObject& parent, const std::string& name, const std::string& caption, float x) {
    engine::GameObject& go = At(parent, name, {0.5f, 0.5f}, {x, 0}, {300, 110});
    engine::Image& face = PillImage(go, Hex(0x27AE60), 110);
    engine::Button& button = TintButton(go, face);
    engine::ColorBlock colors = button.colors();
    // The chosen scope reads as pressed in, not as greyed out.
    colors.disabledColor = Hex(0x1E7F47);
    // colors is a copy, so the change takes effect only once it is written back.
    button.SetColors(colors);
    // Raised by 12 to leave room for the country code under the caption of the country button.
    engine::GameObject& label = At(go, "Caption", {0.5f, 0.5f}, {0, 12}, {280, 60});
    Label(label, "Text", caption, 40);
    return button;
}

engine::GameObject& Spinner(engine::GameObject& parent, const std::string& name, engine::Vector2 at, float size) {
    engine::GameObject& go = At(parent, name, {0.5f, 0.5f}, at, {size, size});
    ShapeImage(go, "shape/ring", Hex(0x5B46C8)).SetRaycastTarget(false);
    // The dot sits off centre at the top, which makes the turning of an even ring visible. Its
    // sizes follow the spinner: at 180 it is 28.8 wide and 7.2 below the edge.
    engine::GameObject& dot = At(go, "Dot", {0.5f, 1}, {0, -size * 0.04f}, {size * 0.16f, size * 0.16f});
    ShapeImage(dot, "shape/circle", Hex(0xFFC93C)).SetRaycastTarget(false);
    return go;
}

}  // namespace

void KVLeaderboardWindow::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& panel = PopupCard(root, {1000, 1780}, {0, -20}, "LEADERBOARDS", kBlue, 680);
    auto& window = root.AddComponent<KVLeaderboardWindow>();

    // Month or all time.
    engine::GameObject& tabs = At(panel, "Tabs", {0.5f, 1}, {0, -238}, {880, 104});
    // The window keeps the two tabs exclusive: they show the manager's period.
    window.monthTab = &Tab(tabs, "MonthTab", "THIS MONTH", -222);
    // At offsets of 222 either side and 420 wide, the tabs leave a gap of 24 between them and end
    // at 432, inside the 440 half width of the strip.
    window.allTimeTab = &Tab(tabs, "AllTimeTab", "ALL TIME", 222);
    window.monthTab->SetIsOnWithoutNotify(true);
    window.allTimeTab->SetIsOnWithoutNotify(false);

    // World or country.
    engine::GameObject& scopes = At(panel, "Scopes", {0.5f, 1}, {0, -372}, {880, 110});
    window.worldButton = &Scope(scopes, "WorldButton", "WORLD", -170);
    window.countryButton = &Scope(scopes, "CountryButton", "COUNTRY", 170);
    // Parented to the country button itself, so the code moves with it.
    engine::GameObject& code = At(window.countryButton->gameObject(), "Country", {0.5f, 0.5f}, {0, -30}, {200, 40});
    window.countryText = &Label(code, "Text", "", 30, Hex(0xFFE27A));

    // The month (or "Total:") and the player's total.
    engine::GameObject& summary = At(panel, "Summary", {0.5f, 1}, {0, -492}, {880, 90});
    PillImage(summary, Hex(0xE9E3FA), 90).SetRaycastTarget(false);
    engine::GameObject& month = At(summary, "Month", {0, 0.5f}, {230, 0}, {400, 80});
    window.monthText = &Label(month, "Text", "", 44, kInk);
    window.monthText->SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::GameObject& star = At(summary, "Star", {1, 0.5f}, {-300, 0}, {64, 64});
    ShapeImage(star, "shape/star", Hex(0xF5C542)).SetRaycastTarget(false);
    engine::GameObject& total = At(summary, "Total", {1, 0.5f}, {-140, 0}, {230, 80});
    window.totalValue = &Label(total, "Text", "", 46, kBlue);
    window.totalValue->SetAlignment(engine::TextAnchor::MiddleLeft);

    // The ranking.
    engine::GameObject& list = At(panel, "List", {0.5f, 1}, {0, -1052}, {880, 980});
    ShapeImage(list, "shape/rounded_panel/32", Hex(0xD6E4F5)).SetRaycastTarget(true);
    engine::RectTransform* content = nullptr;
    // ScrollColumn sets content, which is null until then; the rows' parent below can be assigned
    // only after this call.
    window.listScroll = &ScrollColumn(list, 12, content, {0, 0, 16, 16}, false);
    auto& members = list.AddComponent<LeaderboardMembersListView>();
    members.gridRootTransform = content;
    window.listMembers = &members;
    // Over the middle of the list and of the own row.
    window.spin = &Spinner(panel, "Spin", {0, -162}, 180);

    // The player's own row; a tap edits the profile.
    engine::GameObject& own = At(panel, "PlayerInfo", {0.5f, 0}, {0, 130}, {880, 140});
    ShapeImage(own, "shape/rounded_panel/32", Hex(0xFFE9A8));
    // Takes the image that ShapeImage has just put on the row, so the two calls must stay in this
    // order.
    window.playerInfoButton = &TintButton(own, *own.GetComponent<engine::Image>());
    // Spinners are placed from the card's centre, other parts from its edges. With a height of
    // 1780 the own row, 130 above the bottom, lies at 130 - 890 = -760; the list's centre comes to
    // 890 - 1052 = -162 in the same way.
    window.playerInfoSpin = &Spinner(panel, "PlayerInfoSpin", {0, -760}, 100);
    // If the prefab or its copy is missing, playerInfo stays unset, and the window works without
    // the own row because its uses are checked.
    if (engine::GameObject* rowPrefab = PrefabLoader::LoadPrefab("Leaderboard", "member_leaderboard_grid_item")) {
        engine::GameObject* row = engine::Instantiate(rowPrefab, &own.transform(), false);
        if (row) {
            Place(*row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {820, 120});
            window.playerInfo = row->GetComponent<LeaderboardMemberGridItem>();
        }
    }

    window.closeButton = &PopupCloseButton(panel);
}

void KVLeaderboardWindow::Register() {
    engine::TypeRegistry::Register<KVLeaderboardWindow>("KVLeaderboardWindow");
    engine::Templates::Register(kTemplatePath, &KVLeaderboardWindow::BuildTemplate);
    // Binds the notification's name to the method for this type; Awake then only has to add the
    // single window as an observer.
    NotificationCenter::RegisterHandler<KVLeaderboardWindow>(KVLeaderboardManager::REFRESH_LEADERBOARD,
                                                           &KVLeaderboardWindow::RefreshLeaderboard);
}
