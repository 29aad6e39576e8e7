/*
 * Keeps the chest's quality and wrong-letter count in step with three events of the level
 * controller and pushes each change to the strip. Loading a level restores the stored record or
 * starts afresh, a wrong letter moves the count, and saving writes the record or deletes it. The
 * state's chestType is a copy, refreshed on load and save but not between them. Subscribing is
 * tried twice, because the controller may not exist at the first try.
 */
#include "titles/phrase/results/OMBMultiplierChestManager.h"

#include <charconv>
#include <optional>
#include <utility>

#include "core/app/App.h"
#include "core/persistence/CPlayerPrefs.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/object/TypeRegistry.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "titles/phrase/OMBEcon.h"
#include "titles/phrase/OMBGameplayController.h"
#include "titles/phrase/modes/OMBPromoCategoriesGameplayController.h"
#include "titles/phrase/results/OMBMultiplerChestGameplayUI.h"

namespace {

// Accepts the text only when the whole of it is a number that fits an int. "2" gives 2, while
// "2x", "1.0", an empty text and an overflowing number give nothing.
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// An entry's text: a string as it is, anything else as written.
std::string EntryText(const engine::Json& entry) {
    return entry.is_string() ? entry.get<std::string>() : engine::Dump(entry);
}

// Relies on the chest types having consecutive values in order of worth. None stays None, so
// stepping never leaves the enum at the bottom.
OMBChestType StepDown(OMBChestType type) {
    return type == OMBChestType::None ? OMBChestType::None : static_cast<OMBChestType>(static_cast<int>(type) - 1);
}

}  // namespace

void OMBMultiplierChestManager::Register() {
    engine::TypeRegistry::Register<OMBMultiplierChestManager>("OMBMultiplierChestManager");
    OMBMultiplerChestGameplayUI::Register();
}

OMBChestType OMBMultiplierChestManager::ParseChestType(const std::string& text) {
    // A number outside the enum reads as no number: no list of multipliers goes with it.
    if (const std::optional<int> n = ParseInt(text))
        return *n >= static_cast<int>(OMBChestType::None) && *n <= static_cast<int>(OMBChestType::Diamond)
                   ? static_cast<OMBChestType>(*n)
                   : OMBChestType::Wooden;
    // Reached only when the text is not a whole number; the names must match exactly, case
    // included.
    static const std::pair<const char*, OMBChestType> names[] = {{"None", OMBChestType::None},
                                                                 {"Wooden", OMBChestType::Wooden},
                                                                 {"Silver", OMBChestType::Silver},
                                                                 {"Golden", OMBChestType::Golden},
                                                                 {"Diamond", OMBChestType::Diamond}};
    for (const auto& [name, type] : names)
        if (text == name) return type;
    return OMBChestType::Wooden;
}

void OMBMultiplierChestManager::InitMonoSingleton() { Subscribe(); }

void OMBMultiplierChestManager::Start() {
    // The game scene makes the chest before the controller wakes; the
    // controller's first level starts after this.
    Subscribe();
    // A strip already assigned is kept; the search is the fallback.
    if (!gameplayUI) gameplayUI = engine::Object::FindObjectOfType<OMBMultiplerChestGameplayUI>();
}

void OMBMultiplierChestManager::Subscribe() {
    // Both InitMonoSingleton and Start call this. Once a controller is held, a second call must
    // not add the listeners again, or each wrong letter would count twice. Without a controller
    // nothing is recorded, so the later call can still succeed.
    if (controller_) return;
    OMBGameplayController* game = OMBGameplayController::Instance();
    if (!game) return;
    controller_ = game;
    letterToken_ = game->OnLetterSubmitted.Add([this](bool correct) { OnLetterSubmitted(correct); });
    loadedToken_ = game->OnLevelLoaded.Add([this](const StatePtr& state) { OnLevelLoaded(state); });
    savedToken_ = game->OnLevelSaved.Add([this](const StatePtr& state) { OnLevelSaved(state); });
}

void OMBMultiplierChestManager::OnDestroy() {
    // The listeners capture this object directly, so they have to be removed before it goes. If
    // the controller was destroyed first, the reference yields null and there is nothing left to
    // remove.
    if (OMBGameplayController* game = controller_.get()) {
        game->OnLetterSubmitted.Remove(letterToken_);
        game->OnLevelLoaded.Remove(loadedToken_);
        game->OnLevelSaved.Remove(savedToken_);
    }
    controller_.reset();
}

void OMBMultiplierChestManager::OnLetterSubmitted(bool correctGuess) {
    if (correctGuess || currentChestQuality == OMBChestType::None) return;
    // From Diamond with a count of 0, the first wrong letter makes the count 1 and the second
    // gives Golden with 0 again. The eighth takes Wooden to None, after which wrong letters are
    // ignored. The stored record is not touched here; it catches up at the next OnLevelSaved.
    if (++currentChestIncorrects >= INCORRECTS_PER_CHEST) {
        currentChestQuality = StepDown(currentChestQuality);
        currentChestIncorrects = 0;
    }
    Redraw();
}

void OMBMultiplierChestManager::OnLevelLoaded(const StatePtr& state) {
    // The defaults go in first, so a missing record, or one without a key, leaves Diamond or 0 in
    // place. A quality that is present but unreadable becomes Wooden instead.
    currentChestQuality = OMBChestType::Diamond;
    currentChestIncorrects = 0;
    const std::string stored = CPlayerPrefs::GetString(PERSISTANT_LEVEL_CHEST_DATA_KEY, "{}");
    const engine::Json record = engine::ParseJson(stored);
    if (record.is_object()) {
        if (record.contains(QUALITY_KEY)) currentChestQuality = ParseChestType(EntryText(record[QUALITY_KEY]));
        if (record.contains(INCORRECTS_KEY)) currentChestIncorrects = ParseInt(EntryText(record[INCORRECTS_KEY])).value_or(0);
    }
    if (state) state->chestType = currentChestQuality;
    Redraw();
    if (OMBMultiplerChestGameplayUI* strip = gameplayUI.get()) {
        // The strip follows the chest on every level but is shown only from the unlock level on.
        const bool promo = OMBPromoCategoriesGameplayController::PromoState(state) != nullptr;
        const OMBEcon* econ = App::GetGameSpecificEcon<OMBEcon>();
        // A promo level, a missing econ or an unmet level each hide the strip. The econ test must
        // stay ahead of the call that reads its unlock level.
        strip->InitChestUI(!promo && econ &&
                           GameEcon::IsEnabledAndLevelMet(MetaGameBehavior::Current().PlayerLevel(),
                                                          econ->multiplierChestUnlockLevel));
    }
}

void OMBMultiplierChestManager::OnLevelSaved(const StatePtr& state) {
    if (state) {
        engine::Json record = engine::Json::object();
        record[QUALITY_KEY] = static_cast<int>(currentChestQuality);
        record[INCORRECTS_KEY] = currentChestIncorrects;
        CPlayerPrefs::SetString(PERSISTANT_LEVEL_CHEST_DATA_KEY, engine::Dump(record));
        state->chestType = currentChestQuality;
    } else {
        // Saving without a state drops the record, so the next load starts from Diamond with no
        // wrong letters. The members keep their values until then.
        CPlayerPrefs::DeleteKey(PERSISTANT_LEVEL_CHEST_DATA_KEY);
    }
    Redraw();
}

void OMBMultiplierChestManager::Redraw() {
    if (OMBMultiplerChestGameplayUI* strip = gameplayUI.get())
        strip->SetChestStates(static_cast<int>(currentChestQuality), currentChestIncorrects, false);
}
