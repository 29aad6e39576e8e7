/*
 * Turns a key into label text: Localize looks the key up, fills in arguments, adds the title
 * wrapping and hands the result to the subclass's updateLabel. Start, OnEnable and the language
 * notification lead into it, and mLanguage remembers the language of the last pass. Register ties
 * the notification name to OnLocalize, while Awake subscribes the single object.
 */
#include "core/app/UGUILocalizeComponent.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "engine/text/Format.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"

namespace {

// The running title's idea of the current language.
std::string CurrentLanguage() {
    if (GameBehavior* behavior = App::getBehavior())
        if (behavior->metaGameBehavior) return behavior->metaGameBehavior->GetCurrentLanguage();
    // Without a running title the manager's language counts, and "en" when that is missing or
    // empty.
    Localization* loc = Localization::instance();
    return loc && !loc->currentLanguage().empty() ? loc->currentLanguage() : std::string("en");
}

std::string FormatWith(const std::string& format, const std::vector<std::string>& args) {
    std::vector<engine::FormatArg> list(args.begin(), args.end());
    return engine::FormatList(engine::Culture::Current(), format, list.data(), list.size());
}

}  // namespace

void UGUILocalizeComponent::Awake() {
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->AddObserver(this, Localization::ON_LOCALIZE);
}

void UGUILocalizeComponent::Start() {
    mStarted = true;
    if (Localization::instance()) Localize();
}

void UGUILocalizeComponent::OnEnable() {
    // An enable that comes before Start is skipped, since Start does the first pass itself.
    if (mStarted) Localize();
}

void UGUILocalizeComponent::OnLocalize(const Notification&) {
    if (mLanguage != CurrentLanguage()) Localize();
}

std::string UGUILocalizeComponent::TitleWrapped(const std::string& text) {
    const std::string format = App::getGameEcon() ? App::getGameEcon()->titleFormat() : std::string("{0}");
    return engine::Format(format, text);
}

void UGUILocalizeComponent::Localize() {
    Localization* loc = Localization::instance();
    if (!loc) return;
    mLanguage = loc->currentLanguage();
    // Only while no language was applied and no key is set, the label's own text becomes the key.
    if (mLanguage.empty() && key.empty()) key = getCurrentText().value_or("");

    std::optional<std::string> value;
    const std::string text = loc->Get(key, "");
    // An answer equal to the key counts as no translation.
    if (text != key) {
        if (!keyParams.empty()) {
            // Works on a copy, so keyParams keeps its keys for a lookup in the next language.
            std::vector<std::string> args = keyParams;
            if (localizeKeyParams)
                for (std::string& a : args) a = loc->Get(a, a);
            value = FormatWith(text, args);
        } else {
            value = text;
        }
    }

    if (value) {
        updateLabel(isTitle ? TitleWrapped(*value) : *value);
    } else if (!keyParams.empty()) {
        if (auto current = getCurrentText()) {
            const std::string formatted = FormatWith(*current, keyParams);
            updateLabel(isTitle ? TitleWrapped(formatted) : formatted);
        }
    } else if (isTitle && !hasFormattedUnlocalizedText) {
        // The flag limits this wrapping to one pass: with the format "<b>{0}</b>", a second pass
        // would wrap the already wrapped text again.
        if (auto current = getCurrentText()) {
            updateLabel(TitleWrapped(*current));
            hasFormattedUnlocalizedText = true;
        }
    }
}

void UGUILocalizeComponent::Register() {
    NotificationCenter::RegisterHandler<UGUILocalizeComponent>(Localization::ON_LOCALIZE,
                                                               &UGUILocalizeComponent::OnLocalize);
}
