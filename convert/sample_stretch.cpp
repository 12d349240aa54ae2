/*
 * Decides which samples of a signal are taken, as a 0-based first sample and a count, or explains
 * why none can be. A given length must fit both the capacity and the samples left; without one,
 * everything from the start on is taken if it fits.
 */
#include "convert/sample_stretch.h"

#include <string>

namespace convert {

outcome<stretch> choose_stretch(std::int64_t total, const stretch_request& request, std::int64_t capacity) {
  using result = outcome<stretch>;
  const std::string has = "the input has " + std::to_string(total) + " samples";
  if (total <= 0) return result::failed("the input has no samples");
  const std::int64_t first = request.start.value_or(0);
  if (first >= total) return result::failed(has + "; --start=" + std::to_string(first) + " is past its end");
  if (request.length) {
    if (*request.length > capacity)
      return result::failed("--length=" + std::to_string(*request.length) + " is more than the " +
                            std::to_string(capacity) + " samples a sequence holds");
    // Compared with what is left rather than by adding first and length, a sum that could
    // overflow. With 100 samples and a start of 90, a length of 20 exceeds the 10 left.
    if (*request.length > total - first)
      return result::failed(has + "; the stretch from " + std::to_string(first) + " of " +
                            std::to_string(*request.length) + " samples reaches past its end");
    return stretch{first, *request.length};
  }
  const std::int64_t rest = total - first;
  if (rest > capacity) {
    if (!request.start)
      return result::failed(has + ", more than the " + std::to_string(capacity) +
                            " a sequence holds (choose a stretch with --start and --length)");
    return result::failed(has + "; from " + std::to_string(first) + " on it has " + std::to_string(rest) +
                          ", more than the " + std::to_string(capacity) + " a sequence holds (give --length)");
  }
  // With 3000 samples and only --start=2500, this gives first 2500 and count 500.
  return stretch{first, rest};
}

}  // namespace convert
