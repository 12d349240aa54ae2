/*
 * Offers five ideal filter responses in one pop-up and builds the chosen one in sequences[0]. The
 * forms table describes each kind; response_generator turns a table index into a function the menu
 * loop can call, and generate_response runs the form, checks the values and stores the samples.
 * Only frequencies are kept in params: the pulsations live in a local array while the form runs,
 * linked to their frequencies by run_linked_form.
 */
#include "signals/generation/impulse_responses.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "signals/dsp/ideal_responses.h"
#include "signals/generation/generation_frame.h"
#include "signals/generation/generation_parameters.h"
#include "ui/numbers.h"
#include "ui/windows.h"

namespace signals {
namespace {

using common::operator""_cp;

constexpr int menu_column = 11, menu_row = 7, form_column = 14;
constexpr int maximum_length = 512;

// The frequency lines of the three banded forms, after their length line.
std::string band_lines() {
  // These lines are fields 2 to 5. Each frequency comes right after its pulsation, as
  // linked_pulsation requires, and the numbering in generate_response depends on this order.
  return "Pulsación central (0≤wc≤π) :/@rads\\Frecuencia central (0≤fc≤½) :/@\\"
         "Ancho de banda (Bw) :/@rads\\Ancho de banda (Bf) :/@"_cp;
}

struct response_form {
  response_kind kind;
  int row;
  const char* comment;  // UTF-8, followed by the frequencies
};

// The order must match the items of the pop-up: choice 3, "Elimina banda", runs generators[2],
// which uses forms[2].
constexpr std::array<response_form, 5> forms{{
    {response_kind::low_pass, 9, "Respuesta impulsional de un filtro paso bajo, fc="},
    {response_kind::high_pass, 10, "Respuesta impulsional de un filtro paso alto, fc="},
    {response_kind::band_stop, 11, "Rpta. impulsional de filtro elimina banda, fc="},
    {response_kind::band_pass, 12, "Rpta. impulsional de un filtro paso banda, fc="},
    {response_kind::hilbert, 13, "Rpta. impulsional de un transformador de Hilbert, fc="},
}};

// The Hilbert transformer counts as banded, so it too has a centre frequency, a bandwidth and five
// fields.
bool banded(response_kind kind) { return kind != response_kind::low_pass && kind != response_kind::high_pass; }

std::string form_text(response_kind kind) {
  if (kind == response_kind::band_stop)
    return "Longitud (≤"_cp + ui::int_text(maximum_length) + ", impar) :/@muestras\\"_cp + band_lines();
  if (banded(kind)) return length_form_line() + band_lines();
  return length_form_line() + "Pulsación de corte (0≤wc≤π) :/@rads\\Frecuencia de corte (0≤fc≤½) :/@"_cp;
}

// A frequency in the comments: exponent form with 3 decimals ("2.500E-01").
std::string comment_frequency(long double f) { return ui::format_real(f, 9, 1); }

// The checks of each kind on the stored parameters. The cut-off of the low-pass and
// high-pass responses may be 1/2; a centre frequency may not, while a bandwidth may.
bool parameters_valid(response_kind kind, std::int32_t length, long double fc, long double bf) {
  if (!length_valid(length)) return false;
  if (!banded(kind)) return fc > 0 && fc <= 0.5L;
  // Comparing with 0 also works for negative lengths, where an odd one gives -1.
  if (kind == response_kind::band_stop && length % 2 == 0) return false;
  return fc > 0 && fc < 0.5L && bf > 0 && bf <= 0.5L;
}

bool generate_response(sequence_context& ctx, generation_parameters& params, const response_form& form) {
  ui::Toolkit& tk = ctx.tk;
  const bool with_band = banded(form.kind);
  // A reference, so the form edits the shared parameter itself: a cut-off typed for the low-pass
  // form is what the high-pass form opens with.
  sentinel_real& frequency = with_band ? params.centre_frequency : params.cutoff_frequency;
  const int field_count = with_band ? 5 : 3;

  // Entries 2 and 4 are the pulsations, mirrored by the frequencies in 3 and 5. The low-pass and
  // high-pass forms define no entries 4 and 5, so only the first link is handed to run_linked_form
  // for them.
  std::array<linked_pulsation, 2> links{{{2, {}}, {4, {}}}};
  define_parameter_field(tk, 1, params.length);
  define_pulsation_field(tk, links[0], frequency, ui::non_negative);
  define_parameter_field(tk, 3, frequency, 12, ui::real_exponent, ui::non_negative);
  if (with_band) {
    define_pulsation_field(tk, links[1], params.bandwidth, ui::non_negative);
    define_parameter_field(tk, 5, params.bandwidth, 12, ui::real_exponent, ui::non_negative);
  }
  run_linked_form(tk, form_column, form.row, form_text(form.kind),
                  std::span<linked_pulsation>(links.data(), with_band ? 2 : 1));
  ui::close_window(tk);
  // Fields 2 and 4 are not taken back, because their pulsations are worked out again from the
  // frequencies at the next opening.
  take_parameter_field(tk, 1, params.length);
  take_parameter_field(tk, 3, frequency);
  if (with_band) take_parameter_field(tk, 5, params.bandwidth);
  if (!form_complete(tk, field_count)) return false;

  const std::int32_t length = params.length;
  const long double fc = frequency.value;
  // For low-pass and high-pass this is whatever the banded forms left, perhaps the undefined value
  // -1; parameters_valid does not look at it for those kinds.
  const long double bf = params.bandwidth.value;
  if (!parameters_valid(form.kind, length, fc, bf)) return refuse(tk);

  // The samples follow the pulsations as the form left them, the checks the frequencies.
  const long double wc = links[0].pulsation;
  const long double bw = links[1].pulsation;
  // The first change to sequences[0], placed after every check so that a refused form leaves the
  // old contents alone.
  tipo_secuencia& work = begin_samples(ctx);
  // A negative length (allowed by the check) has no samples: the sequence is undefined.
  const std::vector<long double> h = ideal_response(form.kind, std::max(length, 0), wc, bw);
  for (std::int32_t n = 0; n < length; ++n)
    put_sample(work, n, {common::real6(h[static_cast<std::size_t>(n)]), common::real6()});

  // The longest text, Hilbert's, takes 53 + 9 + 5 + 9 = 76 characters when each frequency has
  // nine, as in "2.500E-01", and so fits the 78 that finish_samples keeps.
  std::string comment = common::utf8_to_cp437(form.comment) + comment_frequency(fc);
  if (with_band) comment += ", Bf=" + comment_frequency(bf);
  finish_samples(ctx, length, comment);
  return true;
}

// The generator type is a plain function pointer with no room for a table index, so the index is
// fixed at compile time instead.
template <std::size_t entry>
bool response_generator(sequence_context& ctx, generation_parameters& params) {
  return generate_response(ctx, params, forms[entry]);
}

constexpr std::array<generator, 5> generators{response_generator<0>, response_generator<1>,
                                              response_generator<2>, response_generator<3>,
                                              response_generator<4>};

}  // namespace

bool impulse_response_menu(sequence_context& ctx, generation_parameters& params) {
  // Local, so the pop-up opens on its first entry at each call and remembers the choice only while
  // its loop runs.
  int last_choice = 1;
  return run_generator_menu(ctx, params, menu_column, menu_row,
                            "Paso bajo\\Paso alto\\Elimina banda\\Paso banda\\Transformador de Hilbert",
                            generators, last_choice);
}

}  // namespace signals
