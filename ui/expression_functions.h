// The functions a typed expression may put before a group: SIN(x), SQRT(x), ...
#pragma once

#include <optional>
#include <string_view>

namespace ui {

// Applies the function called `name` (upper case; "" is the group itself) to x, arguments in
// radians. Nothing for a name outside the table or an argument outside the function's domain.
std::optional<long double> apply_function(std::string_view name, long double x);

}  // namespace ui
