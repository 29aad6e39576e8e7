#pragma once
// The message bus: observers register a component under a message name; a post
// calls the handler of that name on every component of the observer's object.
// Handlers are looked up in a table filled by each class's registration (C++ has
// no call-by-name), see NotificationCenter::RegisterHandler.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/json/JsonFwd.h"
#include "engine/object/Component.h"

// One posted message. `data` is an optional table (a JSON object), null when absent.
class Notification {
public:
    Notification(engine::Component* sender, std::string name);
    Notification(engine::Component* sender, std::string name, std::shared_ptr<engine::Json> data);

    engine::Ref<engine::Component> sender;
    std::string name;
    std::shared_ptr<engine::Json> data;
};

class NotificationCenter : public engine::Behaviour {
public:
    using Handler = std::function<void(engine::Component& target, const Notification& notification)>;
    using IsA = bool (*)(const engine::Component*);

    // The shared bus, made on first use on a kept object "Default Notification
    // Center". Null while no engine runs or once the application is quitting.
    static NotificationCenter* DefaultCenter();

    // Registers `method` as the handler for messages called `name` on components of
    // class T (and its subclasses). Register a name once per class tree: overriding
    // goes through virtual methods. Registering the same (class, name) again
    // replaces the handler.
    template <class T>
    static void RegisterHandler(std::string name, void (T::*method)(const Notification&)) {
        RegisterHandlerFor(std::type_index(typeid(T)), std::move(name),
                           [](const engine::Component* c) { return dynamic_cast<const T*>(c) != nullptr; },
                           [method](engine::Component& c, const Notification& n) { (static_cast<T&>(c).*method)(n); });
    }
    static void RegisterHandlerFor(std::type_index type, std::string name, IsA isA, Handler handler);
    // True when some registered handler of `name` applies to this component.
    static bool HasHandler(const engine::Component& component, std::string_view name);

    void AddObserver(engine::Component* observer, std::string_view name);
    // The sender filter is accepted and ignored: observers hear every sender.
    void AddObserver(engine::Component* observer, std::string_view name, engine::Component* sender);
    void RemoveObserver(engine::Component* observer, std::string_view name);

    void PostNotification(engine::Component* sender, std::string_view name);
    void PostNotification(engine::Component* sender, std::string_view name, std::shared_ptr<engine::Json> data);
    void PostNotification(const Notification& notification);
    // Posts after `delay` seconds of scaled time, unless this bus object is gone by then.
    void PostNotificationDelayed(engine::Component* sender, std::string name, std::shared_ptr<engine::Json> data,
                                 float delay);

    // For tests and debug pages: whether `name` has an observer list, and its length.
    bool HasList(std::string_view name) const;
    int ObserverCount(std::string_view name) const;

    // Clears the class-wide state (shared bus, quitting flag); RegisterCore calls
    // it for every fresh engine. Handler registrations stay.
    static void ResetStatics();

    static bool isQuitting;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    engine::Routine PostLater(engine::Ref<engine::Component> sender, std::string name,
                              std::shared_ptr<engine::Json> data, float delay);
    void Deliver(engine::Component& observer, const Notification& notification);

    static engine::Ref<NotificationCenter> defaultCenter;
    static engine::Ref<engine::GameObject> objectContainer;

    std::map<std::string, std::vector<engine::Ref<engine::Component>>, std::less<>> notifications;
    // Posts under way: a removal then blanks its entry, so the pass keeps its place.
    int posting_ = 0;
    int sceneLoadedToken_ = 0;
};
