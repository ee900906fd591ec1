#pragma once
// Methods that content may name as a button's click handler: a template binds a button to
// a component of the same file by the component's type and a method name, e.g.
//
//     { "type": "Button", "onClickCalls": [ { "target": { "ref": 7 }, "method": "OnContinue" } ] }
//
// Each component type registers the methods it offers once (with its other types):
//
//     UIActions::Register<Loader, &Loader::OnContinue>("OnContinue");

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class UIActions {
public:
    using Action = void (*)(Component&);

    template <class T, void (T::*Method)()>
    static void Register(std::string_view method) {
        Add(T::kTypeName, method, [](Component& c) {
            if (auto* t = dynamic_cast<T*>(&c)) (t->*Method)();
        });
    }
    // False (with a warning) when the target's type offers no such method.
    static bool Invoke(Component& target, std::string_view method);

private:
    static void Add(std::string_view type, std::string_view method, Action action);
};

// One content-bound call: a component and the name of a registered method.
struct UICall {
    Ref<Component> target;
    std::string method;

    void Fields(FieldVisitor& v) {
        v("target", target);
        v("method", method);
    }
};

}  // namespace engine
