// The band table of the FIR-only types (multiband, Hilbert transformer, differentiator) as
// the specification commands build and order it.
#pragma once

#include "systems/design/system_record.h"

namespace systems {

// The band table of a standard specification (tipo 0 to 3): the passbands and stopbands
// that the edges and attenuations describe, from 0 to the edge at half the sampling rate
// (0.5, pi). Sets n_bandas and bandesp; other codes leave the table as it was.
void bands_from_standard_specification(tipo_ficha_filtro& record);

// A band with undefined edges and attenuation: a passband, every real -1.
tipo_banda undefined_band();

// The bands in ascending order of their lower edge fci; bands with equal edges keep their
// order.
void sort_bands_by_lower_edge(tipo_ficha_filtro& record);

}  // namespace systems
