#pragma once
// A reference to one of several components of the same type on one object, such as the second wheel
// joint on a chassis. Written like a plain reference, "#chassis" (the first one), or with the index
// among that object's components of the type: {"on": "#chassis", "index": 1}.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {

template <class T>
class ComponentRef : public Ref<T> {
public:
    using Ref<T>::Ref;
    using Ref<T>::operator=;
};

template <class T>
struct FieldCodec<ComponentRef<T>> {
    static void Read(const nlohmann::json& j, ComponentRef<T>& v, LoadContext& c, const std::string& p) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        nlohmann::json object;
        int index = 0;
        if (j.is_string()) {
            object = j;
        } else if (j.is_object() && j.contains("on") && j["on"].is_string()) {
            object = j["on"];
            if (j.contains("index")) {
                if (!j["index"].is_number_integer() || j["index"].get<int>() < 0)
                    c.Fail(p, "\"index\" must be a whole number from 0");
                index = j["index"].get<int>();
            }
            for (auto& [key, value] : j.items()) {
                if (key != "on" && key != "index") c.Fail(p + "." + key, "unknown field");
            }
        } else {
            detail::WrongType(j, c, p, "a reference \"#id\", {\"on\": \"#id\", \"index\": n} or null");
        }
        ComponentRef<T>* target = &v;
        std::string objectPath = c.objectPath;
        c.fixups.push_back([target, object, index, &c, p, objectPath] {
            std::string saved = c.objectPath;
            c.objectPath = objectPath;
            GameObject* found = detail::ResolveObject(object, c, p);
            std::vector<T*> candidates = found->GetComponents<T>();
            if (index >= static_cast<int>(candidates.size())) {
                c.Fail(p, "the object " + object.get<std::string>() + " has no component number " +
                              std::to_string(index) + " of the wanted type");
            }
            target->Set(candidates[static_cast<size_t>(index)]);
            c.objectPath = saved;
        });
    }
};

}  // namespace engine
