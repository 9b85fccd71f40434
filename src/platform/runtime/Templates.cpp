/*
 * Stores builders by name, a later one replacing an earlier; lookup takes a string view without
 * making a string.
 */
#include "platform/runtime/Templates.h"

namespace platform {

void Templates::add(std::string name, ObjectBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

const ObjectBuilder* Templates::load(std::string_view name) const {
    const auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
}

}  // namespace platform
