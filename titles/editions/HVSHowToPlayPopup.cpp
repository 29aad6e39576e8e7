/*
 * Builds the five help pages as a template and, when a window starts, rewrites the extra-lives
 * page with the cool-down from the live economy. The two steps meet in pg3Text, which
 * BuildTemplate wires and Start() fills.
 */
#include "titles/editions/HVSHowToPlayPopup.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "titles/editions/HVSEcon.h"

std::string HVSHowToPlayPopup::Page3Text(int minutes) {
    return engine::Format(Localization::Localize("zbl_how_to_play_pg3",
                                                 "Use an Extra Life if you get a question wrong. Get a free Extra "
                                                 "Life every {0} minutes"),
                          minutes);
}

void HVSHowToPlayPopup::Start() {
    if (pg3Text) {
        const HVSEcon* econ = App::GetGameSpecificEcon<HVSEcon>();
        // With no economy loaded, a default-constructed HVSEcon supplies the minutes, so the page
        // still shows a number.
        pg3Text->SetText(Page3Text(econ ? econ->extraLifeCoolDown : HVSEcon().extraLifeCoolDown));
    }
    KVHowToPlayPopup::Start();
}

void HVSHowToPlayPopup::BuildTemplate(engine::GameObject& root) {
    using Page = KVHowToPlayPopup::Page;
    auto& window = root.AddComponent<HVSHowToPlayPopup>();
    // The 15 passed to Page3Text is only the template's text; Start() replaces it with the
    // economy's cool-down. With 15 the page ends in "every 15 minutes".
    const std::vector<Page> pages = {
        {"shape/star", engine::Color(0.96f, 0.72f, 0.2f, 1), "PICK A CATEGORY",
         "Choose a Bible topic you like.\nEach round asks a handful of questions from it."},
        {"shape/check", engine::Color(0.24f, 0.66f, 0.33f, 1), "ANSWER FAST",
         "Tap the answer you think is right.\nQuick, correct answers earn the most coins."},
        {"shape/heart", engine::Color(0.94f, 0.33f, 0.42f, 1), "EXTRA LIVES", Page3Text(15)},
        {"shape/gem", engine::Color(0.62f, 0.4f, 0.98f, 1), "USE A HINT",
         "Stuck on a question?\nThe hint takes two wrong answers away."},
        {"shape/coin", engine::Color(0.95f, 0.78f, 0.25f, 1), "COLLECT REWARDS",
         "Finish chapters for coins and chests.\nCome back every day for a new verse and a bonus!"},
    };
    std::vector<engine::Text*> bodies = BuildPagedWindow(root, window, pages);
    // Index 2 is the third entry of `pages`, the extra-lives one. If the pages are reordered this
    // index must move too, or Start() would overwrite another page's body.
    window.pg3Text = bodies[2];
}

void HVSHowToPlayPopup::Register() {
    engine::TypeRegistry::Register<HVSHowToPlayPopup>("HVSHowToPlayPopup");
    engine::Templates::Register(kTemplatePath, &HVSHowToPlayPopup::BuildTemplate);
}
