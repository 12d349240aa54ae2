// The stored bytes of designs of every type and of root searches over a table of inputs,
// pinned by digest: a faster form of the numerics must store exactly what this one did.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "support/stored_digest.h"
#include "systems/design/fir_design.h"
#include "systems/design/fir_test_support.h"
#include "systems/design/iir_design.h"
#include "systems/design/iir_test_support.h"
#include "systems/design/root_cases.h"
#include "systems/design/roots.h"
#include "systems/design_steps.h"

namespace {

using iir_test::pi;
using systems::tipo_ficha_filtro;
using test_support::stored_digest;

// Runs IIR designs, FIR designs and root searches on fixed inputs and compares a 64-bit digest of
// each result with a labelled table. Each test collects label and digest pairs in the order its
// loops run, then gives that list and the expected one to expect_pins. The design tests hash the
// whole record, so fields a design leaves alone count as much as those it computes. The root test
// hashes the return code, the count and the roots found, and for the random sets the coefficients
// too. A digest tells only that something changed, so the label is the one clue to which input is
// concerned.
constexpr std::uint8_t LP = systems::tipo_paso_bajo, BP = systems::tipo_paso_banda,
                       HP = systems::tipo_paso_alto, BS = systems::tipo_elimina_banda;
// Fills the edge and attenuation places that a row does not use. It is the same -1 that a fresh
// record holds in an undefined specification field.
constexpr long double none = -1;

// Takes the raw bytes of the record and not the values of its fields. Two encodings of one number
// would give different digests, and a byte left unset before the design could make the digest vary
// from run to run.
std::uint64_t record_image(const tipo_ficha_filtro& r) {
  stored_digest d;
  d.add_bytes(&r, sizeof r);
  return d.value();
}

using test_support::expect_pins;
using test_support::pinned;

// Adds nothing to the fixture. It gives these tests their own suite name while they keep the tk,
// marks and allow_messages they use in each design call.
class StoredDesignPins : public iir_test::DesignFixture {};

// Four types, four approximations and three kinds of data make 48 designs, and two single ones
// follow. Each is designed in place in its own record and hashed straight afterwards, so no design
// starts from the result of another.
TEST_F(StoredDesignPins, IirDesignsOfEveryTypeApproximationAndData) {
  // One filter type with its edges in radians: wp1 and wp2 bound the pass band, wa1 and wa2 the
  // attenuated band. A type with a single transition has -1 in the second of each pair.
  struct spec {
    const char* name;
    std::uint8_t tipo;
    long double wp1, wp2, wa1, wa2;
  };
  // The order of the edges depends on the type. The low-pass passes up to 0.25 pi and attenuates
  // from 0.32 pi, and the high-pass has them the other way round. The band-pass has its pass edges
  // 0.3 and 0.5 pi inside the attenuated ones at 0.26 and 0.56 pi, while the band-stop has its
  // attenuated edges inside the pass edges.
  const spec specs[] = {{"LP", LP, 0.25L * pi, -1, 0.32L * pi, -1},
                        {"HP", HP, 0.5L * pi, -1, 0.4L * pi, -1},
                        {"BP", BP, 0.3L * pi, 0.5L * pi, 0.26L * pi, 0.56L * pi},
                        {"BS", BS, 0.2L * pi, 0.7L * pi, 0.3L * pi, 0.5L * pi}};
  std::vector<pinned> actual;
  for (const spec& s : specs) {
    for (const std::uint8_t a : {systems::aprox_butterworth, systems::aprox_chebychev,
                                 systems::aprox_chebychev_inverso, systems::aprox_eliptica}) {
      for (const std::uint8_t datos : {systems::datos_orden_y_paso, systems::datos_paso_y_atenuada,
                                       systems::datos_orden_y_atenuada}) {
        // A low-pass to band transformation doubles the order of the prototype, so the band types
        // get an even order, 8. The other types get 7, an odd order, which makes at least one pole
        // real.
        const int order = s.tipo == BP || s.tipo == BS ? 8 : 7;
        // The same complete row goes in for all three data codes: both pairs of edges, 1 and 45
        // for the two bands, and the order. The digest therefore also covers what the record holds
        // in the fields that the chosen code does not need.
        tipo_ficha_filtro r = iir_test::record_of({s.tipo, a, datos, s.wp1, s.wp2, s.wa1, s.wa2, 1, 1, 45, 45, order});
        allow_messages(3);
        systems::design_iir(tk, r, marks);
        // The label is the type name, the approximation code and the data code. to_string promotes
        // the one-byte codes to int, so they come out as digits and not as characters.
        actual.push_back({std::string(s.name) + " " + std::to_string(a) + " " + std::to_string(datos), record_image(r)});
      }
    }
  }
  // The designs of the benchmarks, at the top of the order range.
  tipo_ficha_filtro elliptic =
      iir_test::record_of({BP, systems::aprox_eliptica, systems::datos_paso_y_atenuada, 0.3L * pi, 0.5L * pi,
                           0.28L * pi, 0.52L * pi, 0.1L, -1, 60, -1, -1});
  // The elliptic record above has -1 as its order and gives both pairs of edges instead, so the
  // order follows from the specification. The allowance is 0 here, against 3 for the table rows,
  // and is not set again before the Butterworth design.
  allow_messages(0);
  systems::design_iir(tk, elliptic, marks);
  actual.push_back({"elliptic band-pass 16", record_image(elliptic)});
  // The opposite case: the order is given, and apart from it only the pass edge 0.25 pi and its 3
  // are set. Order 32 is also the number of roots that the pole and zero arrays of a record hold.
  tipo_ficha_filtro butterworth = iir_test::record_of(
      {LP, systems::aprox_butterworth, systems::datos_orden_y_paso, 0.25L * pi, -1, -1, -1, 3, -1, -1, -1, 32});
  systems::design_iir(tk, butterworth, marks);
  actual.push_back({"Butterworth low-pass 32", record_image(butterworth)});

  // Rows stand in the order of the loops: type, then approximation, then data code, with the two
  // single designs last. For example, "BP 2 1" comes after 24 rows of LP and HP, 6 of BP with
  // codes 0 and 1, and "BP 2 0", so it is row 32. A design added to the loops needs its row at the
  // matching place.
  const std::vector<pinned> expected = {
      {"LP 0 0", 0x44fef12ebb74cceeULL},
      {"LP 0 1", 0x07aaa8a5dc587159ULL},
      {"LP 0 2", 0x68f9c539c7cc33fcULL},
      {"LP 1 0", 0xa3ba8b8e194b6284ULL},
      {"LP 1 1", 0xf8d17a4e29d8fcfbULL},
      {"LP 1 2", 0xe480e5f81f0d28abULL},
      {"LP 2 0", 0x868a29ee8140b986ULL},
      {"LP 2 1", 0xf7227589e415548eULL},
      {"LP 2 2", 0x5017a69653816536ULL},
      {"LP 3 0", 0xb1d17e8af4d96336ULL},
      {"LP 3 1", 0x1b657dad1c10a7cfULL},
      {"LP 3 2", 0xcc7c8effa20cef49ULL},
      {"HP 0 0", 0xbd9ea108b293e289ULL},
      {"HP 0 1", 0xe02ba2d226946bf4ULL},
      {"HP 0 2", 0x0732893b777e5896ULL},
      {"HP 1 0", 0xffe73564a238b6c4ULL},
      {"HP 1 1", 0xc08b439c79f4ed91ULL},
      {"HP 1 2", 0x7833c8158a4032afULL},
      {"HP 2 0", 0x7625bdeb10763945ULL},
      {"HP 2 1", 0x4a2390f74744454aULL},
      {"HP 2 2", 0xd1d6e2f6f8566be3ULL},
      {"HP 3 0", 0x515cee26574f7befULL},
      {"HP 3 1", 0x89d909aaf512972fULL},
      {"HP 3 2", 0xa6e606a3d0556589ULL},
      {"BP 0 0", 0x82b22f11e37e738aULL},
      {"BP 0 1", 0xb8257e279177d5f9ULL},
      {"BP 0 2", 0x5c3797e16076d85dULL},
      {"BP 1 0", 0x1320ca3e1e8be4b9ULL},
      {"BP 1 1", 0x8bc549e28691cffaULL},
      {"BP 1 2", 0x8d4fc5bf16303c1aULL},
      {"BP 2 0", 0xaa8afc3e237e6c35ULL},
      {"BP 2 1", 0x184d635355c19611ULL},
      {"BP 2 2", 0xf337ad981b786dd3ULL},
      {"BP 3 0", 0x120aa6b5778a40afULL},
      {"BP 3 1", 0x15ffb2f87ce4e8a0ULL},
      {"BP 3 2", 0x47a3801c000ab79dULL},
      {"BS 0 0", 0xa866820c750773b5ULL},
      {"BS 0 1", 0xf852b808b3f752f8ULL},
      {"BS 0 2", 0xdbb17bb412323c16ULL},
      {"BS 1 0", 0xf20763017e1197f5ULL},
      {"BS 1 1", 0x0b70c9daa0ba1adfULL},
      {"BS 1 2", 0x8a127babd92cbfecULL},
      {"BS 2 0", 0x15b7added4b7640dULL},
      {"BS 2 1", 0x9e349154bae5deadULL},
      {"BS 2 2", 0xbf3d42cb21e61be9ULL},
      {"BS 3 0", 0x8d12e971810c8e70ULL},
      {"BS 3 1", 0xa69f2246c9e63534ULL},
      {"BS 3 2", 0xb9f4d6db019196f2ULL},
      {"elliptic band-pass 16", 0xeb4b46e0f2d1b21aULL},
      {"Butterworth low-pass 32", 0xe22dbd5f0e5333cbULL},
  };
  expect_pins(expected, actual);
}

// Edges in this table are fractions of the sampling frequency, with 0.5 as the upper end, where
// the IIR table used radians. The rows cover the four standard types and the three types described
// by a band table.
TEST_F(StoredDesignPins, FirDesignsOfEveryType) {
  using fir_test::band_record;
  using fir_test::standard_record;
  // The number in each label is the one passed to the record builder. Both odd and even numbers
  // occur because linear-phase FIR filters have a different symmetry form for each parity. The
  // band rows leave gaps between neighbours, such as 0.1 to 0.15 in the multiband filter, which
  // are its transition bands.
  const std::pair<const char*, tipo_ficha_filtro> rows[] = {
      {"low-pass 21", standard_record({LP, 21, 0.1L, none, 0.15L, none, 1, none, 40, none})},
      {"low-pass 24", standard_record({LP, 24, 0.1L, none, 0.2L, none, 1, none, 40, none})},
      {"band-pass 31", standard_record({BP, 31, 0.2L, 0.3L, 0.12L, 0.38L, 1, none, 40, 30})},
      {"high-pass 27", standard_record({HP, 27, 0.3L, none, 0.2L, none, 0.5L, none, 45, none})},
      {"high-pass 20", standard_record({HP, 20, 0.15L, none, 0.1L, none, 1, none, 40, none})},
      {"band-stop 33", standard_record({BS, 33, 0.1L, 0.4L, 0.18L, 0.32L, 0.5L, 1, 40, none})},
      {"multiband 33", band_record(systems::tipo_multibanda, 33,
                                   {{false, 0, 0.1L, 40},
                                    {true, 0.15L, 0.25L, 1},
                                    {false, 0.3L, 0.35L, 30},
                                    {true, 0.4L, 0.45L, 2},
                                    {false, 0.48L, 0.5L, 20}})},
      {"Hilbert 25", band_record(systems::tipo_hilbert, 25, {{true, 0.05L, 0.45L, 0.5L}})},
      {"Hilbert 30", band_record(systems::tipo_hilbert, 30, {{true, 0.04L, 0.5L, 0.5L}})},
      {"differentiator 24", band_record(systems::tipo_derivador, 24, {{true, 0, 0.45L, 0.2L}})},
      {"differentiator 19", band_record(systems::tipo_derivador, 19, {{true, 0, 0.2L, 0.5L}, {false, 0.3L, 0.5L, 30}})},
  };
  std::vector<pinned> actual;
  for (const auto& [name, record] : rows) {
    // The design overwrites the record it is given and the table is const, so each row is designed
    // in a copy.
    tipo_ficha_filtro r = record;
    allow_messages(3);
    systems::design_fir(tk, r);
    actual.push_back({name, record_image(r)});
  }
  const std::vector<pinned> expected = {
      {"low-pass 21", 0xdfb1592b3efcbeacULL},
      {"low-pass 24", 0x355c2a35cfbba3acULL},
      {"band-pass 31", 0xed52b3e3a7fa9e64ULL},
      {"high-pass 27", 0x1bde6c82920f954cULL},
      {"high-pass 20", 0xbc7f47503b29f5c5ULL},
      {"band-stop 33", 0x6025ac43dc919c30ULL},
      {"multiband 33", 0x9b8bedf10f75f0a0ULL},
      {"Hilbert 25", 0x5d164f3380a41e82ULL},
      {"Hilbert 30", 0xce032fa36be6a680ULL},
      {"differentiator 24", 0xebad287a7c548aa6ULL},
      {"differentiator 19", 0xbb632744a162fd04ULL},
  };
  expect_pins(expected, actual);
}

// Covers every degree from 1 to 32 with three random root sets each, then four fixed sets that are
// hard for a root finder. Roots are first expanded into a polynomial, and the search sees only the
// coefficients.
TEST(StoredRootPins, RootSetsOfEveryDegree) {
  // One generator with a fixed seed serves all the degrees and rounds. Each set depends on the
  // draws before it, so an extra round or a changed loop order would alter the later rows as well,
  // not just the new one.
  std::mt19937 rng(2024);
  std::vector<pinned> actual;
  for (std::size_t degree = 1; degree <= 32; ++degree) {
    for (int round = 0; round < 3; ++round) {
      const std::vector<common::xcomplex> roots = root_cases::random_roots(rng, degree);
      systems::polynomial p;
      systems::expand_roots(roots, p);
      systems::root_list found;
      const systems::root_code code = systems::polynomial_roots(p, found);
      stored_digest d;
      // A polynomial of degree n has n + 1 coefficients, hence the inclusive bound. They are
      // rounded to the six-byte real before hashing, so a difference in the last bits of the long
      // double that the rounding removes does not count.
      for (std::size_t i = 0; i <= p.degree; ++i) d.add(common::real6(p.c[i]));
      d.add(static_cast<int>(code));
      // The count bounds the loop below and is itself hashed, so a search that ends with fewer
      // roots is told apart from a complete one.
      d.add(static_cast<int>(found.count));
      // Roots are hashed in the order in which the search returns them. The same roots in another
      // order give another digest.
      for (std::size_t i = 0; i < found.count; ++i) d.add_stored(found.r[i]);
      actual.push_back({std::to_string(degree) + "/" + std::to_string(round), d.value()});
    }
  }
  // Multiple roots and coefficients of wide range.
  const std::vector<std::vector<common::xcomplex>> sets = {
      {{1, 0}, {1, 0}, {1, 0}, {-1, 0}, {-1, 0}},
      {{0.5L, 0.5L}, {0.5L, -0.5L}, {0.5L, 0.5L}, {0.5L, -0.5L}},
      {{0, 0}, {0, 0}, {0.9L, 0}, {1e-3L, 0}, {200, 0}},
      {{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}},
  };
  // The sets hold a triple and a double root, a conjugate pair taken twice, a double root at the
  // origin beside magnitudes from 0.001 to 200, and an eightfold root at -1. Multiple roots are
  // sensitive: a relative change e in the coefficients can move an m-fold root by about the m-th
  // root of e.
  for (std::size_t s = 0; s < sets.size(); ++s) {
    systems::polynomial p;
    systems::expand_roots(sets[s], p);
    systems::root_list found;
    const systems::root_code code = systems::polynomial_roots(p, found);
    stored_digest d;
    // Unlike the random sets, these leave the coefficients out of the digest, so a row here
    // depends on the expansion only through what the search returns.
    d.add(static_cast<int>(code));
    d.add(static_cast<int>(found.count));
    for (std::size_t i = 0; i < found.count; ++i) d.add_stored(found.r[i]);
    actual.push_back({"set " + std::to_string(s), d.value()});
  }
  // Labels are the degree and the round, three rows to a degree, so "17/2" is row 16 * 3 + 3 = 51.
  // The four fixed sets follow the 96 random ones.
  const std::vector<pinned> expected = {
      {"1/0", 0x312e5c6a37c7eb91ULL},
      {"1/1", 0x242188ae039a8459ULL},
      {"1/2", 0xcbd67c8b17d7b651ULL},
      {"2/0", 0x75eb33d6dd506067ULL},
      {"2/1", 0xf6b1e5ad28105606ULL},
      {"2/2", 0x862f12a36d724093ULL},
      {"3/0", 0xabb103ff85e6e3f7ULL},
      {"3/1", 0x6cc67f9bb4b0efbfULL},
      {"3/2", 0xc1f185e88e80c9a3ULL},
      {"4/0", 0x9db5dcc5118c178fULL},
      {"4/1", 0x2fe8c742d9ce5b8aULL},
      {"4/2", 0xaa8340f00c1aa79bULL},
      {"5/0", 0xc55f233eb6d6294bULL},
      {"5/1", 0x1a0f2ae792b33635ULL},
      {"5/2", 0xd70e3ff175e598d3ULL},
      {"6/0", 0x00d64032319fe483ULL},
      {"6/1", 0xab2a86b70540ad13ULL},
      {"6/2", 0xb9b9ffb322b16f8aULL},
      {"7/0", 0x31357e891fb9cdbdULL},
      {"7/1", 0x8a4f9021cc96fb2bULL},
      {"7/2", 0x7c1374e43c434241ULL},
      {"8/0", 0x843c0c881a39c770ULL},
      {"8/1", 0x3bd4fd04cac9fd9aULL},
      {"8/2", 0x629f2aba0d52cd0bULL},
      {"9/0", 0xd9dd25875a5c29b6ULL},
      {"9/1", 0x07d74d856d8545d7ULL},
      {"9/2", 0x04e4fb726b58a280ULL},
      {"10/0", 0xa9b10653f87b858eULL},
      {"10/1", 0x11380372e8ef51feULL},
      {"10/2", 0x754835947f5ca67aULL},
      {"11/0", 0x50c2d03e1d5b6148ULL},
      {"11/1", 0xa889e0525845ec51ULL},
      {"11/2", 0xc8a10108b845516bULL},
      {"12/0", 0x8449e76194af281aULL},
      {"12/1", 0xc068c1c8c02f7ed5ULL},
      {"12/2", 0x870442ef1e0a261eULL},
      {"13/0", 0x538aea5ba48bd12aULL},
      {"13/1", 0x31b926fe8bf7488dULL},
      {"13/2", 0x8037ca6f1a38cd91ULL},
      {"14/0", 0x5b4e6252b845a1beULL},
      {"14/1", 0x661c0174aff876b9ULL},
      {"14/2", 0xb86f60a4c7701f20ULL},
      {"15/0", 0x325a2369d2d50358ULL},
      {"15/1", 0xa191163050e23cc9ULL},
      {"15/2", 0x3f60fd36df111e84ULL},
      {"16/0", 0xc60cd74f4ac805a5ULL},
      {"16/1", 0xce1272712a9d18ccULL},
      {"16/2", 0xf21664d77e30b527ULL},
      {"17/0", 0x2205982f838b3c9fULL},
      {"17/1", 0x9a4815c7103e60a9ULL},
      {"17/2", 0xdc8b9001d14cf5e4ULL},
      {"18/0", 0x0c3a1a72b90d2442ULL},
      {"18/1", 0x7ad4759ba5a91cfdULL},
      {"18/2", 0x9f774a438d3e1a53ULL},
      {"19/0", 0xd5534acdab3602dcULL},
      {"19/1", 0x0b1c0970b96e1699ULL},
      {"19/2", 0xeba439a7110edfc0ULL},
      {"20/0", 0xb067e0a84d2a2121ULL},
      {"20/1", 0xecc8a447ee66a640ULL},
      {"20/2", 0x8b2c9d4e343438b4ULL},
      {"21/0", 0x14c484bac6415803ULL},
      {"21/1", 0xb047e0b36f75ac80ULL},
      {"21/2", 0x1d770876fdf42840ULL},
      {"22/0", 0x46711e78309e880dULL},
      {"22/1", 0x1f76b195e0c43d96ULL},
      {"22/2", 0x74e0a1552830ff72ULL},
      {"23/0", 0x9a7972d4f2ba64eaULL},
      {"23/1", 0x5fe79fe9bdf86de1ULL},
      {"23/2", 0x89d6c327f050990bULL},
      {"24/0", 0xd3f303672f714d94ULL},
      {"24/1", 0x6745679ab13688fbULL},
      {"24/2", 0xba7a16ccbb1dc32aULL},
      {"25/0", 0x59b8f82d0ac4219aULL},
      {"25/1", 0x5ea45a42815b0e8aULL},
      {"25/2", 0xfa0fab65d072c25dULL},
      {"26/0", 0x5b0b7829c6cea6f7ULL},
      {"26/1", 0xe769b8cb302d5515ULL},
      {"26/2", 0xaf5d0e65bcaa78b9ULL},
      {"27/0", 0x88e986e6de7b4c83ULL},
      {"27/1", 0x9b53ce4f99ae82c8ULL},
      {"27/2", 0x4ab3699726e4dd87ULL},
      {"28/0", 0xc087030e459b8d45ULL},
      {"28/1", 0x25185535b92f4ee2ULL},
      {"28/2", 0xcd3deb6e2e0c6aa5ULL},
      {"29/0", 0x3f5224bb69293bc2ULL},
      {"29/1", 0xe5241c51c2b756f2ULL},
      {"29/2", 0xa0bfc32d6bfa6bbeULL},
      {"30/0", 0x54bbe277ea95d6f4ULL},
      {"30/1", 0xab6234df5928c50fULL},
      {"30/2", 0xfd4f2b683ea1e5d9ULL},
      {"31/0", 0xa5b32d77d9a2bf74ULL},
      {"31/1", 0x3104087031edae3dULL},
      {"31/2", 0xff10181e9dec4f85ULL},
      {"32/0", 0xcfa5f03fc1f7b08aULL},
      {"32/1", 0x285682a532f430e7ULL},
      {"32/2", 0x5055048754c59763ULL},
      {"set 0", 0xbb293b43a035e47eULL},
      {"set 1", 0xfe205addc7400dc1ULL},
      {"set 2", 0x941badd7cb8cd464ULL},
      {"set 3", 0xfdf23d0b6a78e853ULL},
  };
  expect_pins(expected, actual);
}

}  // namespace
