#include <array>
#include <string>

#include "app/ondaria.h"
#include "app/status_areas.h"
#include "common/cp437.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace app {
namespace {

using common::operator""_cp;

constexpr std::array<const char*, 8> type_names{
    "Paso bajo", "Paso banda", "Paso alto", "Elimina banda", "Multibanda", "Hilbert", "Derivador", "Ninguno"};
constexpr std::array<const char*, 6> approximation_names{
    "Butterworth", "Chebychev", "Inversa Chebychev", "Elíptica", "Rizado constante (FIR)", "Ninguna"};

// A record read from a file may carry any code: one outside the table names nothing.
template <std::size_t N>
std::string name_of(const std::array<const char*, N>& names, std::uint8_t code) {
  return code < N ? common::utf8_to_cp437(names[code]) : std::string();
}

// The header is padded to the width of the sequence-mode header, which it replaces.
constexpr int header_width = 42;

}  // namespace

void draw_system_status(Ondaria& app) {
  ui::Toolkit& tk = app.ui;
  const systems::tipo_ficha_filtro& record = app.sys.current;
  for (int row : {24, 25}) put_screen_text(tk, 1, row, std::string(80, ' '), tk.colours[4]);

  ui::write_screen(tk, 19, 2, ui::pad_text("      - DISEÑO DE ONDARIA -     "_cp, ' ', -header_width));
  ui::write_screen(tk, 3, 24, "Tipo de filtro : " + name_of(type_names, record.tipo));
  ui::write_screen(tk, 40, 24, "Aproximación : "_cp + name_of(approximation_names, record.aproximacion));
  ui::write_screen(tk, 3, 25, "Fichero : " + record.nombre.str());

  // Opening a window clears it with the current attribute; dropping it leaves it cleared.
  ui::open_window(tk, 1, 4, 80, 23);
  ui::drop_window(tk);
  draw_specification_chart(tk, record, app.comparing_systems);
}

}  // namespace app
