// The arithmetic of the connections of systems held in the combination store: the plot
// limits they share, the series connection H1·Hi and the parallel connection H1 + Hi, each
// folding one slot into slot 1.
#pragma once

#include <span>

#include "systems/design/roots.h"
#include "systems/design/system_record.h"

namespace systems {

// limap and limma that are above 0 := 2/10 of themselves: a designed filter's limits for
// the passband detail, brought to the scale of systems given directly.
void scale_passband_limits(tipo_ficha_filtro& record);

// Every slot takes the smallest of the lower plot limits (limf0, lima0, Rpta_Imp_Ini) and the
// largest of the upper ones (limf, limaa, limap, limma, limmp, semieje, Rpta_Imp_Fin).
void unify_plot_limits(std::span<tipo_ficha_filtro> slots);

// One step of the series connection: the poles of first that equal zeros of other cancel,
// and the zeros of first that equal poles of other; then, unless either list would pass 32
// roots (false, first then holds the cancelled lists), the zeros and poles of other are
// appended to those of first, the orders n added and the two K multiplied. The coefficients
// are not touched. The cancelled roots leave both records.
bool cascade_into(tipo_ficha_filtro& first, tipo_ficha_filtro& other);

enum class parallel_status {
  combined,
  too_many_roots,  // a product polynomial would pass 32 roots
  roots_failed,    // the roots of the new numerator could not be found (code given)
  failed,          // an expansion failed or the sum vanished
};
struct parallel_outcome {
  parallel_status status = parallel_status::failed;
  root_code code = roots_found;
  bool roots_searched = false;
};

// One step of the parallel connection, H1 + Hi = (K1·N1·Di + Ki·Ni·D1) / (D1·Di) with N and
// D the monic polynomials of the zeros and poles: the poles of first followed by those of
// other; the numerator's two products added on equal powers of z (the shorter one aligned on
// the lowest power), K its first non-zero coefficient, its roots the zeros (searched on the
// sum divided by K, so that a small gain does not hide roots from the search); the
// coefficients computed from the roots; n the sum of the orders. first changes only when
// combined. roots_searched tells whether the zeros were searched, for the caller to report
// the search as the program does (report_root_search).
parallel_outcome parallel_into(tipo_ficha_filtro& first, const tipo_ficha_filtro& other);

}  // namespace systems
