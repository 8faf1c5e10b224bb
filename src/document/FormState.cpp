/*
 * Finds a box's state by its control name; an unknown name throws std::out_of_range, and the const
 * overload shares the same lookup.
 */
#include "document/FormState.h"

#include <stdexcept>
#include <string>

namespace velko {

FieldState& FormState::field(std::string_view control) {
    const int i = mainPropertyByControl(control);
    if (i < 0)
        throw std::out_of_range("No main property box named " + std::string(control));
    return fields[static_cast<size_t>(i)];
}

const FieldState& FormState::field(std::string_view control) const {
    return const_cast<FormState*>(this)->field(control);
}

} // namespace velko
