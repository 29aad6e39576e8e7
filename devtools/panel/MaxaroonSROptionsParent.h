#pragma once
// The base of every debug option page: one instance per page type, made on
// first use and kept for the run; a property-changed event whose rows
// re-read their values; the shared Back row.
#include <memory>
#include <string>

#include "platform/debugconsole/OptionContainer.h"

template <class Page = void>
class MaxaroonSROptionsParent;

// The pages' common part, as the panel and the title hooks hold them.
template <>
class MaxaroonSROptionsParent<void> : public platform::debugconsole::OptionContainer {
public:
    static constexpr const char* kBackCaption = "\u2190 Back To Main";
    enum class BackTarget { TitlePage, RootPage };

    // Raises property-changed when anything listens.
    void DoOnPropertyChanged(const std::string& name) {
        if (HasPropertyChangedListeners()) RaisePropertyChanged(name);
    }
    // "<SIZE=25>" + title + "</SIZE>" as the category.
    void AddBackRow(const std::string& pageTitle, BackTarget target, int sort = -1,
                    const std::string& caption = kBackCaption);
    // Clears the pins, takes this page off the panel and adds the target.
    void GoBack(BackTarget target);
    // Adds `next`, then takes this page off (a link row).
    void OpenPage(MaxaroonSROptionsParent<void>& next);

    // Forgets every page instance (a fresh engine).
    static void ResetAll();

protected:
    static void Track(void (*reset)());
};

template <class Page>
class MaxaroonSROptionsParent : public MaxaroonSROptionsParent<void> {
public:
    static Page& Instance() {
        if (!instance_) {
            instance_.reset(new Page());
            Track(&ResetStatics);
        }
        return *instance_;
    }
    static bool Exists() { return instance_ != nullptr; }
    // Nothing while the page was never made.
    static void NotifyPropertyChanged(const std::string& name) {
        if (instance_) instance_->DoOnPropertyChanged(name);
    }
    static void ResetStatics() { instance_.reset(); }

private:
    static inline std::unique_ptr<Page> instance_;
};
