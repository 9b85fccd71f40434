#pragma once
// Object templates loaded by name: builder functions that make an object tree in a scene and
// return its root.

#include <functional>
#include <map>
#include <string>

namespace platform {

class GameObject;
class Scene;

using ObjectBuilder = std::function<GameObject&(Scene&)>;

class Templates {
public:
    void add(std::string name, ObjectBuilder builder);
    // The template of that name, or nullptr when there is none.
    const ObjectBuilder* load(std::string_view name) const;

private:
    std::map<std::string, ObjectBuilder, std::less<>> builders_;
};

}  // namespace platform
