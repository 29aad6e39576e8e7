/*
 * Carries named messages between scene components. Classes register a handler per message name in
 * a static table, components enter the center's observer list for that name, and a post walks the
 * list and calls the handlers found on each observer's game object. Both steps are needed: an
 * observer on whose object no component has a handler hears nothing. The center is created on
 * first use and kept across scenes; posting_ counts the posts in progress and decides whether a
 * list may be shortened.
 */
#include "core/app/NotificationCenter.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

Notification::Notification(engine::Component* sender, std::string name) : sender(sender), name(std::move(name)) {}

Notification::Notification(engine::Component* sender, std::string name, std::shared_ptr<engine::Json> data)
    : sender(sender), name(std::move(name)), data(std::move(data)) {}

bool NotificationCenter::isQuitting = false;
engine::Ref<NotificationCenter> NotificationCenter::defaultCenter;
engine::Ref<engine::GameObject> NotificationCenter::objectContainer;

namespace {

// The type identifies an entry when a class registers again; isA decides whether a given component
// is served by it.
struct HandlerEntry {
    std::type_index type;
    NotificationCenter::IsA isA;
    NotificationCenter::Handler handler;
};

// Message name -> handlers of the classes that answer it, in registration order.
std::map<std::string, std::vector<HandlerEntry>, std::less<>>& HandlerTable() {
    // Built at the first call, so classes can register before a center exists. ResetStatics leaves
    // it alone.
    static std::map<std::string, std::vector<HandlerEntry>, std::less<>> table;
    return table;
}

// If a component passes the test of several entries, the one registered first answers. The pointer
// refers into the vector and is good only until the next registration under that name.
const HandlerEntry* FindHandler(const engine::Component& component, std::string_view name) {
    auto& table = HandlerTable();
    auto it = table.find(name);
    if (it == table.end()) return nullptr;
    for (const auto& e : it->second)
        if (e.isA(&component)) return &e;
    return nullptr;
}

}  // namespace

void NotificationCenter::RegisterHandlerFor(std::type_index type, std::string name, IsA isA, Handler handler) {
    auto& list = HandlerTable()[std::move(name)];
    for (auto& e : list)
        if (e.type == type) {
            // Registering a class again replaces its handler in place, so it keeps its turn in the
            // search order.
            e.isA = isA;
            e.handler = std::move(handler);
            return;
        }
    list.push_back({type, isA, std::move(handler)});
}

bool NotificationCenter::HasHandler(const engine::Component& component, std::string_view name) {
    return FindHandler(component, name) != nullptr;
}

NotificationCenter* NotificationCenter::DefaultCenter() {
    // Outside play and during quitting no center is made and the result can be null, so callers
    // have to check it.
    if (!defaultCenter && !isQuitting && engine::Application::isPlaying() && !engine::Application::isQuitting()) {
        engine::GameObject* go = engine::GameObject::Create("Default Notification Center");
        // Set before the component is added, because Awake destroys an object that is not
        // objectContainer.
        objectContainer = go;
        defaultCenter = &go->AddComponent<NotificationCenter>();
        engine::DontDestroyOnLoad(go);
    }
    return defaultCenter.get();
}

void NotificationCenter::ResetStatics() {
    isQuitting = false;
    defaultCenter.reset();
    objectContainer.reset();
}

void NotificationCenter::Awake() {
    if (objectContainer.get() != &gameObject()) {
        engine::Destroy(&gameObject());
        return;
    }
    sceneLoadedToken_ = engine::SceneManager::sceneLoaded().Add([this](engine::Scene&, engine::LoadSceneMode) {
        if (objectContainer.get() != &gameObject()) engine::Destroy(&gameObject());
    });
}

void NotificationCenter::OnDestroy() {
    // The scene callback holds a bare this and must not outlive the center.
    if (sceneLoadedToken_) engine::SceneManager::sceneLoaded().Remove(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
}

// Keeps a late DefaultCenter call during shutdown from creating a new center.
void NotificationCenter::OnApplicationQuit() { isQuitting = true; }

void NotificationCenter::AddObserver(engine::Component* observer, std::string_view name) {
    if (!observer || name.empty()) return;
    auto it = notifications.find(name);
    if (it == notifications.end()) it = notifications.emplace(std::string(name), std::vector<engine::Ref<engine::Component>>{}).first;
    auto& list = it->second;
    // Adding the same observer twice has no effect, so one removal is enough.
    if (std::none_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == observer; }))
        list.emplace_back(observer);
}

// The last argument is ignored: the observer hears the message from all senders.
void NotificationCenter::AddObserver(engine::Component* observer, std::string_view name, engine::Component*) {
    AddObserver(observer, name);
}

void NotificationCenter::RemoveObserver(engine::Component* observer, std::string_view name) {
    auto it = notifications.find(name);
    if (it == notifications.end() || !observer) return;
    auto& list = it->second;
    auto pos = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == observer; });
    if (pos == list.end()) return;
    // Blanked during a post of whatever name, so that positions hold. With A, B and C listed and A
    // removing itself at index 0, erasing would move B to 0, and the step to index 1 would go to
    // C.
    if (posting_ > 0) {
        *pos = engine::Ref<engine::Component>();
        return;
    }
    list.erase(pos);
    if (list.empty()) notifications.erase(it);
}

void NotificationCenter::PostNotification(engine::Component* sender, std::string_view name) {
    PostNotification(Notification(sender, std::string(name)));
}

void NotificationCenter::PostNotification(engine::Component* sender, std::string_view name,
                                          std::shared_ptr<engine::Json> data) {
    PostNotification(Notification(sender, std::string(name), std::move(data)));
}

void NotificationCenter::PostNotification(const Notification& notification) {
    const std::string& name = notification.name;
    if (name.empty() || notifications.find(name) == notifications.end()) return;

    // The list is looked up and its length read again at every step: handlers may
    // add observers (called in this pass) or remove them (blanked, not erased, so
    // the observer after a removed one still hears this post).
    struct Pass {
        int& depth;
        explicit Pass(int& d) : depth(++d) {}
        // Runs when a handler throws too; otherwise the count would stay above zero and no list
        // would be shortened again.
        ~Pass() { --depth; }
    };
    {
        Pass pass(posting_);
        for (size_t i = 0;; ++i) {
            auto it = notifications.find(name);
            if (it == notifications.end() || i >= it->second.size()) break;
            // A copy, because a handler that adds an observer can make the vector move its
            // elements.
            engine::Ref<engine::Component> observer = it->second[i];
            if (observer) Deliver(*observer, notification);
        }
    }
    // A post made from inside a handler leaves the clean-up to the outermost one, whose loop may
    // still be counting through this list.
    if (posting_ > 0) return;
    auto it = notifications.find(name);
    if (it == notifications.end()) return;
    auto& list = it->second;
    // Drops blanked entries and observers destroyed in the meantime, for this name alone. Blanks
    // in other lists wait for a post of their own name.
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r; }), list.end());
    if (list.empty()) notifications.erase(it);
}

// Serves all components of the observer's object that have a handler, not just the observer. If
// two components of one object both observe a name and both handle it, each handler runs twice per
// post.
void NotificationCenter::Deliver(engine::Component& observer, const Notification& notification) {
    engine::GameObject& target = observer.gameObject();
    // A snapshot: handlers may add or destroy components of the object.
    std::vector<engine::Ref<engine::Component>> components;
    for (int i = 0; i < target.componentCount(); ++i) components.emplace_back(target.GetComponentAt(i));
    for (const auto& ref : components) {
        engine::Component* c = ref.get();
        // Destroyed by a handler that ran earlier in this loop.
        if (!c) continue;
        const HandlerEntry* entry = FindHandler(*c, notification.name);
        if (!entry) continue;
        // A throwing handler ends the post; the poster decides what to log.
        entry->handler(*c, notification);
    }
}

void NotificationCenter::PostNotificationDelayed(engine::Component* sender, std::string name,
                                                 std::shared_ptr<engine::Json> data, float delay) {
    StartRoutine(PostLater(engine::Ref<engine::Component>(sender), std::move(name), std::move(data), delay));
}

// The parameters are taken by value because the routine runs on after its caller has returned. The
// observers are those listed when the delay ends, and a sender destroyed by then arrives as null.
engine::Routine NotificationCenter::PostLater(engine::Ref<engine::Component> sender, std::string name,
                                              std::shared_ptr<engine::Json> data, float delay) {
    co_await engine::Seconds{delay};
    PostNotification(Notification(sender.get(), std::move(name), std::move(data)));
}

bool NotificationCenter::HasList(std::string_view name) const { return notifications.find(name) != notifications.end(); }

// Blanked and destroyed observers still count until a post of this name drops them.
int NotificationCenter::ObserverCount(std::string_view name) const {
    auto it = notifications.find(name);
    return it == notifications.end() ? 0 : static_cast<int>(it->second.size());
}
