// The names and plot limits a comparison shares among its designs.
#include <algorithm>

#include "graphics/system_plots/system_comparison.h"
#include "systems/design/system_combination.h"

namespace graphics {
namespace {

constexpr std::size_t name_capacity = 60;

// "/DATOS/AB      .SIS" is "AB.SIS".
std::string file_name_of(std::string_view path) {
  // A path without a slash is kept whole.
  const std::size_t separator = path.find_last_of('/');
  if (separator != std::string_view::npos) path.remove_prefix(separator + 1);
  std::string name;
  // Blanks are dropped wherever they stand, so one inside a name disappears too.
  for (const char c : path)
    if (c != ' ') name += c;
  return name;
}

// Serves both directions, from the designs to the current system and back after the limits form. A
// limit left out of this list would not be shared.
void copy_plot_limits(const systems::tipo_ficha_filtro& from, systems::tipo_ficha_filtro& to) {
  to.limf0 = from.limf0;
  to.limf = from.limf;
  to.lima0 = from.lima0;
  to.limaa = from.limaa;
  to.limap = from.limap;
  to.limma = from.limma;
  to.limmp = from.limmp;
  to.semieje = from.semieje;
  to.Rpta_Imp_Ini = from.Rpta_Imp_Ini;
  to.Rpta_Imp_Fin = from.Rpta_Imp_Fin;
}

}  // namespace

std::string design_name_list(std::span<const systems::tipo_ficha_filtro> designs) {
  std::string list;
  for (std::size_t s = 0; s < designs.size(); ++s) {
    if (s > 0) list += " | ";
    list += file_name_of(designs[s].nombre.view());
  }
  // The cut counts characters, so it may fall inside the last name; a shorter list is returned
  // whole.
  return list.substr(0, name_capacity);
}

void combine_design_limits(std::span<systems::tipo_ficha_filtro> designs, systems::tipo_ficha_filtro& current) {
  if (designs.empty()) return;
  systems::unify_plot_limits(designs);
  // After unifying, all designs hold the same limits, so the first can stand for them all.
  copy_plot_limits(designs[0], current);
}

void apply_comparison_limits(const systems::tipo_ficha_filtro& current, std::span<systems::tipo_ficha_filtro> designs) {
  for (systems::tipo_ficha_filtro& d : designs) copy_plot_limits(current, d);
}

}  // namespace graphics
