// Message windows: a titled box near the bottom of the screen with one line of text, a beep
// and a wait for any key, after which the box disappears.
#pragma once

#include "ui/toolkit.h"

namespace ui {

enum class message {
  incorrect_data,            // "Datos incorrectos o secuencia indefinida"
  undefined_data,            // "Hay datos necesarios indefinidos"
  incorrect_limits,          // "Límites incorrectos o secuencia indefinida"
  directory_full,            // "Directorio demasiado grande"
  nothing_to_compare,        // "No hay secuencias que comparar"
  no_system,                 // "No hay sistema válido para filtrar"
  order_too_high,            // "Orden del sistema excesivo (n≤32)"
  bad_specification,         // "Especificaciones del filtro incorrectas"
  unstable,                  // "El sistema es inestable"
  unstable_inverse,          // "El sistema inverso es inestable"
  null_numerator,            // "El numerador no puede ser nulo"
  null_denominator,          // "El denominador no puede ser nulo"
  not_causal,                // "El sistema dado no es causal"
  no_system_data,            // "Datos incorrectos o no existe sistema"
  cascade_impossible,        // "Conexión en cascada imposible"
  parallel_impossible,       // "Conexión en paralelo imposible"
  printer_not_ready,         // "Impresora no preparada para el listado"
  unrecognised_file_format,  // "Formato de fichero no reconocido"
  risky_system,              // "El sistema cargado puede provocar error"
  divergent,                 // "Cálculo divergente. Compruebe el filtro."
  fir_impossible,            // "No se puede calcular filtro FIR."
  multiband_iir_impossible,  // "No se puede calcular IIR multibanda"
};

void show_message(Toolkit& tk, message which);
// "No se han podido calcular los ceros (n)" or "... los polos (n)"; empties the type-ahead
// buffer first, so keys typed during the computation do not close it at once.
void show_roots_failed(Toolkit& tk, bool zeros, int count);
// "No se puede usar la placa " and the code.
void show_board_unusable(Toolkit& tk, int code);

// The " Error I/O " window; code 0 shows nothing, 200 is "Carácter ilegal en nombre".
void show_io_error(Toolkit& tk, int code);
// The same window with the sequence files' frame: red on a colour card, 7 on a monochrome one.
void show_sequence_io_error(Toolkit& tk, int code);

}  // namespace ui
