#pragma once
// The build's scene list: scene index → name and the builder function that fills the scene.

#include <functional>
#include <map>
#include <string>

namespace platform {

class Scene;

using SceneBuilder = std::function<void(Scene&)>;

class SceneTable {
public:
    struct Entry {
        std::string name;
        SceneBuilder build;
    };
    void add(int index, std::string name, SceneBuilder build);
    const Entry* find(int index) const;

private:
    std::map<int, Entry> entries_;
};

}  // namespace platform
