/*
 * Checks the operations that edit or test the zero and pole lists of a filter record: cancelling
 * equal roots, dropping and restoring the lower members of conjugate pairs, and testing roots
 * against the unit circle. Each table row builds a fresh record with record_with_roots, which
 * narrows the roots to the stored format, and runs one operation that changes the record in place.
 * The lists are then read back with stored and compared by expect_list without a tolerance, so
 * order, duplicates and count all matter. The stability cases also need a headless machine,
 * because the check shows a message.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/headless_machine.h"
#include "systems/design/root_cases.h"
#include "systems/design/roots.h"
#include "systems/design_steps.h"
#include "ui/toolkit.h"

namespace {

using common::xcomplex;
using root_cases::record_with_roots;

// Only the first count entries are read, since the array has a fixed size and what lies beyond the
// count is not part of the list.
std::vector<xcomplex> stored(const std::array<common::complex, systems::max_roots>& list, std::size_t count) {
  std::vector<xcomplex> out;
  for (std::size_t i = 0; i < count; ++i) out.push_back(common::widen(list[i]));
  return out;
}

// Exact comparison with the wanted values as a record stores them.
void expect_list(const std::vector<xcomplex>& got, const std::vector<xcomplex>& want, const char* what) {
  // The sizes must agree before want[i] is indexed. A failed assertion leaves only this helper, so
  // the calling test goes on with its next check.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) {
    // Values such as 0.2 have no exact binary form, so the wanted value takes the same narrowing
    // as the stored one; compared directly, it would differ in the last digits.
    const xcomplex w = common::widen(common::narrow(want[i]));
    EXPECT_EQ(got[i].R, w.R) << what << " " << i;
    EXPECT_EQ(got[i].I, w.I) << what << " " << i;
  }
}

const xcomplex a{0.25L, 0.5L}, a_{0.25L, -0.5L}, b{-0.5L, 0.125L}, b_{-0.5L, -0.125L};

TEST(CancelCommonRoots, EqualPolesAndZerosLeaveBothLists) {
  struct row {
    std::vector<xcomplex> zeros, poles, zeros_left, poles_left;
    bool removed;
  };
  // In the second row 0.5 is first among the zeros and second among the poles, so -1 and 0.2
  // remain. The row with 0.5000001 relies on that value still differing from 0.5 once narrowed.
  const row rows[] = {
      {{{0.5L, 0}}, {{0.5L, 0}}, {}, {}, true},
      {{{0.5L, 0}, {-1, 0}}, {{0.2L, 0}, {0.5L, 0}}, {{-1, 0}}, {{0.2L, 0}}, true},
      // A pair cancels a pair, and the others keep their order.
      {{{0.1L, 0}, a, a_}, {a, a_, {0.3L, 0}}, {{0.1L, 0}}, {{0.3L, 0}}, true},
      // Equal roots cancel once each.
      {{{0.5L, 0}}, {{0.5L, 0}, {0.5L, 0}}, {}, {{0.5L, 0}}, true},
      // Crossed order: each pole meets the zero it equals wherever it lies.
      {{{0.2L, 0}, {0.7L, 0}}, {{0.7L, 0}, {0.2L, 0}}, {}, {}, true},
      {{b, b_, a, a_}, {a, a_, b, b_}, {}, {}, true},
      // Conjugates are different roots; near is not equal.
      {{a_}, {a}, {a_}, {a}, false},
      {{{0.5L, 0}}, {{0.5000001L, 0}}, {{0.5L, 0}}, {{0.5000001L, 0}}, false},
      {{}, {{0.5L, 0}}, {}, {{0.5L, 0}}, false},
  };
  for (const row& r : rows) {
    systems::tipo_ficha_filtro rec = record_with_roots(r.zeros, r.poles);
    EXPECT_EQ(systems::cancel_common_roots(rec), r.removed);
    expect_list(stored(rec.ceros, rec.nceros), r.zeros_left, "zeros");
    expect_list(stored(rec.polos, rec.npolos), r.poles_left, "poles");
  }
}

// The cascade connection cancels the poles of one system against the zeros of another.
TEST(CancelCommonRoots, ListsOfTwoRecords) {
  // Only 0.5 is common to the two lists passed. The zero -1 and the pole 0.3 belong to the lists
  // not passed and must come through untouched.
  systems::tipo_ficha_filtro first = record_with_roots({{-1, 0}}, {{0.5L, 0}, {0.9L, 0}});
  systems::tipo_ficha_filtro second = record_with_roots({{0.5L, 0}, {0.1L, 0}}, {{0.3L, 0}});
  EXPECT_TRUE(systems::cancel_common_roots(systems::poles_of(first), systems::zeros_of(second)));
  expect_list(stored(first.polos, first.npolos), {{0.9L, 0}}, "poles of the first");
  expect_list(stored(second.ceros, second.nceros), {{0.1L, 0}}, "zeros of the second");
  expect_list(stored(first.ceros, first.nceros), {{-1, 0}}, "zeros of the first");
  expect_list(stored(second.polos, second.npolos), {{0.3L, 0}}, "poles of the second");
}

TEST(UpperHalf, KeepAndRestoreAreInverse) {
  struct row {
    std::vector<xcomplex> full, upper;
  };
  // The full lists keep each pair adjacent with the positive member first, the order in which
  // restoring writes them. Real roots, 0 included, stay single in both forms, and a repeated pair
  // is kept twice: four entries become two, then four again.
  const row rows[] = {
      {{a, a_, {0.5L, 0}, b, b_}, {a, {0.5L, 0}, b}},
      {{{-0.3L, 0}, {0.0L, 0}}, {{-0.3L, 0}, {0.0L, 0}}},
      {{}, {}},
      {{a, a_, a, a_}, {a, a}},
  };
  for (const row& r : rows) {
    systems::tipo_ficha_filtro rec = record_with_roots(r.full, r.full);
    systems::keep_upper_half(rec);
    expect_list(stored(rec.ceros, rec.nceros), r.upper, "upper zeros");
    expect_list(stored(rec.polos, rec.npolos), r.upper, "upper poles");
    EXPECT_TRUE(systems::restore_conjugates(rec));
    expect_list(stored(rec.ceros, rec.nceros), r.full, "restored zeros");
    expect_list(stored(rec.polos, rec.npolos), r.full, "restored poles");
  }
}

// An entry of the lower half standing alone gets its conjugate after it, too.
TEST(UpperHalf, RestoreFollowsEveryComplexEntry) {
  systems::tipo_ficha_filtro rec = record_with_roots({a_, {0.1L, 0}}, {});
  ASSERT_TRUE(systems::restore_conjugates(systems::zeros_of(rec)));
  expect_list(stored(rec.ceros, rec.nceros), {a_, a, {0.1L, 0}}, "zeros");
}

TEST(UpperHalf, RestoreRefusesToPassThirtyTwoRoots) {
  struct row {
    std::size_t pairs, reals;
    bool fits;
  };
  // Each pair is stored as one entry but needs two places: 15 pairs and 2 reals make 32 and fit,
  // while 16 pairs and 1 real make 33 and are refused.
  const row rows[] = {{16, 0, true}, {15, 2, true}, {16, 1, false}, {17, 0, false}, {1, 31, false}};
  for (const row& r : rows) {
    std::vector<xcomplex> upper(r.pairs, a);
    upper.insert(upper.end(), r.reals, xcomplex{0.5L, 0});
    // record_with_roots copies without a bounds check, so the list must not be longer than the
    // record's array.
    if (upper.size() > systems::max_roots) upper.resize(systems::max_roots);
    systems::tipo_ficha_filtro rec = record_with_roots(upper, {});
    EXPECT_EQ(systems::restore_conjugates(systems::zeros_of(rec)), r.fits) << r.pairs << " pairs";
    if (r.fits) {
      EXPECT_EQ(rec.nceros, 2 * r.pairs + r.reals);
    } else {
      expect_list(stored(rec.ceros, rec.nceros), upper, "left unchanged");
    }
  }
}

class Stability : public ::testing::Test {
 protected:
  // The toolkit is built on hm.machine, so hm has to be declared first; members are constructed in
  // this order and destroyed in reverse.
  test_support::HeadlessMachine hm;
  ui::Toolkit tk{hm.machine};
};

TEST_F(Stability, APoleOnOrOutsideTheCircleClearsOk) {
  struct row {
    std::vector<xcomplex> poles;
    bool stable;
  };
  // The limit is strict and has no margin: 0.6 + 0.79j has modulus of about 0.992 and passes, as
  // does 0.999999, but exactly 1 fails. One such pole is enough, wherever it stands in the list.
  const row rows[] = {
      {{}, true},
      {{{0.9L, 0}, {0.6L, 0.79L}, {0.6L, -0.79L}}, true},
      {{{0.999999L, 0}}, true},
      {{{1, 0}}, false},
      {{{-1, 0}}, false},
      {{{0.5L, 0}, {0, 1}, {0, -1}}, false},
      {{{0, 1.5L}, {0, -1.5L}}, false},
  };
  for (const row& r : rows) {
    // An unstable row queues one key for the message to consume; the keys_left check below shows
    // that it was read.
    hm.type(r.stable ? "" : "x");
    // Zeros outside the circle play no part.
    systems::tipo_ficha_filtro rec = record_with_roots({{2, 0}}, r.poles);
    // Starting from 1 shows both that an unstable system clears the flag and that a stable one
    // leaves it set.
    rec.ok = 1;
    EXPECT_EQ(systems::is_stable(rec), r.stable);
    EXPECT_EQ(systems::check_stability(tk, rec), r.stable);
    EXPECT_EQ(rec.ok, r.stable ? 1 : 0);
    EXPECT_FALSE(hm.frontend->keys_left());
    EXPECT_EQ(hm.frontend->tones_sounded(), r.stable ? 0u : 1u) << "the message's beep";
  }
}

// The inverse system asks the same of the zeros.
TEST(UnitCircle, ZerosAreCheckedThroughTheListTest) {
  const std::vector<common::complex> inside{{common::real6(0.5L), common::real6(0)}};
  // The root on the circle comes second, so a test that looked only at the first entry would miss
  // it.
  const std::vector<common::complex> on{{common::real6(0.5L), common::real6(0)}, {common::real6(1), common::real6(0)}};
  EXPECT_FALSE(systems::has_root_on_or_outside_unit_circle(inside));
  EXPECT_TRUE(systems::has_root_on_or_outside_unit_circle(on));
}

}  // namespace
