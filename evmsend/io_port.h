// The host port through the processor's I/O instructions (x86 Linux, with the right to use
// them: root or CAP_SYS_RAWIO).
#pragma once

#include <memory>
#include <string>

#include "evmsend/host_port.h"

namespace evmsend {

// Asks for access to every port; nothing, and why in reason, when it is refused or the
// machine has no I/O ports.
std::unique_ptr<HostPort> open_io_port(std::string& reason);

}  // namespace evmsend
