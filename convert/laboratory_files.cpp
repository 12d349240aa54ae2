/*
 * Reads .SEC and .SIS files into the laboratory's records and saves such records together with
 * their directory entry. A read takes the whole file through read_file_bytes and hands the bytes
 * to the laboratory's reader, whose refusals become one-line errors. A save keeps a fixed order:
 * laboratory_name_of checks the path, the directory file is loaded, refuse_replacing decides about
 * an existing name, and write_listed writes the listing and the file. Within a save, paths are in
 * code page 437 and go back to UTF-8 through shown for messages.
 */
#include "convert/laboratory_files.h"

#include <functional>
#include <vector>

#include "common/cp437.h"
#include "convert/output_file.h"
#include "platform/dos_error.h"
#include "platform/dos_host.h"
#include "platform/dos_path.h"
#include "platform/dos_safe_replace.h"
#include "signals/files/sequence_directory.h"
#include "signals/files/sequence_file_image.h"
#include "systems/files/system_directory.h"
#include "systems/files/system_file.h"
#include "systems/files/system_file_names.h"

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
  // A character that code page 437 lacks does not survive the way there and back, so comparing the
  // two texts finds it before a wrong name reaches the disk.
  const std::string program_path = common::utf8_to_cp437(path);
  if (common::cp437_to_utf8(program_path) != path)
    return result::failed(path + ": the laboratory cannot name a file with these characters");
  const std::size_t slash = program_path.rfind('/');
  laboratory_name name;
  name.directory = slash == std::string::npos ? std::string() : program_path.substr(0, slash + 1);
  const std::string file = program_path.substr(name.directory.size());
  // The last ext.size() characters are cut off without being compared with ext, so path must
  // already end in it. "dir/tono.sec" with ".SEC" gives directory "dir/", base "TONO" and
  // program_path "dir/TONO.SEC"; the directory keeps its case.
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

std::string shown(const std::string& program_path) { return common::cp437_to_utf8(program_path); }

std::string directory_full(const std::string& directory_file) {
  // The 750 is only text. The tests use signals::directory_capacity and
  // systems::max_directory_entries, so a change to either must be carried over here.
  return shown(directory_file) + ": the directory is full (750 entries)";
}

// The laboratory asks before it renews a listed name; here --force is the answer.
problem refuse_replacing(const laboratory_name& name, const std::string& directory_file, bool listed, bool replace) {
  if (replace) return std::nullopt;
  // The listing and the disk are asked separately, because a name may be listed without its file
  // or a file may be there unlisted. Either one is enough to refuse.
  if (listed) return shown(name.program_path) + " is listed in " + shown(directory_file) + " (give --force to replace it)";
  if (laboratory_file_exists(name.program_path)) return shown(name.program_path) + " exists (give --force to replace it)";
  return std::nullopt;
}

// Copies the object's memory as it stands, so Record must be a plain type laid out byte for byte
// like the entry in the directory file, without pointers or owned storage.
template <class Record>
std::string bytes_of(const Record& record) {
  return {reinterpret_cast<const char*>(&record), sizeof record};
}

// As the laboratory saves: the directory file's new contents go in beside it, the file is
// written, and only then does the directory file take its place; a failure leaves both.
problem write_listed(const std::string& directory_file, const std::string& listing, const std::string& file,
                     const std::function<platform::dos_code(const std::string&)>& write_file) {
  platform::dos_replacement replacement;
  platform::dos_code code = replacement.begin(directory_file);
  // The listing is written before write_file runs, so a directory file that cannot be renewed is
  // reported before the file itself is touched.
  if (code == platform::dos_ok) code = replacement.write(listing);
  if (code != platform::dos_ok) return dos_failure(shown(directory_file), code);
  code = write_file(file);
  if (code != platform::dos_ok) return dos_failure(shown(file), code);
  code = replacement.commit();
  if (code != platform::dos_ok) return dos_failure(shown(directory_file), code);
  return std::nullopt;
}

}  // namespace

bool has_extension(std::string_view path, std::string_view ext) {
  // Refuses a bare ".SEC", which has no base name, and keeps the subtraction below from wrapping
  // around when path is shorter than ext.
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
  // Cut at the first dot, not the last: "dir/a.b.SEC" gives "a". Without a dot, find returns npos
  // and the whole name stays.
  stem = stem.substr(0, stem.find('.'));
  if (!signals::read_sequence_image(*bytes.value, common::utf8_to_cp437(stem), seq))
    return result::failed(path + ": not a whole sequence file (cut short, or samples outside -512..512)");
  return seq;
}

outcome<systems::tipo_ficha_filtro> read_laboratory_system(const std::string& path) {
  using result = outcome<systems::tipo_ficha_filtro>;
  const auto bytes = read_file_bytes(path, laboratory_file_limit);
  if (!bytes.ok()) return result::failed(bytes.error);
  // The reader works on a record that already holds the initial system, so it never starts from
  // unset fields.
  systems::tipo_ficha_filtro record = systems::initial_system();
  const systems::read_outcome outcome = systems::read_system_image(*bytes.value, record);
  // Three separate refusals: the bytes are not a system file, the file carries the mark of a
  // rescue save, or it was read but record.ok says that the system in it is not valid.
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
  // An absent directory file is no failure: split then stays empty and the new listing holds just
  // this record. Other error codes end the save.
  if (!absent && contents.code != platform::dos_ok) return dos_failure(shown(directory_file), contents.code);
  // Counted before an old record of the same name is taken out, so a full directory refuses a
  // replacement too.
  if (!absent && contents.records.size() >= signals::directory_capacity) return directory_full(directory_file);

  const std::string entry_name = signals::directory_entry_name(name.value->base);
  signals::directory_split split;
  if (!absent) split = signals::split_out_entry(contents.records, entry_name);
  if (const problem refused = refuse_replacing(*name.value, directory_file, split.listed.has_value(), replace))
    return refused;

  // Set only after the refusals above, so a refused save leaves seq unchanged, and before the
  // callback below builds the file's image from seq.
  seq.nombre_fichero.assign(name.value->program_path);
  const signals::directory_record record = signals::make_directory_record(
      entry_name, signals::save_date_text(clock.today()), seq.comentario.view());
  // The new record goes last, after the records kept, even when it replaces one from the middle of
  // the list.
  const std::string listing = signals::directory_bytes(split.kept) + bytes_of(record);
  // write_listed calls this before it returns, so holding seq by reference is sound. The file goes
  // through a replacement of its own; the first step that fails skips the rest and its code is
  // reported.
  return write_listed(directory_file, listing, name.value->program_path, [&seq](const std::string& file) {
    const std::vector<std::uint8_t> image = signals::sequence_file_image(seq);
    platform::dos_replacement replacement;
    platform::dos_code code = replacement.begin(file);
    if (code == platform::dos_ok) code = replacement.write(image.data(), image.size());
    if (code == platform::dos_ok) code = replacement.commit();
    return code;
  });
}

problem save_laboratory_system(const std::string& path, systems::tipo_ficha_filtro& record,
                               std::string_view comment, bool replace, const platform::Clock& clock) {
  const auto name = laboratory_name_of(path, ".SIS");
  if (!name.ok()) return name.error;
  const std::string directory_file = systems::system_directory_path(name.value->directory);
  const systems::system_directory_contents contents = systems::load_system_directory(directory_file);
  // A missing directory file does not stop the save; other failures to load it do.
  if (contents.code != platform::dos_ok && contents.code != platform::dos_file_not_found)
    return dos_failure(shown(directory_file), contents.code);
  if (contents.entries.size() >= systems::max_directory_entries) return directory_full(directory_file);

  // The extension is part of the entry's name here, whereas a sequence's entry name is made from
  // the base alone.
  const std::string entry_name = systems::padded_entry_name(name.value->base + ".SIS");
  const systems::system_directory_split split = systems::split_out_entry(contents.entries, entry_name);
  if (const problem refused = refuse_replacing(*name.value, directory_file, split.listed.has_value(), replace))
    return refused;

  // Converted once and used for both the directory entry and the file, so the two carry the same
  // comment.
  const std::string text = common::utf8_to_cp437(comment);
  const systems::system_directory_entry entry =
      systems::make_directory_entry(entry_name, systems::save_date_text(clock.today()), text);
  const std::string listing = systems::system_directory_bytes(split.kept) + bytes_of(entry);
  // Changes the caller's record, but only once the refusals are past; write_system_file then sees
  // the zero.
  record.ncerosi = 0;
  return write_listed(directory_file, listing, name.value->program_path, [&record, &text](const std::string& file) {
    return systems::write_system_file(file, record, text);
  });
}

}  // namespace convert
