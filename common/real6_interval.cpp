/*
 * Settles the cases outside the fast band by comparing stored images.
 */
#include "common/real6_interval.h"

namespace common::detail {

bool stores_alike_by_conversion(double low, double high) { return real6(low) == real6(high); }

}  // namespace common::detail
