/*
 * Gives each title its own lobby look on top of a shared lobby canvas. One table of looks drives
 * it all: registration turns each row into a template for the title's pieces and, where the row
 * asks for it, one for a play button. When the pieces are placed under a canvas, the component on
 * them finds its row again by title and recolours the background and heading already there. A tap
 * on the play button opens a message saying that the games are still to come.
 */
#include "titles/TitleLobby.h"

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/ApplicationConfig.h"
#include "core/util/LobbyWidgets.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Decimal.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "ui/currency/CurrencyTemplates.h"
#include "ui/windows/KVMessagePopup.h"

namespace {

using engine::GameObject;
using WidgetStyle::Hex;

// Offsets are measured from the anchored edge with y pointing up, so places below the top are
// negative and places above the bottom are positive.
constexpr float kBalanceY = -90;    // centre of the balance bar below the top edge
constexpr float kTaglineY = -690;   // centre of the line under the heading
constexpr float kPlayButtonY = 460;  // the shared play button's place above the bottom edge

std::string TitleRoot(Kavelin::GameNames title) { return "game/" + std::string(Kavelin::NameOf(title)) + "/"; }

// A title without a template for this view simply gets no balance there. The two callers use x =
// -170 and 170 with a width of 300, so the views span -320 to -20 and 20 to 320, with a gap of 40
// between them.
void Balance(GameObject& root, Kavelin::GameNames title, const char* view, float x) {
    const std::string path = CurrencyTemplates::PathFor(std::string(Kavelin::NameOf(title)), view);
    if (GameObject* go = engine::Templates::Instantiate(path, &root.transform()))
        WidgetStyle::Place(*go, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {x, kBalanceY}, {300, 96});
}

void BuildPiece(GameObject& root, const TitleLobby::Look& look) {
    // Over the whole canvas, catching no taps itself.
    WidgetStyle::Stretch(root);
    // The title has to be set before Awake runs, because Awake picks the row of colours by it.
    root.AddComponent<TitleLobby>().title = look.title;

    GameObject& balances = WidgetStyle::Child(root, "Balances");
    WidgetStyle::Stretch(balances);
    Balance(balances, look.title, "StatView_Coins", -170);
    Balance(balances, look.title, "StatView_Gems", 170);

    GameObject& tagline = WidgetStyle::At(root, "Tagline", {0.5f, 1}, {0, kTaglineY}, {860, 80});
    WidgetStyle::Label(tagline, "Text", look.tagline, 50, engine::Color::white().WithAlpha(0.88f));
}

// The holder the main quiz's lobby puts around its play button.
constexpr const char* kMainQuizPlayHolder = "ZBL_Button_Green";

// Centred 460 above the bottom edge with a height of 190, the button covers 365 to 555. It builds
// on whatever root it is given, which may be the template's root or a child inside a holder.
void BuildPlayButton(GameObject& root, const TitleLobby::Look& look) {
    WidgetStyle::Place(root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, kPlayButtonY}, {620, 190});
    engine::Image& face = WidgetStyle::PillImage(root, Hex(look.playButton), 190);
    WidgetStyle::TintButton(root, face);
    auto& play = root.AddComponent<TitlePlayButton>();
    play.buttonLabel = &WidgetStyle::Label(root, "Label", "PLAY", 84);
}

}  // namespace

const std::vector<TitleLobby::Look>& TitleLobby::Looks() {
    using Kavelin::GameNames;
    // Built on the first call and never changed, so pointers to its rows stay valid for the whole
    // run.
    static const std::vector<Look> looks{
        {GameNames::Ombrisa, 0x0E3B37, 0x2A9D8F, 0x062421, 0xE98A3C, "Find the hidden phrase", true},
        {GameNames::Corvane, 0x4A1033, 0xC0396B, 0x2A061C, 0xE0A21B, "Guess what everyone answered", true},
        {GameNames::Wendmark, 0x231A4F, 0x6C4FD8, 0x120B30, 0x35B85A, "Premium trivia for curious minds", false,
         kMainQuizPlayHolder},
        {GameNames::Halvesta, 0x3A2608, 0xC48A2C, 0x241503, 0x3F7FD6, "Trivia of faith and scripture", true},
        // The sports edition plays the main quiz: its lobby pieces bring the main quiz's play button.
        {GameNames::Brockvale, 0x0D3318, 0x2F9E50, 0x06200E, 0xE0761B, "Trivia for every sports fan", true},
    };
    return looks;
}

// Returns null for a title without a row, so callers have to check.
const TitleLobby::Look* TitleLobby::LookOf(Kavelin::GameNames title) {
    for (const Look& look : Looks())
        if (look.title == title) return &look;
    return nullptr;
}

std::string TitleLobby::PiecePath(Kavelin::GameNames title) {
    return TitleRoot(title) + LobbyWidgets::kTitlePiecesFolder + "TitleLobby";
}

// Puts the shared button's own template path under the title's root, which gives the title a
// separate entry and leaves the shared one alone.
std::string TitleLobby::PlayButtonPath(Kavelin::GameNames title) {
    return TitleRoot(title) + ButtonPlayGame::kTemplatePath;
}

void TitleLobby::Register() {
    engine::TypeRegistry::Register<TitleLobby>("TitleLobby");
    engine::TypeRegistry::Register<TitlePlayButton>("TitlePlayButton");
    // Each builder captures a copy of its row, since it runs long after this loop.
    for (const Look& look : Looks()) {
        engine::Templates::Register(PiecePath(look.title), [look](GameObject& root) { BuildPiece(root, look); });
        if (look.ownPlayButton) continue;
        if (look.playHolder) {
            // The button keeps its own name and place inside the holder.
            engine::Templates::Register(PlayButtonPath(look.title), [look](GameObject& root) {
                // The template's root takes the holder's name and fills its parent; the real
                // button becomes a child called "PlayButton". The transform is added only if the
                // root has none yet.
                root.SetName(look.playHolder);
                if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
                WidgetStyle::Stretch(root);
                BuildPlayButton(*GameObject::Create<engine::RectTransform>("PlayButton", &root), look);
            });
            continue;
        }
        engine::Templates::Register(PlayButtonPath(look.title),
                                    [look](GameObject& root) { BuildPlayButton(root, look); });
    }
}

// Does nothing for a title without a row or when the piece has no parent. Background and heading
// are looked up by name among the parent's children and handled separately, so if one of them or
// its effect component is missing, the other is still coloured.
void TitleLobby::Awake() {
    const Look* look = LookOf(title);
    engine::Transform* canvas = transform().parent();
    if (!look || !canvas) return;
    if (engine::Transform* background = canvas->Find("Background"))
        if (auto* gradient = background->gameObject().GetComponent<engine::Gradient>())
            gradient->SetColors({Hex(look->bottom), Hex(look->top)});
    if (engine::Transform* heading = canvas->Find("Title"))
        if (auto* shadow = heading->gameObject().GetComponent<engine::Shadow>())
            shadow->SetEffectColor(Hex(look->headingShadow, 0.55f));
}

void TitlePlayButton::OnButtonClick() {
    MyButton::OnButtonClick();
    // Starts from the title's own name and replaces it when the configuration has a game name that
    // is not empty. With a game name of "Quiz" the message begins "The games of Quiz are on their
    // way."
    std::string name = std::string(Kavelin::NameOf(App::Game()));
    if (AppConfigs* configs = App::Configuration())
        if (!configs->appConfig->gameName.empty()) name = configs->appConfig->gameName;
    KVMessagePopup* popup = MetaGameBehavior::Current().ShowUGUIMonolith<KVMessagePopup>(false);
    // The window may fail to open, and then there is nothing to fill in.
    if (!popup) return;
    popup->SetupMessage(kComingSoonTitle, "The games of " + name + " are on their way. Check back soon!", {true},
                        {"OK"}, false, {}, engine::Decimal::MinusOne, "credits", engine::TextAnchor::MiddleCenter,
                        nullptr, false);
}
