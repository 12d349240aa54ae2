/*
 * Edits or shows the band table of a FIR specification, one form page per band. band_pages binds
 * the toolkit's form fields to the band of the current page, run_page runs the form step by step,
 * and take_step carries each step back into the record. edit_bands works directly on the current
 * system, so it saves the count, the bands and the length first and restores them unless Space
 * accepts. show_bands uses the same pages on a private copy and reads the keys itself.
 */
#include "systems/entry/specification_band_editor.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "common/cp437.h"
#include "platform/bios_keys.h"
#include "systems/entry/specification_bands.h"
#include "systems/entry/specification_design.h"
#include "ui/form_layout.h"
#include "ui/form_view.h"
#include "ui/forms.h"
#include "ui/numbers.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace systems {
namespace {

using common::operator""_cp;

constexpr int form_column = 40, form_row = 8;
constexpr int hint_row = 25;
constexpr std::uint8_t escape_key = 27, space_key = 32;

// Fields of a page.
constexpr int length_field = 1, kind_field = 3, low_w_field = 4, low_f_field = 5, high_w_field = 6,
              high_f_field = 7, ripple_field = 8;

const std::string& page_form_text() {
  static const std::string text = "/L =@\\/"_cp + std::string(22, '\xC4') +
                                  "\\/Banda@de paso/atenuada@\\/wc1 =@\\/fc1 =@\\/wc2 =@\\/fc2 =@\\/α =@dB"_cp;
  return text;
}
// Both words must be spelled as in page_form_text; take_step recognises the kind by comparing the
// field's text with the first.
constexpr const char* passband_choice = "de paso";
constexpr const char* stopband_choice = "atenuada";

constexpr std::array<const char*, 3> band_type_titles{" Multibanda ", " Hilbert ", " Derivador "};

std::string band_type_title(std::uint8_t tipo) {
  // The titles stand in the order of consecutive tipo values from tipo_multibanda on, and
  // uses_band_table keeps other types away from the index.
  return uses_band_table(tipo) ? band_type_titles[static_cast<std::size_t>(tipo - tipo_multibanda)] : "";
}

long double two_pi() { return 2 * common::real6_pi(); }

// What the pages show and edit: the current system, or a copy of it when only viewed.
class band_pages {
 public:
  band_pages(ui::Toolkit& tk, tipo_ficha_filtro& record, bool viewing)
      : tk_(tk), record_(record), viewing_(viewing) {}

  // The callers change this index directly; it must stay below count(), as band() uses it
  // unchecked.
  std::size_t page = 0;

  std::size_t count() const { return band_count(record_); }
  tipo_banda& band() { return record_.bandesp[page]; }

  // Opens the box the form will find standing, and the hint row beneath.
  void open() {
    ui::open_window(tk_, 1, hint_row, 80, hint_row);
    ui::paint_window(tk_, tk_.colours[4]);
    // The layout is computed from the field table, so the fields have to be defined before the box
    // can be sized.
    bind();
    const ui::form_layout layout = lay_out_form(page_form_text(), tk_.fields, form_column, form_row);
    tk_.next_window_framed = true;
    ui::open_window(tk_, layout.box.x1, layout.box.y1, layout.box.x2, layout.box.y2);
    ui::paint_window(tk_, normal_attr());
  }

  void close() {
    // Two calls for the two windows of open: the form box and the hint row.
    ui::close_window(tk_);
    ui::close_window(tk_);
  }

  // The frame with its title, page counter and footer, and the hint row.
  void draw_frame() {
    ui::draw_single_frame(tk_, normal_attr());
    ui::set_title(tk_, 2, band_type_title(record_.tipo), tk_.colours[5]);
    const std::string counter = " " + ui::int_text(static_cast<long long>(page + 1)) + "/" +
                                ui::int_text(static_cast<long long>(count())) + " ";
    const int inner = tk_.current.x2 - tk_.current.x1 + 1;
    // The column depends on the counter's length, so it ends at the same place near the right
    // edge: " 1/3 " takes 5 columns and " 10/12 " takes 7.
    ui::set_title(tk_, inner - static_cast<int>(counter.size()), counter, tk_.colours[5]);
    ui::set_footer(tk_, 3, viewing_ ? " <ESC> Salir " : " <SPACE> Aceptar ", tk_.colours[5]);
    std::string hint = "<PgUp> Anterior, <PgDwn> Siguiente, ";
    if (viewing_)
      hint += "<ESC> Salir";
    else
      hint += (can_add() ? "<INS> Añadir, <DEL> Borrar"_cp : std::string("<DEL> Borrar"));
    ui::write_screen(tk_, 1, hint_row, ui::pad_text(hint, ' ', -80));
  }

  bool can_add() const { return count() < max_bands; }

  // The field table of the page shown: the length, the kind as its choice text, the edges
  // and the attenuation straight in the band (a negative value is undefined).
  void bind() {
    length_ = record_.n;
    kind_text_ = band().kind == 0 ? passband_choice : stopband_choice;
    ui::define_field(tk_, length_field, &length_, 2, ui::integer16, true, length_ < 0, ui::non_negative);
    ui::define_field(tk_, 2, std::monostate{}, 0, ui::text_line, true, false, ui::any_sign);
    ui::define_field(tk_, kind_field, &kind_text_, 8, ui::choice_field, false, false, ui::any_sign);
    tipo_banda& b = band();
    const std::array<std::pair<int, common::real6*>, 5> reals{
        {{low_w_field, &b.wci}, {low_f_field, &b.fci}, {high_w_field, &b.wcs}, {high_f_field, &b.fcs},
         {ripple_field, &b.a}}};
    for (const auto& [field, value] : reals) {
      const bool edge = field != ripple_field;
      ui::define_field(tk_, field, value, edge ? 11 : 6, edge ? ui::real_exponent : ui::real_fixed, true,
                       static_cast<long double>(*value) < 0, ui::non_negative);
    }
  }

  // Takes one step of the form back into the record: the length, the kind, and for an edge
  // its other form (an emptied edge empties both).
  void take_step(const tipo_banda& before) {
    record_.n = tk_.fields[length_field].undefined ? std::int16_t{-1} : length_;
    tipo_banda& b = band();
    b.kind = kind_text_ == passband_choice ? 0 : 1;
    if (tk_.fields[ripple_field].undefined) b.a = -1.0L;
    take_edge(low_w_field, low_f_field, b.wci, b.fci, before.wci, before.fci);
    take_edge(high_w_field, high_f_field, b.wcs, b.fcs, before.wcs, before.fcs);
  }

  void draw_page() {
    bind();
    const ui::form_layout layout = lay_out_form(page_form_text(), tk_.fields, form_column, form_row);
    draw_frame();
    ui::draw_form(tk_, layout);
    ui::paint_form(tk_, layout, 0, normal_attr(), highlight_attr());
  }

  std::uint8_t normal_attr() const { return tk_.colours[3]; }
  std::uint8_t highlight_attr() const { return tk_.colours[2]; }

 private:
  // An emptied field may leave the old number in memory, so the undefined state is compared as
  // well as the value. If the edge was 0.5 and the field is now undefined, that counts as a
  // change.
  bool changed(int field, const common::real6& now, const common::real6& then) const {
    return tk_.fields[field].undefined != (static_cast<long double>(then) < 0) || !(now == then);
  }

  // Keeps w = 2πf. A frequency of 0.25 typed in gives w = 1.5708, and w = 3.1416 gives f = 0.5.
  // When both forms differ from before, w decides. Writing -1 to both makes bind show both as
  // undefined.
  void take_edge(int w_field, int f_field, common::real6& w, common::real6& f, const common::real6& w_before,
                 const common::real6& f_before) {
    if (changed(w_field, w, w_before)) {
      if (tk_.fields[w_field].undefined) {
        w = -1.0L;
        f = -1.0L;
      } else {
        f = static_cast<long double>(w) / two_pi();
      }
    } else if (changed(f_field, f, f_before)) {
      if (tk_.fields[f_field].undefined) {
        w = -1.0L;
        f = -1.0L;
      } else {
        w = static_cast<long double>(f) * two_pi();
      }
    }
  }

  ui::Toolkit& tk_;
  tipo_ficha_filtro& record_;
  const bool viewing_;
  std::int16_t length_ = -1;
  std::string kind_text_;
};

enum class page_key { escape, accept, previous, next, add, remove };

// Runs the page's form until a key ends it; the edits go into the record as they are made.
page_key run_page(ui::Toolkit& tk, band_pages& pages, int& field) {
  ui::key_set& plain = tk.menu.form_exit_keys;
  ui::key_set& extended = tk.menu.form_ext_exit_keys;
  plain.reset();
  extended.reset();
  plain.set(space_key);
  extended.set(platform::scan::page_up);
  extended.set(platform::scan::page_down);
  extended.set(platform::scan::del);
  if (pages.can_add()) extended.set(platform::scan::insert);
  pages.draw_frame();
  for (;;) {
    pages.bind();
    const tipo_banda before = pages.band();
    const int next = ui::run_form_step(tk, form_column, form_row, page_form_text(), field, pages.normal_attr(),
                                       pages.highlight_attr());
    // Comes before the test of next, otherwise an edit made in the step that ends the form would
    // miss its conversion.
    pages.take_step(before);
    if (next == 0) break;
    field = next;
  }
  plain.reset();
  extended.reset();
  if (!tk.menu.form_key_exit) return page_key::escape;
  // Space is the only plain key in the set, so a key that is not extended means acceptance.
  if (!tk.menu.form_key_extended) return page_key::accept;
  switch (tk.menu.form_key) {
    case platform::scan::page_up: return page_key::previous;
    case platform::scan::page_down: return page_key::next;
    case platform::scan::insert: return page_key::add;
    // Del is the one extended exit key left after the three cases above.
    default: return page_key::remove;
  }
}

// Moves the later bands down one place. With 3 bands and page 1, band 2 is copied onto 1 and the
// count becomes 2; for the last page the range is empty and only the count falls. Pre: page is
// below the count.
void remove_band(tipo_ficha_filtro& r, std::size_t page) {
  const std::size_t count = band_count(r);
  std::copy(r.bandesp.begin() + static_cast<std::ptrdiff_t>(page + 1),
            r.bandesp.begin() + static_cast<std::ptrdiff_t>(count),
            r.bandesp.begin() + static_cast<std::ptrdiff_t>(page));
  r.n_bandas = static_cast<std::uint8_t>(count - 1);
}

}  // namespace

void edit_bands(system_context& ctx) {
  tipo_ficha_filtro& r = ctx.sys.current;
  // These three values are all that the pages change, so they suffice to undo the editing.
  const std::uint8_t saved_count = r.n_bandas;
  const std::array<tipo_banda, max_bands> saved_bands = r.bandesp;
  const std::int16_t saved_n = r.n;
  r.n_bandas = static_cast<std::uint8_t>(band_count(r));
  if (r.n > 0) r.n = static_cast<std::int16_t>(std::min<int>(r.n + 1, INT16_MAX));  // the page shows L
  // An empty table still needs one band for the page to bind to, so it gets an undefined one.
  if (r.n_bandas == 0) {
    r.bandesp[0] = undefined_band();
    r.n_bandas = 1;
  }

  band_pages pages(ctx.tk, r, false);
  pages.open();
  int field = length_field;
  bool accepted = false;
  for (bool editing = true; editing;) {
    switch (run_page(ctx.tk, pages, field)) {
      case page_key::previous:
        if (pages.page > 0) --pages.page;
        break;
      case page_key::next:
        if (pages.page + 1 < pages.count()) ++pages.page;
        break;
      case page_key::add:
        // The new band is written at the old count before the counter grows. There is room, since
        // run_page reports this key only while can_add() holds.
        r.bandesp[pages.count()] = undefined_band();
        ++r.n_bandas;
        pages.page = pages.count() - 1;
        break;
      case page_key::remove:
        // Removing the only band ends the editing as Escape does: accepted stays false and the
        // saved values return.
        if (pages.count() == 1) {
          editing = false;
          break;
        }
        remove_band(r, pages.page);
        // After the last page is removed the index would lie past the end: page 2 of 3 bands
        // becomes page 1 of 2.
        pages.page = std::min(pages.page, pages.count() - 1);
        break;
      case page_key::accept:
        accepted = true;
        editing = false;
        break;
      case page_key::escape:
        editing = false;
        break;
    }
  }
  pages.close();

  if (!accepted) {
    r.n_bandas = saved_count;
    r.bandesp = saved_bands;
    r.n = saved_n;
    return;
  }
  // Takes back the 1 added for display: n = 40 was shown as 41 and is stored as 40 again if left
  // unchanged.
  if (r.n > 0) r.n = static_cast<std::int16_t>(r.n - 1);
  r.aproximacion = aprox_fir;
  r.datos = datos_fir;
  // The bands may have been typed in any order, so they are sorted before the check and the design
  // run.
  sort_bands_by_lower_edge(r);
  check_and_design(ctx, true);
}

void show_bands(ui::Toolkit& tk, const tipo_ficha_filtro& record) {
  // The raised length and the possible blank band go into this copy, so the caller's record stays
  // as it is.
  tipo_ficha_filtro shown = record;
  if (shown.n > 0) shown.n = static_cast<std::int16_t>(std::min<int>(shown.n + 1, INT16_MAX));
  shown.n_bandas = static_cast<std::uint8_t>(band_count(shown));
  if (shown.n_bandas == 0) {
    shown.bandesp[0] = undefined_band();
    shown.n_bandas = 1;
  }
  band_pages pages(tk, shown, true);
  pages.open();
  for (;;) {
    pages.draw_page();
    const std::uint8_t key = ui::read_key(tk);
    if (!tk.extended_key) {
      // Other plain keys are ignored, and the page is simply drawn again.
      if (key == escape_key) break;
    } else if (key == platform::scan::page_up && pages.page > 0) {
      --pages.page;
    } else if (key == platform::scan::page_down && pages.page + 1 < pages.count()) {
      ++pages.page;
    }
  }
  pages.close();
}

}  // namespace systems
