// A design typed through the system-mode commands and dialogs, saved with "Guardar sistema",
// read back with "Leer sistema" into a fresh current system, and the file and listings
// compared on the way. Built on the system file fixture: a temporary current directory, the
// clock on Wednesday 3 July 2024 and screens caught at <CtrlAlt>.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "systems/design/system_response.h"
#include "systems/entry/specification_commands.h"
#include "systems/entry/specification_rows.h"
#include "systems/files/system_dialog_fixture.h"
#include "systems/files/system_file_commands.h"
#include "systems/files/system_listing.h"

namespace design_save_read_test {

using namespace system_dialog_test;
using systems::tipo_ficha_filtro;

constexpr long double two_pi = 6.283185307179586476925L;

// A row of the specification screen (1..13) and the text typed into it.
using typed_row = std::pair<int, std::string>;

// A page of the band editor: its kind and the texts typed as fc1, fc2 and α.
struct typed_band {
  bool stopband;
  std::string low, high, alpha;
};

// A stretch of the response to check, in normalised frequency, and the attenuation it holds:
// at most alpha in a passband, at least alpha in a stopband.
struct mask_band {
  long double low, high;
  bool pass;
  long double alpha;
};

// Offset in the record of the field a specification row shows.
inline std::size_t field_offset(int row) {
  return row == 13 ? offsetof(tipo_ficha_filtro, n)
                   : offsetof(tipo_ficha_filtro, wp1) + static_cast<std::size_t>(row - 1) * sizeof(common::real6);
}
inline std::size_t field_size(int row) { return row == 13 ? 2 : sizeof(common::real6); }
// The pulsation and normalised frequency rows set each other.
inline int partner_row(int row) {
  if (row > 12 || row % 3 == 0) return 0;
  return row % 3 == 1 ? row + 1 : row - 1;
}

inline const std::uint8_t* bytes_of(const tipo_ficha_filtro& r) { return reinterpret_cast<const std::uint8_t*>(&r); }

class DesignSaveReadFixture : public SystemDialogFixture {
 protected:
  static constexpr int leer = 1, guardar = 4;

  // A fresh program state, then tipo and aproximacion chosen from their menus. Each choice
  // checks the still undefined specification and answers with a message: any key.
  void choose(std::uint8_t tipo, std::uint8_t aproximacion) {
    systems::init_systems(state);
    marks = {};
    run_keys("x", [&] { systems::filter_type_command(ctx, tipo + 1); });
    if (aproximacion != systems::aprox_fir) run_keys("x", [&] { systems::approximation_command(ctx, aproximacion + 1); });
  }

  // The keys that walk down the rows in use of a screen on `as_shown` and type the values,
  // then Space. Rows not in use are left out; `typed` gets the rows that were typed.
  static std::string screen_keys(const tipo_ficha_filtro& as_shown, std::vector<typed_row> values,
                                 std::vector<int>& typed) {
    const systems::row_set in_use = systems::enabled_rows(as_shown, false);
    const auto next = [&](int from) {
      for (int r = from % 13 + 1;; r = r % 13 + 1)
        if (systems::contains(in_use, r)) return r;
    };
    std::sort(values.begin(), values.end());
    std::string keys;
    int at = next(13);
    for (const auto& [row, text] : values) {
      if (!systems::contains(in_use, row)) continue;
      while (at != row) {
        keys += "<Down>";
        at = next(at);
      }
      // A digit starts the edit with itself; a letter needs Enter first.
      const bool starts_edit = std::isdigit(static_cast<unsigned char>(text[0])) != 0 || text[0] == '(' || text[0] == '.';
      keys += (starts_edit ? "" : "<Enter>") + text + "<Enter>";
      typed.push_back(row);
      at = next(row);
    }
    return keys + " ";
  }

  // The band editor's keys: L on the first page, every band on its own page (a new one
  // opened with Ins), then Space.
  static std::string band_keys(const std::string& length, const std::vector<typed_band>& bands) {
    std::string keys = length + "<Enter>";  // the cursor moves to "Banda"
    for (std::size_t k = 0; k < bands.size(); ++k) {
      const typed_band& b = bands[k];
      if (k > 0) keys += "<Ins><Down>";
      if (b.stopband) keys += "<Enter>";  // toggles "de paso" to "atenuada"
      keys += "<Down><Down>" + b.low + "<Enter><Down>" + b.high + "<Enter>" + b.alpha + "<Enter>";
    }
    return keys + " ";
  }

  // Every screen of "Mostrar datos del filtro", with its attributes, a key after each.
  struct listing {
    std::vector<std::string> screens;
    std::vector<std::vector<std::uint8_t>> attributes;
  };
  listing show_listing() {
    shots.clear();
    attribute_shots.clear();
    std::string script;
    for (int page = 0; page < 40; ++page) script += "<CtrlAlt><Enter>";
    hm.type(script);  // keys left over are dropped by the next script
    try {
      systems::show_system_data(ctx);
    } catch (const test_support::program_ended&) {
      ADD_FAILURE() << "the listing asked for more than 40 keys";
    }
    return {shots, attribute_shots};
  }

  // The checks of one design: saved as base with comment, read back into a fresh current
  // system. `typed` names the specification rows typed, which the file must keep.
  void save_and_read_back(const std::string& base, const std::string& comment, const std::vector<int>& typed) {
    const tipo_ficha_filtro designed = state.current;
    const listing before = show_listing();
    ASSERT_FALSE(before.screens.empty());
    EXPECT_TRUE(shows(before.screens[0], "Factor constante de la función H(z)"));

    run_keys(base + "<Enter>" + comment + "<Enter>", [&] { systems::system_file_command(ctx, guardar); });
    const std::string file_name = base + ".SIS";
    ASSERT_TRUE(exists(file_name));
    const tipo_ficha_filtro saved = state.current;
    const std::string file = contents_of(file_name);
    const bool band_type = systems::uses_band_table(designed.tipo);
    ASSERT_EQ(file.size(), band_type ? 1957U : 1647U);
    const auto byte = [&file](std::size_t at) { return static_cast<std::uint8_t>(file[at]); };

    // The comment field: its length, the two markers around the text, zeros after them.
    EXPECT_EQ(byte(0), comment.size() + 2);
    EXPECT_EQ(byte(1), 8);
    EXPECT_EQ(file.substr(2, comment.size()), comment);
    EXPECT_EQ(byte(2 + comment.size()), 26);
    for (std::size_t at = 3 + comment.size(); at < 79; ++at) EXPECT_EQ(byte(at), 0) << "comment byte " << at;

    // Past the comment the file is the designed record, but for the file name and the
    // specification fields the design does not use, which become undefined (-1).
    const std::size_t name_from = offsetof(tipo_ficha_filtro, nombre), name_to = name_from + 61;
    const std::size_t spec_from = offsetof(tipo_ficha_filtro, wp1), spec_to = offsetof(tipo_ficha_filtro, limf0);
    const common::real6 undefined(-1.0L);
    for (std::size_t at = 79; at < file.size(); ++at) {
      if (at >= name_from && at < name_to) continue;
      if (at >= spec_from && at < spec_to) continue;
      EXPECT_EQ(byte(at), bytes_of(designed)[at]) << "record byte " << at;
    }
    for (std::size_t at = spec_from; at < spec_to; at += sizeof(common::real6)) {
      const bool kept = std::memcmp(file.data() + at, bytes_of(designed) + at, sizeof(common::real6)) == 0;
      const bool cleared = std::memcmp(file.data() + at, undefined.bytes.data(), sizeof(common::real6)) == 0;
      EXPECT_TRUE(kept || cleared) << "specification field at " << at;
    }
    // What was typed and its partner stay as typed.
    for (const int row : typed) {
      for (const int r : {row, partner_row(row)}) {
        if (r == 0) continue;
        EXPECT_EQ(std::memcmp(file.data() + field_offset(r), bytes_of(designed) + field_offset(r), field_size(r)), 0)
            << "typed row " << r;
      }
    }
    EXPECT_EQ(directory_entries().back(), (listed_entry{base + std::string(8 - base.size(), ' ') + ".SIS",
                                                        "Miércoles 3-7-2024"_cp, comment}));

    systems::init_systems(state);
    ASSERT_EQ(state.current.ok, 0);
    run_keys(base + "<Enter>", [&] { systems::system_file_command(ctx, leer); });
    const tipo_ficha_filtro& read = state.current;
    EXPECT_EQ(read.comentario.str(), comment);
    EXPECT_EQ(saved.nombre.str(), at(file_name));
    // A name typed without a mask is opened as the directory file lists it, padded, and kept
    // as the plain path.
    EXPECT_EQ(read.nombre.str(), at(base + ".SIS"));
    // The record read is the one the save left in memory.
    const std::size_t compared_to = band_type ? file.size() : offsetof(tipo_ficha_filtro, n_bandas);
    for (std::size_t at = 79; at < compared_to; ++at) {
      if (at >= name_from && at < name_to) continue;
      EXPECT_EQ(bytes_of(read)[at], bytes_of(saved)[at]) << "read byte " << at;
    }
    EXPECT_EQ(read.n_bandas, band_type ? designed.n_bandas : 0);

    // The same session lists the system read as it listed the one designed.
    const listing after = show_listing();
    EXPECT_EQ(after.screens, before.screens);
    EXPECT_TRUE(after.attributes == before.attributes);
  }

  // -20 log10 |H(e^jw)| at normalised frequency f, from the coefficients.
  static long double attenuation(const tipo_ficha_filtro& r, long double f) {
    return -20 * std::log10(common::c_modulus(systems::evaluate_coefficients(r, two_pi * f)));
  }
  static std::vector<long double> samples(const mask_band& band) {
    std::vector<long double> out;
    for (int i = 0; i <= 100; ++i) out.push_back(band.low + (band.high - band.low) * i / 100);
    return out;
  }
};

}  // namespace design_save_read_test
