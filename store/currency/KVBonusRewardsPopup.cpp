/*
 * Shows the bonus tiers as a table, with an information page in the same window. BuildTemplate
 * lays out both pages and a single row; the first OnEnable fills that row and copies it for the
 * remaining tiers, and later openings reuse the rows. Each opening returns to the main page and
 * refreshes the level and progress from the rewards handler. ToggleInfo swaps the pages.
 */
#include "store/currency/KVBonusRewardsPopup.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/economy/BonusRewardsContainer.h"
#include "framework/economy/GameEcon.h"
#include "store/currency/KVBonusRewardsRow.h"
#include "store/currency/KVBonusRewardsStoreDisplay.h"
#include "store/purchases/KVBonusRewardsHandler.h"
#include "core/app/App.h"

using WidgetStyle::Hex;

namespace {

const engine::Color kBanner = Hex(0xF2A31B);
const engine::Color kInk = Hex(0x2A1F5C);
const engine::Color kRowFace = Hex(0xE9E1FF);
const engine::Color kBadge = Hex(0x7B4FD6);
constexpr float kRowHeight = 78;
constexpr float kRowWidth = 820;
// The x of the three percentage columns, from the row's centre.
constexpr float kColumns[] = {-60, 130, 320};

// Places a child by its centre, measured from the middle of the parent's top edge, so a negative y
// moves it down.
engine::GameObject& Box(engine::GameObject& parent, const char* name, engine::Vector2 fromTop, engine::Vector2 size) {
    auto* go = engine::GameObject::Create<engine::RectTransform>(name, &parent);
    WidgetStyle::Place(*go, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, fromTop, size);
    return *go;
}

// Places a child on the parent's horizontal centre line; x counts from the centre. Header icons
// and row cells share these coordinates, which is what keeps the columns aligned.
engine::GameObject& Cell(engine::GameObject& row, const char* name, float x, engine::Vector2 size) {
    auto* go = engine::GameObject::Create<engine::RectTransform>(name, &row);
    WidgetStyle::Place(*go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, size);
    return *go;
}

void Icon(engine::GameObject& parent, const char* name, const char* sprite, float x, engine::Color tint) {
    engine::GameObject& icon = Cell(parent, name, x, {64, 64});
    WidgetStyle::ShapeImage(icon, sprite, tint).SetRaycastTarget(false);
}

// A round "i" button at `position` from the top right of `parent`.
engine::Button& InfoButton(engine::GameObject& parent, engine::Vector2 position) {
    auto* go = engine::GameObject::Create<engine::RectTransform>("InfoButton", &parent);
    WidgetStyle::Place(*go, {1, 1}, {1, 1}, {0.5f, 0.5f}, position, {96, 96});
    auto& face = WidgetStyle::ShapeImage(*go, "shape/circle", Hex(0x2E8BD8));
    engine::Button& button = WidgetStyle::TintButton(*go, face);
    WidgetStyle::Label(*go, "Label", "i", 60);
    return button;
}

// Builds the one row that serves as the template. The object names matter: Setup finds the labels
// of a copy by paths such as "Stars/Text", so renaming a cell means changing the path there too.
void BuildRow(engine::GameObject& row) {
    WidgetStyle::ShapeImage(row, "shape/rounded_panel/24", kRowFace).SetRaycastTarget(false);
    auto& layout = row.AddComponent<engine::LayoutElement>();
    layout.SetPreferredHeight(kRowHeight);
    layout.SetPreferredWidth(kRowWidth);
    engine::GameObject& badge = Cell(row, "Level", -330, {66, 66});
    WidgetStyle::ShapeImage(badge, "shape/circle", kBadge).SetRaycastTarget(false);
    auto& r = row.AddComponent<KVBonusRewardsRow>();
    r.levelText = &WidgetStyle::Label(badge, "Text", "1", 36);
    const char* names[] = {"Stars", "Gems", "Coins"};
    // The order must match the names and kColumns, as one index runs through all three.
    engine::Ref<engine::Text>* targets[] = {&r.goldenCurrencyText, &r.gemText, &r.coinText};
    for (int i = 0; i < 3; ++i) {
        // Cells of 180 on columns 190 apart leave gaps of 10, and the last one ends at 320 + 90 =
        // 410, exactly half the row's width of 820.
        engine::GameObject& cell = Cell(row, names[i], kColumns[i], {180, kRowHeight});
        *targets[i] = &WidgetStyle::Label(cell, "Text", "+0%", 40, kInk);
    }
}

}  // namespace

void KVBonusRewardsRow::Setup(const BonusRewardsContainer& tier) {
    // An empty level label is the sign that the row needs a lookup; the template row arrives with
    // its labels set and skips it.
    if (!levelText) {
        // A copy of the template row finds its labels by name.
        auto find = [this](const char* path) {
            engine::Transform* t = transform().Find(path);
            // A missing path gives null, and the tests below then leave that column untouched.
            return t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
        };
        levelText = find("Level/Text");
        goldenCurrencyText = find("Stars/Text");
        gemText = find("Gems/Text");
        coinText = find("Coins/Text");
    }
    if (levelText) levelText->SetText(std::to_string(tier.level));
    // The percentage is shown as stored, so a value of 15 reads "+15%".
    if (goldenCurrencyText) goldenCurrencyText->SetText(engine::Format("+{0}%", tier.bonusGoldenCurrencyEarnedPercent));
    if (gemText) gemText->SetText(engine::Format("+{0}%", tier.bonusGemsEarnedPercent));
    if (coinText) coinText->SetText(engine::Format("+{0}%", tier.bonusCoinsEarnedPercent));
}

void KVBonusRewardsPopup::OnEnable() {
    MXRWindow::OnEnable();
    KVBonusRewardsHandler* handler = KVBonusRewardsHandler::Instance();
    GameEcon* econ = App::getGameEcon();
    // Rows are built once. If the economy data is not there yet, the list stays empty and the next
    // opening tries again.
    if (rows_.empty() && econ && rowObject) {
        for (const BonusRewardsContainer& tier : econ->bonusRewardTiers()) {
            // Level 0 gets no row, so the table starts with the first tier above it.
            if (tier.level == 0) continue;
            KVBonusRewardsRow* row = rowObject.get();
            // The first listed tier uses the template row itself; copies are made only from the
            // second on, so no blank template is left in the list.
            if (!rows_.empty()) {
                engine::GameObject* copy = engine::Instantiate(&rowObject->gameObject(), rowParent.get());
                row = copy ? copy->GetComponent<KVBonusRewardsRow>() : nullptr;
                // A copy that fails costs only its own tier; the loop goes on with the next.
                if (!row) continue;
                row->levelText = nullptr;  // its own labels, not the template's
            }
            row->Setup(tier);
            rows_.push_back(row);
        }
    }
    // The window may have been closed on the information page, so both pages are reset at each
    // opening. This comes before the handler test because it does not depend on the handler.
    if (primaryPopup) primaryPopup->SetActive(true);
    if (infoPopup) infoPopup->SetActive(false);
    if (!handler) return;
    const std::optional<BonusRewardsContainer> next = handler->GetNextRewards();
    // The level shown is the one below the next tier: with tier 4 ahead it reads 3. At the top
    // there is no next tier, so the current level is used.
    const int level = next ? next->level - 1 : handler->GetCurrentRewards().level;
    if (bonusLevelText) bonusLevelText->SetText(std::to_string(level));
    if (bonusPointsText)
        bonusPointsText->SetText(
            KVBonusRewardsStoreDisplay::ProgressText(*handler, handler->GetProgressThroughCurrentTier()));
}

void KVBonusRewardsPopup::ToggleInfo() {
    if (!infoPopup || !primaryPopup) return;
    // The state is read once before either page changes, and the pages get opposite values, so
    // exactly one is active afterwards.
    const bool infoShown = infoPopup->activeSelf();
    primaryPopup->SetActive(infoShown);
    infoPopup->SetActive(!infoShown);
}

// Leaves out rows that have been destroyed since they were built, so the result can be shorter
// than the stored list and its pointers are not null.
std::vector<KVBonusRewardsRow*> KVBonusRewardsPopup::Rows() const {
    std::vector<KVBonusRewardsRow*> out;
    for (const auto& r : rows_)
        if (r) out.push_back(r.get());
    return out;
}

void KVBonusRewardsPopup::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& panel = WidgetStyle::PopupCard(root, {960, 1480}, {0, 0}, "BONUS REWARDS", kBanner, 780, 60);
    auto& popup = root.AddComponent<KVBonusRewardsPopup>();

    auto* primary = engine::GameObject::Create<engine::RectTransform>("PrimaryPage", &panel);
    WidgetStyle::Stretch(*primary);
    popup.primaryPopup = primary;

    engine::GameObject& medal = Box(*primary, "Medal", {-230, -270}, {200, 200});
    WidgetStyle::ShapeImage(medal, "UI/Store/bonus_medal", engine::Color::white()).SetRaycastTarget(false);
    // A child of the medal, so its offset counts from the medal's top: -100 in a height of 200
    // puts the number in the middle.
    engine::GameObject& levelBox = Box(medal, "LevelNumber", {0, -100}, {200, 120});
    popup.bonusLevelText = &WidgetStyle::Label(levelBox, "BonusLevelText", "0", 78);
    engine::GameObject& caption = Box(*primary, "LevelCaption", {70, -230}, {420, 70});
    WidgetStyle::Label(caption, "Text", "BONUS LEVEL", 50, kInk);
    engine::GameObject& points = Box(*primary, "Points", {70, -310}, {420, 70});
    popup.bonusPointsText = &WidgetStyle::Label(points, "BonusPointsText", "0 / 0", 46, Hex(0x6A5E9A));

    engine::GameObject& header = Box(*primary, "Header", {0, -430}, {kRowWidth, 80});
    engine::GameObject& levelHead = Cell(header, "LevelHeader", -330, {120, 60});
    WidgetStyle::Label(levelHead, "Text", "LVL", 34, kInk);
    Icon(header, "StarIcon", "shape/star", kColumns[0], Hex(0xFFC933));
    Icon(header, "GemIcon", "shape/gem", kColumns[1], Hex(0xB46BFF));
    Icon(header, "CoinIcon", "shape/coin", kColumns[2], engine::Color::white());

    // Room for ten rows and the nine gaps between them: 780 + 54 = 834. Centred at -900, the list
    // runs from -483 to -1317, just below the header, which ends at -470. More tiers or another
    // spacing need a new height here.
    engine::GameObject& list = Box(*primary, "Rows", {0, -900}, {kRowWidth, 10 * kRowHeight + 9 * 6});
    auto& layout = list.AddComponent<engine::VerticalLayoutGroup>();
    layout.SetSpacing(6);
    layout.SetChildAlignment(engine::TextAnchor::UpperCenter);
    // The group stacks the rows but does not size or stretch them, so they keep the size given by
    // Place.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    popup.rowParent = &list.transform();
    auto* row = engine::GameObject::Create<engine::RectTransform>("Row", &list);
    WidgetStyle::Place(*row, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {kRowWidth, kRowHeight});
    BuildRow(*row);
    popup.rowObject = row->GetComponent<KVBonusRewardsRow>();

    // The information button belongs to the main page and disappears with it, while the close
    // button sits on the panel and stays available on both pages.
    popup.infoButton = &InfoButton(*primary, {-80, -270});
    popup.closeButton = &WidgetStyle::PopupCloseButton(panel);

    auto* info = engine::GameObject::Create<engine::RectTransform>("InfoPage", &panel);
    WidgetStyle::Stretch(*info);
    popup.infoPopup = info;
    engine::GameObject& star = Box(*info, "Star", {0, -420}, {300, 300});
    WidgetStyle::ShapeImage(star, "shape/star", Hex(0xFFC933)).SetRaycastTarget(false);
    engine::GameObject& body = Box(*info, "InfoText", {0, -800}, {800, 420});
    engine::Text& text = WidgetStyle::Label(body, "Text", kInfoText, 48, kInk);
    text.SetResizeTextMinSize(28);
    popup.infoPopupCloseButton =
        &WidgetStyle::PopupButton(*info, "InfoCloseButton", "Label", "CLOSE", 160, {420, 130}, 54);
    info->SetActive(false);

    // Wired with the template: the window has woken before its references are set.
    engine::Ref<KVBonusRewardsPopup> self(&popup);
    popup.closeButton->onClick().AddListener([self] {
        if (self) self->CloseWindow();
    });
    // Opening and closing the information page are the same action, so both buttons share one
    // toggle.
    for (engine::Button* b : {popup.infoButton.get(), popup.infoPopupCloseButton.get()})
        b->onClick().AddListener([self] {
            if (self) self->ToggleInfo();
        });
}

void KVBonusRewardsPopup::Register() {
    engine::TypeRegistry::Register<KVBonusRewardsPopup>("KVBonusRewardsPopup");
    // The row type is registered along with the window because the template contains it and
    // OnEnable copies it.
    engine::TypeRegistry::Register<KVBonusRewardsRow>("KVBonusRewardsRow");
    engine::Templates::Register(kTemplatePath, &KVBonusRewardsPopup::BuildTemplate);
}
