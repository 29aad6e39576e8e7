/*
 * Builds the how-to-play window from fixed page tables and opens it at a requested page. Register
 * lists a shared template with three pages and, for each trivia title, one under that title's own
 * path with five. Both end in BuildPages, which fills the card, hands the pages to a
 * UGUIPageDisplay and links that display to the window component, so the component has to be on
 * the root before the pages are built. When the window is live, OpenToPageIndex and Start work
 * together through openToPageIndex to turn to the wanted page.
 */
#include "core/app/KVHowToPlayPopup.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/app/Kavelin.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/object/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/popups/PlaceholderWindow.h"
#include "trivia/quiz/ZBLHowToPlayPage5Description.h"
#include "ui/widgets/UGUIPageDisplay.h"

// The index is stored before the display is touched, so a call on a window that is not showing yet
// is not lost: Start picks it up. On an active window the page turns at once.
void KVHowToPlayPopup::OpenToPageIndex(int index) {
    openToPageIndex = index;
    if (pageDisplay && pageDisplay->gameObject().activeInHierarchy()) pageDisplay->SetPage(index, true);
}

void KVHowToPlayPopup::Start() {
    MXRWindow::Start();
    // Comes after the base Start so the requested page is applied last. The default of -1 fails
    // the test and leaves the display on the page it chose itself.
    if (openToPageIndex >= 0 && pageDisplay) pageDisplay->SetPage(openToPageIndex, true);
}

namespace {

using Page = KVHowToPlayPopup::Page;

// The order here is the order of the pages, which BuildPages names Page1, Page2 and so on. The
// trivia titles append their own table after this one.
const Page kPages[] = {
    {"shape/star", engine::Color(0.96f, 0.72f, 0.2f, 1), "PICK A CATEGORY",
     "Choose a topic you like.\nEach round asks a handful of questions from it."},
    {"shape/check", engine::Color(0.24f, 0.66f, 0.33f, 1), "ANSWER FAST",
     "Tap the answer you think is right.\nQuick, correct answers earn the most coins."},
    {"shape/coin", engine::Color(0.95f, 0.78f, 0.25f, 1), "COLLECT REWARDS",
     "Spend coins on hints and new categories.\nCome back every day for a bonus!"},
};

// The trivia titles add two pages; the last one's text names the extra-life
// cool-down of the title's economy when it shows.
const Page kTriviaPages[] = {
    {"shape/gem", engine::Color(0.62f, 0.4f, 0.98f, 1), "USE POWERUPS",
     "Stuck on a question?\nRemove two wrong answers or swap it for a new one."},
    {"shape/heart", engine::Color(0.94f, 0.33f, 0.42f, 1), "EXTRA LIVES",
     "Use an Extra Life if you get a question wrong."},
};
// The religious edition's window is its own (titles/editions).
const Kavelin::GameNames kTriviaTitles[] = {Kavelin::GameNames::Zorbalee, Kavelin::GameNames::Wendmark,
                                            Kavelin::GameNames::Brockvale};

const engine::Color kPageInk(0.91f, 0.93f, 0.96f, 1);

// A text stretched across its page, `top` units below the page's top and `height` tall.
engine::Text& PageText(engine::GameObject& page, const char* name, const std::string& value, int size, bool bold,
                       float top, float height) {
    engine::GameObject& go = *engine::GameObject::Create<engine::RectTransform>(name, &page);
    auto* rect = go.GetComponent<engine::RectTransform>();
    // Both anchors lie on the page's top edge, so a width delta of 0 means the full page width,
    // and the top pivot lets -top count downwards. The heading (top 360, height 110) ends at 470,
    // 30 units above the body at 500.
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({0, height});
    rect->SetAnchoredPosition({0, -top});
    auto& text = go.AddComponent<engine::Text>();
    text.SetText(value);
    text.SetFontSize(size);
    text.SetFontStyle(bold ? engine::FontStyle::Bold : engine::FontStyle::Normal);
    text.SetColor(kPageInk);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetLineSpacing(1.2f);
    text.SetResizeTextForBestFit(true);
    // Best fit may shrink a long text to half its size and no further: a 72 heading down to 36, a
    // 50 body down to 25.
    text.SetResizeTextMinSize(size / 2);
    text.SetResizeTextMaxSize(size);
    text.SetRaycastTarget(false);
    return text;
}

// The pages on the window, their controls under them; the pages' texts in order.
std::vector<engine::Text*> BuildPages(engine::GameObject& root, PlaceholderWindow& layout, const std::vector<Page>& all) {
    // The pages take the message's place; the page controls sit under them.
    if (layout.message) layout.message->gameObject().SetActive(false);
    engine::GameObject& pagesGo = *engine::GameObject::Create<engine::RectTransform>("Pages", &root);
    auto* pagesRect = pagesGo.GetComponent<engine::RectTransform>();
    pagesRect->SetAnchors({0, 0}, {1, 1});
    // With stretched anchors the offsets are insets: 90 at each side, 360 at the top and 580 at
    // the bottom, where the page controls go.
    pagesRect->SetOffsetMin({90, 580});
    pagesRect->SetOffsetMax({-90, -360});
    std::vector<engine::Ref<engine::GameObject>> pages;
    std::vector<engine::Text*> bodies;
    int n = 0;
    for (const Page& p : all) {
        engine::GameObject& page =
            *engine::GameObject::Create<engine::RectTransform>("Page" + std::to_string(++n), &pagesGo);
        auto* rect = page.GetComponent<engine::RectTransform>();
        // Each page fills the whole Pages area, so as built they lie on top of each other.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        engine::GameObject& icon = *engine::GameObject::Create<engine::RectTransform>("Icon", &page);
        auto* iconRect = icon.GetComponent<engine::RectTransform>();
        iconRect->SetAnchors({0.5f, 1}, {0.5f, 1});
        iconRect->SetPivot({0.5f, 1});
        // The icon hangs 20 units below the page's top and is 300 tall, so it ends at 320 and
        // leaves 40 before the heading at 360.
        iconRect->SetSizeDelta({300, 300});
        iconRect->SetAnchoredPosition({0, -20});
        auto& image = icon.AddComponent<engine::Image>();
        image.SetSprite(p.icon);
        image.SetColor(p.tint);
        image.SetRaycastTarget(false);
        PageText(page, "Heading", p.heading, 72, true, 360, 110);
        // The list keeps page order, so index i is the body of page i + 1. The pointers refer to
        // components on the page objects and are good only while those exist.
        bodies.push_back(&PageText(page, "Body", p.body, 50, false, 500, 300));
        pages.push_back(&page);
    }
    UGUIPageDisplay& display = UGUIPageDisplay::Build(root, 430);
    display.pages = pages;
    // One dot per page, also for the trivia titles' five.
    display.maxPageDots = std::max(display.maxPageDots, static_cast<int>(pages.size()));
    // The lookup finds nothing when BuildPagedWindow was given a window of another class; its
    // pages are still built, but no pageDisplay is set.
    if (auto* window = root.GetComponent<KVHowToPlayPopup>()) window->pageDisplay = &display;
    return bodies;
}

}  // namespace

std::vector<engine::Text*> KVHowToPlayPopup::BuildPagedWindow(engine::GameObject& root, MXRWindow& window,
                                                              const std::vector<Page>& pages) {
    return BuildPages(root, PlaceholderWindow::Build(root, "HOW TO PLAY", "", &window), pages);
}

void KVHowToPlayPopup::Register() {
    engine::TypeRegistry::Register<KVHowToPlayPopup>("KVHowToPlayPopup");
    PlaceholderWindow::RegisterTemplate(
        "KVHowToPlayPopup", "HOW TO PLAY", "",
        [](engine::GameObject& root) -> MXRWindow& { return root.AddComponent<KVHowToPlayPopup>(); },
        [](engine::GameObject& root, PlaceholderWindow& layout) {
            // BuildPages looks the window component up on the root, so the callback above, which
            // adds it, has to run before this one.
            BuildPages(root, layout, std::vector<Page>(std::begin(kPages), std::end(kPages)));
        });
    // The trivia titles' own window, with their two extra pages.
    for (Kavelin::GameNames game : kTriviaTitles) {
        engine::Templates::Register(
            "game/" + std::string(Kavelin::NameOf(game)) + "/" + PlaceholderWindow::kWindowFolder + "KVHowToPlayPopup",
            [](engine::GameObject& root) {
                MXRWindow& window = root.AddComponent<KVHowToPlayPopup>();
                // The shared pages come first and the extra ones after them, giving 3 + 2 = 5
                // pages.
                std::vector<Page> pages(std::begin(kPages), std::end(kPages));
                pages.insert(pages.end(), std::begin(kTriviaPages), std::end(kTriviaPages));
                std::vector<engine::Text*> bodies = BuildPagedWindow(root, window, pages);
                // Index 4 is the fifth body, the extra-lives text. PageText puts each text
                // directly under its page, so the parent is the page object. Adding, removing or
                // reordering pages in either table means this index has to follow.
                engine::GameObject& page5 = bodies[4]->transform().parent()->gameObject();
                page5.AddComponent<ZBLHowToPlayPage5Description>().text = bodies[4];
            });
    }
}
