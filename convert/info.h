// --info: what the laboratory shows of one of its files, in UTF-8: a sequence's header and
// its samples as "Imprimir secuencia" prints them, a system's listing as "Imprimir sistema"
// prints it.
#pragma once

#include <string>

#include "convert/outcome.h"

namespace convert {

outcome<std::string> file_info(const std::string& path);

// Printer text (code page 437, "\r\n" line ends, control characters for the printer) as
// UTF-8 lines ending in "\n".
std::string printer_text_as_utf8(std::string_view printed);

}  // namespace convert
