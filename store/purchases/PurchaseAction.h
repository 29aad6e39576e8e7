#pragma once
// A purchase listener that knows who it is: two actions bound to the same
// function, or to the same method of the same object, are equal, so a list
// can refuse a second registration and a removal finds the first.
#include <functional>

class NativePurchase;

class PurchaseAction {
public:
    using Function = void (*)(const NativePurchase&);

    PurchaseAction(Function f) : function_(f), call_([f](const NativePurchase& p) { f(p); }) {}  // NOLINT: implicit

    template <auto Method, class T>
    static PurchaseAction Member(T* target) {
        PurchaseAction a;
        a.target_ = target;
        a.method_ = &Tag<Method>::id;
        a.call_ = [target](const NativePurchase& p) { (target->*Method)(p); };
        return a;
    }

    void operator()(const NativePurchase& purchase) const { call_(purchase); }
    bool operator==(const PurchaseAction& other) const {
        return function_ == other.function_ && target_ == other.target_ && method_ == other.method_;
    }

private:
    template <auto>
    struct Tag {
        static inline const char id = 0;
    };
    PurchaseAction() = default;

    Function function_ = nullptr;
    const void* target_ = nullptr;
    const void* method_ = nullptr;
    std::function<void(const NativePurchase&)> call_;
};
