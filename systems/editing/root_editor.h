// "Editar ceros y polos": the zeros and poles of the current system and its K typed on the
// transfer-function editor's screen, one entry per real root or conjugate pair, each given
// as C·exp(jΘ) with Θ = τ·2π; on Space they become the system and its coefficients are
// computed again.
#pragma once

#include <cstddef>
#include <span>

#include "common/complex.h"
#include "systems/design/system_record.h"
#include "systems/system_context.h"
#include "ui/toolkit.h"

namespace systems {

// τ must stay below this (2πτ below 2000 rad).
inline constexpr long double max_root_fraction = 318.3098861837907L;

// The root of an entry: the real C·cos(2πτ) when 2τ is an integer, otherwise the member of
// the pair C·exp(±j2πτ) with the positive imaginary part.
common::complex root_from_polar(long double C, long double tau);

// Roots that the entries stand for, counting both members of each pair.
std::size_t roots_with_conjugates(std::span<const common::complex> entries);

// Removes the lower members of the pairs from the current system and edits copies of K and
// the lists; Escape puts the conjugates back and changes nothing else. The mode screen is
// redrawn after Space.
void edit_zeros_and_poles(system_context& ctx);

// What Space does with the edited entries (upper members only, each list within 32 roots
// with its conjugates): they replace K, ceros and polos; datos 3; common roots cancelled;
// the conjugates put back; the coefficients computed (which sets ok); while ok the
// stability check; Rpta_Imp_Ini = Rpta_Imp_Fin = -1; tipo 7.
void accept_zeros_and_poles(ui::Toolkit& tk, tipo_ficha_filtro& record, long double K,
                            std::span<const common::complex> zeros, std::span<const common::complex> poles);

}  // namespace systems
