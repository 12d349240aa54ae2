#include "convert/laboratory_files.h"

#include <vector>

#include "common/cp437.h"
#include "convert/output_file.h"
#include "platform/dos_error.h"
#include "platform/dos_host.h"
#include "platform/dos_path.h"
#include "platform/dos_safe_replace.h"
#include "signals/sequence_directory.h"
#include "signals/sequence_file_image.h"
#include "systems/system_file.h"

namespace convert {
namespace {

// Neither file is ever longer than this.
constexpr std::size_t laboratory_file_limit = 64 * 1024;

std::string dos_failure(const std::string& what, platform::dos_code code) {
  return what + ": DOS error " + std::to_string(code);
}

struct laboratory_name {
  std::string directory;  // with its trailing "/", or empty
  std::string base;       // upper case
  std::string program_path;  // code page 437, as the platform's file services take it
};

// The path split and checked: the laboratory names files by DOS names of code page 437.
outcome<laboratory_name> laboratory_name_of(const std::string& path, std::string_view ext) {
  using result = outcome<laboratory_name>;
  const std::string program_path = common::utf8_to_cp437(path);
  if (common::cp437_to_utf8(program_path) != path)
    return result::failed(path + ": the laboratory cannot name a file with these characters");
  const std::size_t slash = program_path.rfind('/');
  laboratory_name name;
  name.directory = slash == std::string::npos ? std::string() : program_path.substr(0, slash + 1);
  const std::string file = program_path.substr(name.directory.size());
  name.base = platform::dos_upper(file.substr(0, file.size() - ext.size()));
  if (!platform::is_dos_name(name.base + std::string(ext)))
    return result::failed(path + ": the laboratory's file names have 1 to 8 letters, digits or marks before " +
                          std::string(ext));
  name.program_path = name.directory + name.base + std::string(ext);
  return name;
}

// Found as the laboratory finds it, whatever the case of the name on the disk.
bool laboratory_file_exists(const std::string& program_path) {
  const auto found = platform::find_host_file(program_path);
  return found.ok() && found.value.exists;
}

}  // namespace

bool has_extension(std::string_view path, std::string_view ext) {
  if (path.size() <= ext.size()) return false;
  return platform::dos_upper(path.substr(path.size() - ext.size())) == platform::dos_upper(ext);
}

outcome<signals::tipo_secuencia> read_laboratory_sequence(const std::string& path) {
  using result = outcome<signals::tipo_secuencia>;
  const auto bytes = read_file_bytes(path, laboratory_file_limit);
  if (!bytes.ok()) return result::failed(bytes.error);
  signals::tipo_secuencia seq;
  signals::new_sequence(seq);
  const std::size_t slash = path.rfind('/');
  std::string stem = path.substr(slash == std::string::npos ? 0 : slash + 1);
  stem = stem.substr(0, stem.find('.'));
  if (!signals::read_sequence_image(*bytes.value, common::utf8_to_cp437(stem), seq))
    return result::failed(path + ": not a whole sequence file (cut short, or samples outside -512..512)");
  return seq;
}

outcome<systems::tipo_ficha_filtro> read_laboratory_system(const std::string& path) {
  using result = outcome<systems::tipo_ficha_filtro>;
  const auto bytes = read_file_bytes(path, laboratory_file_limit);
  if (!bytes.ok()) return result::failed(bytes.error);
  systems::tipo_ficha_filtro record = systems::initial_system();
  const systems::read_outcome outcome = systems::read_system_image(*bytes.value, record);
  if (outcome.unrecognised_format) return result::failed(path + ": not a system file (too short)");
  if (outcome.risky_system) return result::failed(path + ": saved after a run-time fault; check it in the laboratory");
  if (!record.ok) return result::failed(path + ": holds no valid system");
  record.nombre.assign(common::utf8_to_cp437(path));
  return record;
}

problem save_laboratory_sequence(const std::string& path, signals::tipo_secuencia& seq, bool replace,
                                 const platform::Clock& clock) {
  const auto name = laboratory_name_of(path, signals::sequence_extension);
  if (!name.ok()) return name.error;
  const std::string directory_file = signals::directory_file_in(name.value->directory);
  const signals::directory_contents contents = signals::load_directory(directory_file);
  const bool absent = signals::directory_absent(contents);
  const std::string shown_directory = common::cp437_to_utf8(directory_file);
  if (!absent && contents.code != platform::dos_ok) return dos_failure(shown_directory, contents.code);
  if (!absent && contents.records.size() >= signals::directory_capacity)
    return shown_directory + ": the directory is full (" + std::to_string(signals::directory_capacity) + " records)";

  const std::string entry_name = signals::directory_entry_name(name.value->base);
  signals::directory_split split;
  if (!absent) split = signals::split_out_entry(contents.records, entry_name);
  const std::string shown_file = common::cp437_to_utf8(name.value->program_path);
  if (!replace && split.listed) return shown_file + " is listed in " + shown_directory + " (give --force to replace it)";
  if (!replace && laboratory_file_exists(name.value->program_path)) return shown_file + " exists (give --force to replace it)";

  seq.nombre_fichero.assign(name.value->program_path);
  const signals::directory_record record = signals::make_directory_record(
      entry_name, signals::save_date_text(clock.today()), seq.comentario.view());
  platform::dos_replacement listing;
  platform::dos_code code = listing.begin(directory_file);
  if (code == platform::dos_ok) code = listing.write(signals::directory_bytes(split.kept));
  if (code == platform::dos_ok) code = listing.write(&record, sizeof record);
  if (code != platform::dos_ok) return dos_failure(shown_directory, code);

  const std::vector<std::uint8_t> image = signals::sequence_file_image(seq);
  platform::dos_replacement file;
  code = file.begin(name.value->program_path);
  if (code == platform::dos_ok) code = file.write(image.data(), image.size());
  if (code == platform::dos_ok) code = file.commit();
  if (code != platform::dos_ok) return dos_failure(shown_file, code);
  code = listing.commit();
  if (code != platform::dos_ok) return dos_failure(shown_directory, code);
  return std::nullopt;
}

problem save_laboratory_system(const std::string& path, systems::tipo_ficha_filtro& record,
                               std::string_view comment, bool replace) {
  const auto name = laboratory_name_of(path, ".SIS");
  if (!name.ok()) return name.error;
  const std::string shown_file = common::cp437_to_utf8(name.value->program_path);
  if (!replace && laboratory_file_exists(name.value->program_path))
    return shown_file + " exists (give --force to replace it)";
  record.ncerosi = 0;
  const platform::dos_code code =
      systems::write_system_file(name.value->program_path, record, common::utf8_to_cp437(comment));
  if (code != platform::dos_ok) return dos_failure(shown_file, code);
  return std::nullopt;
}

}  // namespace convert
