/*
 * Keeps scenes in a map by index; adding an index again replaces its entry, and an unknown index
 * gives nullptr.
 */
#include "platform/runtime/SceneTable.h"

namespace platform {

void SceneTable::add(int index, std::string name, SceneBuilder build) {
    entries_[index] = Entry{std::move(name), std::move(build)};
}

const SceneTable::Entry* SceneTable::find(int index) const {
    const auto it = entries_.find(index);
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace platform
