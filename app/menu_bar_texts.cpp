// The two bars of the program with every item, and the card and printer items they share.
#include <array>
#include <string>

#include "app/menu_bar.h"
#include "common/cp437.h"
#include "graphics/kernel/video_cards.h"

namespace app {
namespace {

using common::operator""_cp;

// A character code that goes into exit_keys; the hot keys below are scan codes and go into
// exit_ext_keys, so 27 and a scan code of the same number cannot be confused.
constexpr std::uint8_t escape_key = 27;

// Scan codes of the hot keys.
constexpr std::uint8_t alt_r = 19, alt_t = 20, alt_i = 23, alt_a = 30, alt_s = 31, alt_d = 32,
                       alt_g = 34;
constexpr std::uint8_t f1 = 59, f4 = 62;

// The position of an item, counted from 1, is the number the dispatcher receives. The eight fixed
// items put the card text at 9 and the printer text at 10, and shell.cpp compares against those
// numbers, so an item added here shifts both.
std::string representation_items(int graphics_card, int printer_pins) {
  // The suffix on the last piece covers the whole joined literal. The closing backslash separates
  // "Límites" from the card text added after it.
  return "Partes real e imaginaria\\Parte real\\Parte imaginaria\\Módulo y fase\\Módulo\\Fase\\"
         "Comparar secuencias\\Límites\\"_cp +
         card_item(graphics_card) + "\\" + printer_item(printer_pins);
}

// Also eight fixed items, so card and printer fall on 9 and 10 here too and one settings command
// can serve both bars.
std::string graphics_items(int graphics_card, int printer_pins) {
  return "Atenuación α(w)\\Módulo │H(exp(jw))│\\Fase de H(exp(jw))\\Retardo de grupo -dφ/dw\\"
         "Respuesta impulsional\\Diagrama polos-ceros\\Comparar sistemas\\Límites\\"_cp +
         card_item(graphics_card) + "\\" + printer_item(printer_pins);
}

// Column of the card and printer items in each bar.
constexpr int sequence_card_column = 3;
// Must stay the index that build_system_bar gives to graphics_items, or rebuild_card_items would
// overwrite another list.
constexpr int system_card_column = 4;

// Empties both key sets, so it has to run before a builder adds its own scan codes.
void set_common_keys(menu_bar& bar) {
  bar.exit_keys.reset();
  bar.exit_keys.set(escape_key);
  bar.exit_ext_keys.reset();
}

// Puts empty lists from from_column to the end of the array, which also removes items left by an
// earlier build of the same bar.
void clear_pull_downs(menu_bar& bar, int from_column) {
  for (int c = from_column; c < static_cast<int>(bar.pull_downs.size()); ++c)
    bar.pull_downs[static_cast<std::size_t>(c)] = pull_down{};
}

// Comes last in a build because the lists are measured with their final text. The two flags belong
// to the shared toolkit, not to the bar, so building either bar sets them for both.
void finish_build(menu_bar& bar, ui::Toolkit& tk) {
  measure_pull_downs(tk, bar, 0);
  tk.menu.keep_pull_down = true;
  tk.menu.pull_down_mode = true;
}

}  // namespace

std::string card_item(int graphics_card) { return "Tarjeta " + graphics::card_name(graphics_card); }

// With 24 pins the item reads "Impresión 24 agujas". The number is fixed in the text when the list
// is built, so a changed setting shows only after rebuild_card_items.
std::string printer_item(int printer_pins) {
  return "Impresión "_cp + std::to_string(printer_pins) + " agujas";
}

void build_sequence_bar(menu_bar& bar, ui::Toolkit& tk, int graphics_card, int printer_pins) {
  const auto& colours = tk.colours;
  bar.column_count = 5;
  bar.bar_text = " Generación    Tratamiento   Representar   Archivo       Sistemas     "_cp;
  bar.bar_row = 3;
  bar.box_bottom = 23;
  bar.bar_attr = colours[0];
  bar.selected_column_attr = colours[1];
  bar.selected_item_attr = colours[2];
  bar.hot_letter_attr = colours[3];
  bar.pull_down_attr = 7;
  set_common_keys(bar);
  // These five scan codes are the ones listed in sequence_hot_keys of shell.cpp. A code added only
  // here would leave the bar but find no column there, and the current pull-down would simply be
  // opened again.
  for (std::uint8_t scan : {alt_r, alt_t, alt_a, alt_s, alt_g}) bar.exit_ext_keys.set(scan);
  for (std::uint8_t scan = f1; scan <= f4; ++scan) bar.exit_ext_keys.set(scan);

  bar.pull_downs[1].items = "Señales\\Respuestas impulsionales\\Ventanas\\Ecuación en diferencias\\"
                            "Editar secuencia"_cp;
  bar.pull_downs[2].items =
      "Combinación lineal\\Producto\\Convolución lineal\\Filtrado\\Mediana\\Muestra a muestra\\"
      "x[-n]\\Retardo\\Desplazamiento circular\\Generar periodicidad\\FFT\\DFT\\Predicción lineal\\"
      "Diezmado\\Intercalado de ceros\\Polímetro"_cp;
  bar.pull_downs[3].items = representation_items(graphics_card, printer_pins);
  // "Salir" has to remain item 10, the number that leaving() tests; items 8 and 9 go to the board
  // commands.
  bar.pull_downs[4].items = "Leer secuencia\\Directorio\\Borrar secuencia\\Guardar secuencia\\"
                            "Editar comentario\\Actualizar dir\\Imprimir secuencia\\Test D/A\\"
                            "Conversión D/A\\Salir"_cp;
  clear_pull_downs(bar, 5);  // "Sistemas" switches the mode at once
  finish_build(bar, tk);
}

// May be called again on a bar already in use, when the kind of system changes. A tipo outside 0
// to 7 leaves lists 1 to 3 as they were.
void build_system_bar(menu_bar& bar, ui::Toolkit& tk, int tipo, int graphics_card,
                      int printer_pins) {
  const auto& colours = tk.colours;
  bar.column_count = 6;
  bar.bar_text = " Tipo        IIR:aprox   Datos       Gráficos    Archivo     Secuencias "_cp;
  bar.bar_row = 3;
  bar.box_bottom = 23;
  bar.bar_attr = colours[0];
  bar.selected_column_attr = colours[1];
  bar.selected_item_attr = colours[11];
  bar.hot_letter_attr = colours[3];
  bar.pull_down_attr = colours[10];
  set_common_keys(bar);
  for (std::uint8_t scan : {alt_t, alt_i, alt_a, alt_s, alt_d, alt_g}) bar.exit_ext_keys.set(scan);

  const std::string filter_types =
      "Paso bajo\\Paso banda\\Paso alto\\Elimina banda\\Multibanda\\Transformador de Hilbert\\"
      "Derivador";
  const std::string approximations = "Butterworth\\Chebychev\\Inversa Chebychev\\Elíptica"_cp;
  const std::string design_data =
      "Mostrar especificaciones\\Filtro IIR: Respuesta frecuencial\\"
      "Filtro FIR: Respuesta frecuencial\\Filtro FIR: Respuesta impulsional\\"
      "Función de transferencia\\Mostrar datos del filtro"_cp;
  const std::string system_editing =
      "Volver a especificaciones\\Editar ceros y polos\\Editar coeficientes\\Sistema inverso\\"
      "Conexión en cascada\\Conexión en paralelo"_cp;
  if (tipo >= 0 && tipo <= 3) {
    bar.pull_downs[1].items = filter_types;
    bar.pull_downs[2].items = approximations;
    bar.pull_downs[3].items = design_data;
  } else if (tipo >= 4 && tipo <= 6) {  // FIR-only types have no IIR approximation
    bar.pull_downs[1].items = filter_types;
    // The clearing matters on a rebuild: going from tipo 2 to tipo 5 would otherwise keep the four
    // approximations on show.
    bar.pull_downs[2].items.clear();
    bar.pull_downs[3].items = design_data;
  } else if (tipo == 7) {  // a transfer function is edited, not specified
    bar.pull_downs[1].items.clear();
    bar.pull_downs[2].items.clear();
    bar.pull_downs[3].items = system_editing;
  }
  bar.pull_downs[4].items = graphics_items(graphics_card, printer_pins);
  // Items 1 to 6 are file commands, 7 to 9 belong to the board and 10 is "Salir"; the dispatcher
  // relies on these limits.
  bar.pull_downs[5].items = "Leer sistema\\Directorio\\Borrar sistema\\Guardar sistema\\"
                            "Actualizar dir\\Imprimir sistema\\Test de filtrado\\"
                            "Filtrado analógico\\Demostraciones\\Salir"_cp;
  clear_pull_downs(bar, 6);  // "Secuencias" switches the mode at once
  finish_build(bar, tk);
}

// Updates both bars whichever is on screen, so the other one is right after a mode switch. The
// lists are measured again because a new card name can change their width; nothing is drawn here.
void rebuild_card_items(menu_bar& sequence_bar, menu_bar& system_bar, int graphics_card,
                        int printer_pins) {
  pull_down& representation = sequence_bar.pull_downs[sequence_card_column];
  representation.items = representation_items(graphics_card, printer_pins);
  measure_pull_down(representation);
  pull_down& graphics = system_bar.pull_downs[system_card_column];
  graphics.items = graphics_items(graphics_card, printer_pins);
  measure_pull_down(graphics);
}

}  // namespace app
