#pragma once
// Registration of the control types for lookups by name (AddComponentByName,
// GetComponentByName). The app and the test harness call it once.
namespace engine {

class UiControls {
public:
    static void RegisterTypes();
};

}  // namespace engine
