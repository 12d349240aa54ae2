// ondaria-convert: the laboratory's sequence and system files to and from the formats of
// other tools. Exit codes: 0 done, 1 refused (the reason on standard error), 2 bad usage.
#include <iostream>
#include <string_view>
#include <vector>

#include "convert/conversion.h"
#include "convert/convert_options.h"
#include "convert/info.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const auto options = convert::parse_options(args);
  if (!options.ok()) {
    std::cerr << "ondaria-convert: " << options.error << "\n";
    return 2;
  }
  if (options.value->help) {
    std::cout << convert::usage_text;
    return 0;
  }
  if (options.value->info) {
    const auto info = convert::file_info(options.value->input);
    if (!info.ok()) {
      std::cerr << "ondaria-convert: " << info.error << "\n";
      return 1;
    }
    std::cout << *info.value;
    return 0;
  }
  if (const convert::problem failed = convert::convert_files(*options.value, std::cout)) {
    std::cerr << "ondaria-convert: " << *failed << "\n";
    return 1;
  }
  return 0;
}
