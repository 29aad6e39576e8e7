#pragma once
// The title's strategy for everything outside a single level. Titles subclass
// it; the base answers are the shared defaults.
#include <string>

class MetaGameBehavior {
public:
    virtual ~MetaGameBehavior() = default;

    // Whether the title runs live events.
    virtual bool supportsEvents() const { return false; }
    // Whether the title offers a choice of language.
    virtual bool supportsLocalization() const { return false; }
    // The format that title labels are wrapped in.
    virtual std::string GetTitleFormat() const { return "{0}"; }

    // The localisation's language while the title supports localisation and a
    // language is loaded, else "en".
    std::string GetCurrentLanguage() const;
};
