// A value or the one-line reason there is none: how every step of the converter reports.
// Messages are English and start in lower case; main prefixes the program's name.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace convert {

template <class T>
struct outcome {
  std::optional<T> value;
  std::string error;

  outcome(T v) : value(std::move(v)) {}  // NOLINT(google-explicit-constructor)
  static outcome failed(std::string why) {
    outcome o;
    o.error = std::move(why);
    return o;
  }
  bool ok() const { return value.has_value(); }

 private:
  outcome() = default;
};

// A step without a value: empty when it succeeded, else why it failed.
using problem = std::optional<std::string>;

}  // namespace convert
