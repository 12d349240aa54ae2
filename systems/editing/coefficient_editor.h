// "Editar coeficientes": the numerator and denominator of the current system and its K typed
// on the transfer-function editor's screen; on Space they become the system, normalised,
// with its zeros and poles found again.
#pragma once

#include <span>

#include "systems/design/system_record.h"
#include "systems/system_context.h"
#include "ui/toolkit.h"

namespace systems {

// Edits copies of K, num and den; Escape leaves the system as it was. Lists hold 1 to 33
// coefficients; the mode screen is redrawn after Space.
void edit_coefficients(system_context& ctx);

// What Space does with the edited values (1 to 33 coefficients each): they replace K, num,
// nnum, den and nden; the coefficients are normalised; then, while ok, datos 4 and tipo 7,
// the roots of the system, common roots cancelled (the coefficients computed again when
// some were), the stability check. Rpta_Imp_Ini = Rpta_Imp_Fin = -1 in every case.
void accept_coefficients(ui::Toolkit& tk, tipo_ficha_filtro& record, long double K,
                         std::span<const long double> num, std::span<const long double> den);

}  // namespace systems
