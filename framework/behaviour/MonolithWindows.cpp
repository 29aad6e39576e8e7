#include "framework/behaviour/MonolithWindows.h"

#include <algorithm>
#include <deque>

#include "engine/base/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/windows/MXRWindow.h"
#include "ui/windows/MXRWindowSetting.h"

namespace monolith {

namespace {

// The kept popup canvas: the shown window sits on it, waiting ones below an
// inactive holder so they do not wake before their turn.
class PopupCanvas final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> waitingHolder;
    engine::Ref<MXRWindow> shown;
    std::deque<engine::Ref<MXRWindow>> waiting;

    MXRWindow* Request(const std::string& type, bool showNext) {
        Prune();
        if (shown && shown->gameObject().name() == type) return shown.get();
        for (auto it = waiting.begin(); it != waiting.end(); ++it) {
            if ((*it)->gameObject().name() != type) continue;
            engine::Ref<MXRWindow> found = *it;
            if (showNext) {
                waiting.erase(it);
                waiting.push_front(found);
            }
            return found.get();
        }
        const std::string path = std::string(kWindowFolder) + type;
        if (!engine::Templates::Exists(path)) {
            engine::Log::Error("MXRWindowManager: Could Not GetWindow for type " + type + "!!");
            return nullptr;
        }
        engine::GameObject* made = engine::Templates::Instantiate(path, &waitingHolder->transform());
        if (!made) return nullptr;
        made->SetName(type);
        MXRWindow* window = made->GetComponent<MXRWindow>();
        if (!window) window = &made->AddComponent<MXRWindow>();
        if (showNext)
            waiting.push_front(window);
        else
            waiting.push_back(window);
        if (!shown) ShowHead();
        return window;
    }

    void ShowHead() {
        Prune();
        if (waiting.empty()) return;
        engine::Ref<MXRWindow> next = waiting.front();
        waiting.pop_front();
        shown = next;
        next->transform().SetParent(&transform(), false);
        engine::Ref<PopupCanvas> self(this);
        std::function<void(MXRWindow*)> earlier = std::move(next->OnWindowClosed);
        next->OnWindowClosed = [self, earlier](MXRWindow* closed) {
            if (earlier) earlier(closed);
            if (self) self->Closed(closed);
        };
        next->Setup(next->GetComponent<MXRWindowSetting>(), kQueueName);
    }

    void Closed(MXRWindow* window) {
        if (shown.get() != window) return;
        shown.reset();
        ShowHead();
    }

    int Count() {
        Prune();
        return static_cast<int>(waiting.size()) + (shown ? 1 : 0);
    }

private:
    void Prune() {
        waiting.erase(std::remove_if(waiting.begin(), waiting.end(), [](const auto& w) { return !w; }), waiting.end());
    }
};

engine::Ref<PopupCanvas>& Held() {
    static engine::Ref<PopupCanvas> held;
    return held;
}

PopupCanvas* Existing() {
    PopupCanvas* canvas = Held().get();
    if (!canvas) canvas = engine::Object::FindObjectOfType<PopupCanvas>(true);
    Held() = canvas;
    return canvas;
}

PopupCanvas& Make() {
    if (PopupCanvas* canvas = Existing()) return *canvas;
    engine::GameObject* root = engine::GameObject::Create<engine::RectTransform>("PopupCanvas");
    engine::DontDestroyOnLoad(root);
    auto& canvas = root->AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(100);  // above the scene's own canvases
    auto& scaler = root->AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetMatchWidthOrHeight(0.5f);
    // Windows must take taps even in a scene that brought no event system.
    if (!engine::EventSystem::current()) root->AddComponent<engine::EventSystem>();
    engine::GameObject* holder = engine::GameObject::Create<engine::RectTransform>("Waiting", root);
    holder->SetActive(false);
    auto& queue = root->AddComponent<PopupCanvas>();
    queue.waitingHolder = holder;
    Held() = &queue;
    return queue;
}

}  // namespace

MXRWindow* Show(const std::string& windowType, bool showNext) { return Make().Request(windowType, showNext); }

MXRWindow* Current() {
    PopupCanvas* canvas = Existing();
    return canvas ? canvas->shown.get() : nullptr;
}

int Count() {
    PopupCanvas* canvas = Existing();
    return canvas ? canvas->Count() : 0;
}

}  // namespace monolith
