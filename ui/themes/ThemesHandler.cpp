/*
 * Settles on one theme lazily and lets it be swapped later. Initialize tries the stored name, then
 * the first listed theme, then an empty UITheme, and the initialized flag makes later calls return
 * at once. SwapTheme replaces the choice, saves it and then reloads the scene.
 */
#include "ui/themes/ThemesHandler.h"

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/NotificationCenter.h"
#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "ui/themes/UIThemes.h"

ThemeAssetTable ThemesHandler::assetsTable;

namespace {
// Null when there is no configuration or it holds no list; callers check for both at once.
UIThemes* ThemeList() {
    AppConfigs* configs = App::Configuration();
    return configs ? configs->Themes.get() : nullptr;
}
}  // namespace

void ThemesHandler::Start() { Initialize(); }

void ThemesHandler::Initialize() {
    if (initialized) return;
    UIThemes* list = ThemeList();
    if (list && engine::PlayerPrefs::HasKey(kChosenThemeKey)) {
        // A name SwapTheme did not write (or of a theme no longer listed) falls back to the default.
        if (std::optional<Themes> chosen = ThemeFromName(engine::PlayerPrefs::GetString(kChosenThemeKey)))
            theme = list->Find(*chosen);
    }
    if (!theme && list && !list->themes.empty()) theme = list->themes.front();
    // Also reached when the list's first entry is null, so the theme is set whichever way the
    // choice goes.
    if (!theme) {
        theme = std::make_shared<UITheme>();
        // A type set before start (tools, tests) is kept for the theme made here.
        theme->themeType = currentThemeType;
    }
    currentThemeType = theme->themeType;
    initialized = true;
}

UITheme* ThemesHandler::CurrentTheme() {
    Initialize();
    return theme.get();
}

Themes ThemesHandler::CurrentThemeType() const { return currentThemeType; }

std::string ThemesHandler::CurrentThemeName() const {
    // None has its own table name, "None", so it needs this separate case to give "".
    return currentThemeType == Themes::None ? std::string() : std::string(ThemeName(currentThemeType));
}

void ThemesHandler::SwapTheme(Themes swapTo) {
    UIThemes* list = ThemeList();
    std::shared_ptr<UITheme> found = list ? list->Find(swapTo) : nullptr;
    if (!found) {
        engine::Log::Error("ThemesHandler.SwapTheme(). Could not find theme: " + std::string(ThemeName(swapTo)));
        return;
    }
    theme = found;
    currentThemeType = found->themeType;
    // Keeps a later Initialize from choosing again over the swapped theme.
    initialized = true;
    engine::PlayerPrefs::SetString(kChosenThemeKey, ThemeName(found->themeType));
    // The new theme is already current and stored when the reload is requested.
    MetaGameBehavior::Current().ReloadScene(true);
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->PostNotification(this, kThemeChangedMessage);
}
