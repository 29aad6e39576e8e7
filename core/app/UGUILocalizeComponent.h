#pragma once
// Base of the label components that show a localised text: they localise when
// they start, when enabled again, and on "OnLocalize" when the language differs
// from the one they last applied.
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"

class Notification;

class UGUILocalizeComponent : public engine::Behaviour {
public:
    // ---- editor fields ----
    std::string key;
    // Format arguments of the text ("{0}", "{1}", ...).
    std::vector<std::string> keyParams;
    // Localise each argument before formatting.
    bool localizeKeyParams = false;
    // Wrap the result in the economy's title format.
    bool isTitle = false;

    std::string mLanguage;
    bool mStarted = false;
    bool hasFormattedUnlocalizedText = false;

    // ---- virtual operations, in slot order ----
    virtual void Localize();
    // The label's text; nullopt when the label component is missing.
    virtual std::optional<std::string> getCurrentText() const = 0;
    // Does nothing when the label component is missing.
    virtual void updateLabel(const std::string& text) = 0;

    void OnLocalize(const Notification& notification);

    // The "OnLocalize" handler of the class tree.
    static void Register();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    static std::string TitleWrapped(const std::string& text);
};
