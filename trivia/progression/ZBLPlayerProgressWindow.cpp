/*
 * Builds the progress window in code and shows two totals from the current save: crowns won and
 * right answers. Register files the window type and BuildTemplate under the template path.
 * BuildTemplate lays out the panel and gives the window pointers to the two number texts and the
 * close button. Each time the window is enabled, Refresh reads the save again and writes the
 * numbers into those texts.
 */
#include "trivia/progression/ZBLPlayerProgressWindow.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/render/SpriteCache.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/text/Decimal.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLDataParser.h"

namespace {

using WidgetStyle::Hex;

constexpr const char* kCrownArt = "game/Zorbalee/UI/Lobby/crown";

// Groups thousands and shows at least one digit: 1234 becomes "1,234" and 0 stays "0".
std::string Counted(int n) { return engine::Decimal(n).ToString("#,##0"); }

engine::GameObject& Child(engine::GameObject& parent, const char* name) {
    return *engine::GameObject::Create<engine::RectTransform>(name, &parent);
}

// A text of one size placed in its own box.
engine::Text& BoxLabel(engine::GameObject& parent, const char* name, const std::string& text, int size,
                       engine::Color colour, engine::Vector2 at, engine::Vector2 box) {
    engine::GameObject& holder = Child(parent, name);
    WidgetStyle::Place(holder, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, box);
    // Dark ink on the light panel: no shadow.
    auto& label = holder.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetFontStyle(engine::FontStyle::Bold);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    label.SetResizeTextForBestFit(true);
    // The text may shrink to half its size to fit the box, so a long number at 96 can go down to
    // 48.
    label.SetResizeTextMinSize(size / 2);
    label.SetResizeTextMaxSize(size);
    label.SetColor(colour);
    label.SetRaycastTarget(false);
    return label;
}

// One total: an icon on a coloured disc, the number and what it counts.
engine::Text& StatCard(engine::GameObject& panel, const char* name, float y, const std::string& icon,
                       engine::Color disc, engine::Color iconColour, const std::string& caption) {
    engine::GameObject& card = Child(panel, name);
    WidgetStyle::Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {720, 230});
    WidgetStyle::ShapeImage(card, "shape/rounded_panel/40", Hex(0xFFFFFF)).SetRaycastTarget(false);

    engine::GameObject& discGo = Child(card, "Disc");
    WidgetStyle::Place(discGo, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {125, 0}, {170, 170});
    WidgetStyle::ShapeImage(discGo, "shape/circle", disc).SetRaycastTarget(false);
    engine::GameObject& iconGo = Child(discGo, "Icon");
    WidgetStyle::Place(iconGo, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {112, 112});
    auto& image = WidgetStyle::ShapeImage(iconGo, icon, iconColour);
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);

    // The same x and width as the caption, and both are set to left alignment in place of
    // BoxLabel's centring, so the number and the caption start on one edge. The "0" stands until
    // Refresh writes the real total.
    engine::Text& number = BoxLabel(card, "Number", "0", 96, Hex(0x3A2C6B), {110, 30}, {440, 110});
    number.SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::Text& what = BoxLabel(card, "Caption", caption, 40, Hex(0x7A6FA0), {110, -58}, {440, 60});
    what.SetAlignment(engine::TextAnchor::MiddleLeft);
    return number;
}

void BuildTemplate(engine::GameObject& root) {
    // Called first so that an attempt to load the crown sprite into the cache comes before
    // StatCard asks for it by name.
    const std::string crown = ZBLPlayerProgressWindow::CrownArt();
    WidgetStyle::Stretch(root);
    // The dimmed scene behind takes the taps that miss the panel.
    root.AddComponent<engine::Image>().SetColor(Hex(0x000000, 0.55f));
    auto& window = root.AddComponent<ZBLPlayerProgressWindow>();

    engine::GameObject& panel = Child(root, "Panel");
    WidgetStyle::Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {860, 900});
    WidgetStyle::ShapeImage(panel, "shape/rounded_panel/56", Hex(0xF3EEFF));

    engine::GameObject& banner = Child(panel, "TitleBar");
    WidgetStyle::Place(banner, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -28}, {804, 160});
    WidgetStyle::ShapeImage(banner, "shape/rounded_panel/40", Hex(0x6A4BC4)).SetRaycastTarget(false);
    WidgetStyle::Label(banner, "Title", "YOUR PROGRESS", 64);

    engine::GameObject& closeGo = Child(panel, "CloseButton");
    // Centred 40 in from the panel's top right corner, so a button 110 wide sticks out 15 beyond
    // both edges.
    WidgetStyle::Place(closeGo, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {110, 110});
    engine::Image& closeFace = WidgetStyle::ShapeImage(closeGo, "shape/circle", Hex(0xE2574C));
    window.closeButton = &WidgetStyle::TintButton(closeGo, closeFace);
    engine::GameObject& cross = Child(closeGo, "Cross");
    WidgetStyle::Place(cross, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
    // Takes no raycasts itself, so a tap on the cross lands on the red button face beneath it.
    WidgetStyle::ShapeImage(cross, "shape/cross", Hex(0xFFFFFF)).SetRaycastTarget(false);

    // Offsets are from the panel's centre. At 230 high the cards span 5 to 235 and -250 to -20,
    // which leaves 25 between them, 27 below the title bar and 45 above the hint. A change to one
    // height or offset means checking the others.
    window.numCrownsText = &StatCard(panel, "Crowns", 120, crown, Hex(0xFFE7A3), Hex(0xFFFFFF), "crowns won");
    window.totalCorrect =
        &StatCard(panel, "Correct", -135, "shape/check", Hex(0x4CBF73), Hex(0xFFFFFF), "right answers");

    engine::Text& hint = BoxLabel(panel, "Hint", "A quiz won without a miss earns a crown", 36,
                                  Hex(0x6A5E91), {0, -330}, {760, 70});
    hint.SetFontStyle(engine::FontStyle::Normal);

    // Where per-category rows would go, with their hidden template.
    engine::GameObject& rows = Child(panel, "Categories");
    WidgetStyle::Place(rows, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {760, 0});
    window.categoryParent = &rows.transform();
    engine::GameObject& row = Child(rows, "CategoryDisplay");
    WidgetStyle::Place(row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 90});
    row.SetActive(false);
    window.categoryDisplayTemplate = &row;

    // The listener holds a Ref and tests it before each call, so it does not close a window that
    // is gone.
    engine::Ref<ZBLPlayerProgressWindow> self(&window);
    window.closeButton->onClick().AddListener([self] {
        if (self) self->Close();
    });
}

}  // namespace

void ZBLPlayerProgressWindow::Register() {
    engine::TypeRegistry::Register<ZBLPlayerProgressWindow>("ZBLPlayerProgressWindow");
    engine::Templates::Register(kTemplatePath, &BuildTemplate);
}

// Loads the art only when the cache lacks it, so repeated calls are cheap. The name is returned
// even if the bytes could not be loaded.
std::string ZBLPlayerProgressWindow::CrownArt() {
    auto& cache = engine::render::SpriteCache::Default();
    if (!cache.Find(kCrownArt))
        if (auto bytes = engine::Resources::LoadBytes(kCrownArt)) cache.LoadBytes(kCrownArt, *bytes, {0, 0, 0, 0});
    return kCrownArt;
}

int ZBLPlayerProgressWindow::TotalCrowns() {
    const ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave();
    if (!save) return 0;
    int crowns = 0;
    // Sums over every held sub-category: crowns of 2, 0 and 3 give 5. Resetting a sub-category
    // zeroes its crowns, so this total can go down.
    for (const auto& [name, progress] : save->catProgress) crowns += progress.crownsCollected;
    return crowns;
}

int ZBLPlayerProgressWindow::TotalCorrectAnswers() {
    const ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave();
    // A single lifetime counter, not a sum over sub-categories, so resetting one does not lower
    // it.
    return save ? save->totalCorrectQuestions : 0;
}

void ZBLPlayerProgressWindow::Refresh() {
    // A text not set yet is skipped, so a refresh before the layout is complete does no harm.
    if (numCrownsText) numCrownsText->SetText(Counted(TotalCrowns()));
    if (totalCorrect) totalCorrect->SetText(Counted(TotalCorrectAnswers()));
}

void ZBLPlayerProgressWindow::Close() { CloseWindow(); }

void ZBLPlayerProgressWindow::OnEnable() {
    KVWindow::OnEnable();
    // Nothing in this class updates the numbers while the window stays open, so they are read
    // afresh at each enabling.
    Refresh();
}
