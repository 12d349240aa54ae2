// The current system as the "Filtrado" entry sees it. The shell builds it from the system
// record (this folder may not look at systems/): valid is the record's ok flag, num holds
// num[0..nnum] and den holds den[0..nden] (den[0] is taken as 1 and never read).
#pragma once

#include <vector>

namespace signals {

struct system_filter {
  bool valid = false;
  long double K = 1;
  std::vector<long double> num, den;
};

}  // namespace signals
