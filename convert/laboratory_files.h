// The laboratory's own files as the converter meets them: a .SEC or .SIS read from its bytes
// by the laboratory's readers, a .SEC saved as the laboratory saves one (its record renewed in
// the directory file "secuens.dir" beside it) and a .SIS saved the same way ("sistemas.dir").
#pragma once

#include <string>
#include <string_view>

#include "convert/outcome.h"
#include "platform/clock.h"
#include "signals/dsp/sequence_record.h"
#include "systems/design/system_record.h"

namespace convert {

// Whether path ends in ext ("." included), whatever the case.
bool has_extension(std::string_view path, std::string_view ext);

// A .SEC file whole; refused unless it is a sequence the store can hold.
outcome<signals::tipo_secuencia> read_laboratory_sequence(const std::string& path);
// A .SIS file; its warnings ("Formato de fichero no reconocido", a rescue save's mark) refuse
// it, since a converted file must be the system it claims to be.
outcome<systems::tipo_ficha_filtro> read_laboratory_system(const std::string& path);

// Saves seq under path (its base name a DOS name, upper-cased as the laboratory saves): the
// directory file of that directory loses any record of the name and gains a new one dated
// today, the file is written beside and put in place, then the directory file. A name that
// exists or is listed is replaced only when replace is set. nombre_fichero := the file's name.
problem save_laboratory_sequence(const std::string& path, signals::tipo_secuencia& seq, bool replace,
                                 const platform::Clock& clock);

// Writes record as a system file with comment (UTF-8) as the laboratory's save does, its
// entry renewed in "sistemas.dir" beside it in the same way.
problem save_laboratory_system(const std::string& path, systems::tipo_ficha_filtro& record,
                               std::string_view comment, bool replace, const platform::Clock& clock);

}  // namespace convert
