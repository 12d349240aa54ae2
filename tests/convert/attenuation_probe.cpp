// For the SciPy check: the laboratory's attenuation of a system file, -20 log10 |H(e^jw)| as
// the response plots compute it, at w = pi k / 640 for k = 0..639, one "w attenuation" a line.
#include <cstdio>
#include <numbers>
#include <string>

#include "convert/laboratory_files.h"
#include "systems/design/frequency_response.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: attenuation_probe FILE.SIS\n");
    return 2;
  }
  const auto record = convert::read_laboratory_system(argv[1]);
  if (!record.ok()) {
    std::fprintf(stderr, "attenuation_probe: %s\n", record.error.c_str());
    return 1;
  }
  for (int k = 0; k < 640; ++k) {
    const long double w = std::numbers::pi_v<long double> * k / 640;
    std::printf("%.21Lg %.21Lg\n", w, systems::response_at(*record.value, w, systems::response_kind::attenuation));
  }
  return 0;
}
