/*
 * Pins down the sequence record: a fixed store of complex samples for indices -512 to 512, beside
 * a header with the first index, the number of samples and the limits of the shown stretch.
 * fetch_sample and store_sample heed the store's bounds alone, while get_sample and put_sample
 * also test the index against the stretch and report the outcome in fuera. The later tests follow
 * a record through its life: created, cleared, copied between slots and released. Copying moves
 * contents and header, but each record keeps its own store and its own fuera.
 */
#include "signals/dsp/sequence_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>

namespace {

using common::complex;
using signals::tipo_secuencia;

// Every sample distinct and non-zero, so a zero read or a misplaced write shows.
void fill_distinct(tipo_secuencia& seq, long double offset = 0) {
  // Real parts run from 488 to 1512 and imaginary parts are odd halves, so neither can be zero at
  // any index.
  for (std::int32_t n = signals::first_index; n <= signals::last_index; ++n)
    (*seq.Muestras)[signals::store_position(n)] = {common::real6(n + 1000 + offset), common::real6(-n - 0.5L - offset)};
}

// Exact equality of the stored values, without a tolerance: samples are moved here, not computed.
bool same(const complex& a, const complex& b) { return a.R == b.R && a.I == b.I; }

bool store_is_zero(const tipo_secuencia& seq) {
  for (const complex& z : *seq.Muestras)
    if (!same(z, complex{})) return false;
  return true;
}

// Every header field but Muestras and fuera.
auto header(const tipo_secuencia& s) {
  // Gathered in a tuple so that one comparison covers the header. Muestras and fuera stay out
  // because a copy must leave them different between records.
  return std::make_tuple(s.comentario.str(), s.nmuestras, s.inicial, s.lim_ini, s.lim_fin, s.lim_ini_indef,
                         s.lim_fin_indef, s.lim_max_real, s.lim_min_real, s.lim_max_imag, s.lim_min_imag,
                         s.lim_max_mod, s.nombre_fichero.str());
}

class SequenceRecord : public ::testing::Test {
 protected:
  // The fill comes after new_sequence, which zeroes the store. It reaches far beyond the stretch 0
  // to 9, so a read outside the stretch would bring back a non-zero sample.
  SequenceRecord() {
    signals::new_sequence(seq);
    fill_distinct(seq);
    seq.inicial = 0;
    seq.nmuestras = 10;
  }
  tipo_secuencia seq;
};

// A sample is two 6-byte reals with no padding, 12 bytes in all. Index -512 lies at -6144 + 6144 =
// 0 and index 512 at 12288, the last sample of the store.
TEST_F(SequenceRecord, SampleOfIndexNLiesAtByteOffsetNTimes12Plus6144) {
  const std::int32_t indices[] = {-512, -1, 0, 1, 511, 512};
  for (std::int32_t n : indices) {
    const complex z{common::real6(n * 3.25L), common::real6(7.0L - n)};
    signals::store_sample(seq, n, z);
    const auto* bytes = reinterpret_cast<const unsigned char*>(seq.Muestras->data());
    // Compares the raw bytes as well as the value read back, since a wrong layout used alike for
    // storing and fetching would still agree with itself.
    EXPECT_EQ(std::memcmp(bytes + n * 12 + 6144, &z, 12), 0) << n;
    EXPECT_TRUE(same(signals::fetch_sample(seq, n), z)) << n;
  }
}

TEST_F(SequenceRecord, IndicesBeyondTheStoreAreAbsorbed) {
  // 513 and -513 are the nearest indices outside. The two extremes of the type catch a bounds test
  // that adds or subtracts 512 in 32 bits and wraps.
  const std::int32_t indices[] = {513, -513, 1025, std::numeric_limits<std::int32_t>::max(),
                                  std::numeric_limits<std::int32_t>::min()};
  const signals::sample_store before = *seq.Muestras;
  for (std::int32_t n : indices) {
    EXPECT_TRUE(same(signals::fetch_sample(seq, n), complex{})) << n;
    signals::store_sample(seq, n, {common::real6(99.0L), common::real6(99.0L)});
    signals::put_sample(seq, n, {common::real6(98.0L), common::real6(98.0L)});
    EXPECT_TRUE(seq.fuera) << n;
    EXPECT_TRUE(same(signals::get_sample(seq, n), complex{})) << n;
  }
  // The whole store is compared, so a write that landed at some other index would show too.
  EXPECT_EQ(std::memcmp(seq.Muestras->data(), before.data(), sizeof before), 0);
}

// fuera is the expected report: true when n lies outside the range under test.
struct bounded_case {
  std::int32_t inicial, nmuestras, n;
  bool fuera;
};

// One past the last defined sample counts as inside; the test is on exact integers, also
// where inicial + nmuestras does not fit in 32 bits.
constexpr bounded_case bounded_cases[] = {
    {0, 10, -1, true},   {0, 10, 0, false},  {0, 10, 9, false},  {0, 10, 10, false},
    {0, 10, 11, true},   {-5, 3, -6, true},  {-5, 3, -2, false}, {-5, 3, -1, true},
    {7, 0, 7, false},    {7, 0, 8, true},    {0, -4, 0, true},   {0, -4, -4, true},
    {std::numeric_limits<std::int32_t>::max() - 5, 100, std::numeric_limits<std::int32_t>::max(), false},
    {std::numeric_limits<std::int32_t>::max() - 5, 100, 0, true},
};

// The bounded range runs from inicial to inicial + nmuestras, both included. An empty sequence at
// 7 therefore still admits index 7, but with -4 samples from 0 the range is 0 to -4 and admits
// nothing, not even -4.
TEST_F(SequenceRecord, GetSampleReadsOnlyWithinTheBoundedRange) {
  for (const auto& c : bounded_cases) {
    seq.inicial = c.inicial;
    seq.nmuestras = c.nmuestras;
    // Set to the opposite of what is expected, so that the call has to write the flag in both
    // cases and not just raise it.
    seq.fuera = !c.fuera;
    const complex z = signals::get_sample(seq, c.n);
    EXPECT_EQ(seq.fuera, c.fuera) << c.inicial << " " << c.nmuestras << " " << c.n;
    EXPECT_EQ(signals::within_bounded_range(seq, c.n), !c.fuera);
    const complex expected = c.fuera ? complex{} : signals::fetch_sample(seq, c.n);
    EXPECT_TRUE(same(z, expected)) << c.n;
    // Near the 32-bit maximum an index can be within the stretch and yet beyond the store. It
    // reads as zero with fuera false, so a non-zero sample is asked for only from -512 to 512.
    if (!c.fuera && c.n >= -512 && c.n <= 512) {
      EXPECT_FALSE(same(z, complex{})) << c.n;
    }
  }
}

// fuera is a report here, not a refusal: with 3 samples from -5, a put at -1 raises it and the
// sample is stored all the same. Callers that must not write outside the stretch have to test the
// index beforehand.
TEST_F(SequenceRecord, PutSampleStoresEvenOutsideTheStretchAndReportsIt) {
  for (const auto& c : bounded_cases) {
    seq.inicial = c.inicial;
    seq.nmuestras = c.nmuestras;
    seq.fuera = !c.fuera;
    const complex z{common::real6(c.n + 0.75L), common::real6(-2.0L)};
    signals::put_sample(seq, c.n, z);
    EXPECT_EQ(seq.fuera, c.fuera) << c.inicial << " " << c.nmuestras << " " << c.n;
    // Beyond the store there is nowhere to keep the sample, so just the flag is checked.
    if (c.n >= -512 && c.n <= 512) {
      EXPECT_TRUE(same(signals::fetch_sample(seq, c.n), z)) << c.n;
    }
  }
}

// Stricter than the bounded range by one index: with 10 samples from 0, index 10 is outside here
// and inside there. An empty sequence has no defined index at all.
TEST_F(SequenceRecord, DefinedStretchStopsAtTheLastSample) {
  const bounded_case cases[] = {
      {0, 10, -1, true}, {0, 10, 0, false},  {0, 10, 9, false}, {0, 10, 10, true},
      {3, 1, 3, false},  {3, 1, 4, true},    {3, 0, 3, true},   {3, -1, 2, true},
      {std::numeric_limits<std::int32_t>::min(), 1, std::numeric_limits<std::int32_t>::min(), false},
  };
  for (const auto& c : cases) {
    seq.inicial = c.inicial;
    seq.nmuestras = c.nmuestras;
    EXPECT_EQ(signals::within_defined_stretch(seq, c.n), !c.fuera) << c.inicial << " " << c.nmuestras << " " << c.n;
  }
}

// Clearing touches samples alone: the 10 samples stay defined and now read as zero, unlike
// new_sequence, which also resets the header.
TEST_F(SequenceRecord, ClearSamplesZeroesTheStoreAndLeavesTheHeader) {
  seq.comentario.assign("pulso");
  seq.lim_ini = -3;
  const auto before = header(seq);
  signals::clear_samples(seq);
  EXPECT_TRUE(store_is_zero(seq));
  EXPECT_EQ(header(seq), before);
}

// Each field is first given a value that a new sequence does not have, so a field left untouched
// by the reset is noticed.
TEST_F(SequenceRecord, NewSequenceIsUndefinedWithoutAFileAndKeepsTheLimitIndices) {
  seq.comentario.assign("viejo");
  seq.inicial = -20;
  seq.lim_ini = -7;
  seq.lim_fin = 40;
  seq.lim_ini_indef = false;
  seq.lim_fin_indef = false;
  seq.fuera = true;
  seq.lim_max_real = 5.0L;
  seq.lim_min_real = -5.0L;
  seq.lim_max_imag = 6.0L;
  seq.lim_min_imag = -6.0L;
  seq.lim_max_mod = 9.0L;
  seq.nombre_fichero.assign("PULSO");

  signals::new_sequence(seq);

  EXPECT_TRUE(store_is_zero(seq));
  EXPECT_EQ(seq.comentario.str(), "");
  EXPECT_EQ(seq.nmuestras, 0);
  EXPECT_EQ(seq.inicial, 0);
  // The limit indices survive the reset, but the two indef flags are raised, so the shown stretch
  // counts as undefined whatever the indices say.
  EXPECT_EQ(seq.lim_ini, -7);
  EXPECT_EQ(seq.lim_fin, 40);
  EXPECT_TRUE(seq.lim_ini_indef);
  EXPECT_TRUE(seq.lim_fin_indef);
  EXPECT_FALSE(seq.fuera);
  // The extremes are reset crossed, the maximum -1 below the minimum 1, and the largest modulus to
  // -1, which no sample can have.
  EXPECT_EQ(static_cast<long double>(seq.lim_max_real), -1.0L);
  EXPECT_EQ(static_cast<long double>(seq.lim_min_real), 1.0L);
  EXPECT_EQ(static_cast<long double>(seq.lim_max_imag), -1.0L);
  EXPECT_EQ(static_cast<long double>(seq.lim_min_imag), 1.0L);
  EXPECT_EQ(static_cast<long double>(seq.lim_max_mod), -1.0L);
  EXPECT_EQ(seq.nombre_fichero.str(), "NINGUNO");
  EXPECT_FALSE(signals::is_defined(seq));
  EXPECT_FALSE(signals::shown_stretch_defined(seq));
}

// The count alone decides: these records are never given a store, and a negative count is as
// undefined as zero.
TEST(SequenceStatus, DefinedWhenItHasSamples) {
  const struct {
    std::int32_t nmuestras;
    bool defined;
  } cases[] = {{-1, false}, {0, false}, {1, true}, {1025, true}};
  for (const auto& c : cases) {
    tipo_secuencia seq;
    seq.nmuestras = c.nmuestras;
    EXPECT_EQ(signals::is_defined(seq), c.defined) << c.nmuestras;
  }
}

// Equal limits, 4 to 4, show one sample and count as defined; 5 to 4 does not. One raised indef
// flag is enough to make good indices count for nothing.
TEST(SequenceStatus, ShownStretchNeedsBothLimitsInOrder) {
  const struct {
    bool ini_indef, fin_indef;
    std::int32_t lim_ini, lim_fin;
    bool defined;
  } cases[] = {
      {false, false, 0, 9, true},   {false, false, 4, 4, true},  {false, false, 5, 4, false},
      {true, false, 0, 9, false},   {false, true, 0, 9, false},  {true, true, 0, 9, false},
      {false, false, -512, 512, true},
  };
  for (const auto& c : cases) {
    tipo_secuencia seq;
    seq.lim_ini_indef = c.ini_indef;
    seq.lim_fin_indef = c.fin_indef;
    seq.lim_ini = c.lim_ini;
    seq.lim_fin = c.lim_fin;
    EXPECT_EQ(signals::shown_stretch_defined(seq), c.defined) << c.lim_ini << ".." << c.lim_fin;
  }
}

// Slot 2 is a complete sequence whose fields all differ from those of a new record, and record 0
// is the working copy. The limits fit the stretch: 16 samples from -4 end at -4 + 16 - 1 = 11.
class CopySequence : public ::testing::Test {
 protected:
  CopySequence() {
    signals::init_sequences(state);
    tipo_secuencia& slot = state.sequences[2];
    fill_distinct(slot);
    slot.comentario.assign("Pulso rectangular");
    slot.nmuestras = 16;
    slot.inicial = -4;
    slot.lim_ini = -4;
    slot.lim_fin = 11;
    slot.lim_ini_indef = false;
    slot.lim_fin_indef = false;
    slot.lim_max_real = 2.5L;
    slot.lim_min_real = -0.5L;
    slot.lim_max_imag = 0.25L;
    slot.lim_min_imag = -0.25L;
    slot.lim_max_mod = 3.0L;
    slot.nombre_fichero.assign("PULSO");
    slot.fuera = false;
    // Opposite to the flag of slot 2, so a copy that carried fuera along would be caught.
    state.sequences[0].fuera = true;
  }
  signals::sequence_state state;
};

TEST_F(CopySequence, IntoTheWorkingRecordAndBackKeepsSeparateStoresAndEachFuera) {
  tipo_secuencia& slot = state.sequences[2];
  tipo_secuencia& work = state.sequences[0];
  // The addresses are kept to show that a copy fills the store a record already has, and neither
  // replaces nor shares it.
  const signals::sample_store* slot_store = slot.Muestras.get();
  const signals::sample_store* work_store = work.Muestras.get();

  signals::copy_sequence(slot, work);
  EXPECT_EQ(header(work), header(slot));
  EXPECT_EQ(std::memcmp(work.Muestras->data(), slot.Muestras->data(), sizeof(signals::sample_store)), 0);
  EXPECT_EQ(work.Muestras.get(), work_store);
  EXPECT_TRUE(work.fuera);

  // The working record is changed by a command and copied back into a slot.
  signals::store_sample(work, 0, {common::real6(-8.0L), common::real6(8.0L)});
  work.nmuestras = 3;
  work.comentario.assign("otra");
  // A change in the working record must not reach the slot before it is copied back; with a shared
  // store both would change at once.
  EXPECT_FALSE(same(signals::fetch_sample(slot, 0), signals::fetch_sample(work, 0)));
  EXPECT_EQ(slot.nmuestras, 16);

  // The flags are swapped before the copy back, so that this direction is tested with differing
  // values as well.
  work.fuera = false;
  slot.fuera = true;
  signals::copy_sequence(work, slot);
  EXPECT_EQ(header(slot), header(work));
  EXPECT_EQ(std::memcmp(work.Muestras->data(), slot.Muestras->data(), sizeof(signals::sample_store)), 0);
  EXPECT_EQ(slot.Muestras.get(), slot_store);
  EXPECT_TRUE(slot.fuera);
  EXPECT_FALSE(work.fuera);
}

// Indices -512 and 512 lie far outside the stretch -4 to 11. The last check rules out that the
// samples agree merely because both are zero.
TEST_F(CopySequence, CopiesTheWholeStoreNotOnlyTheStretch) {
  signals::copy_sequence(state.sequences[2], state.sequences[0]);
  EXPECT_TRUE(same(signals::fetch_sample(state.sequences[0], -512), signals::fetch_sample(state.sequences[2], -512)));
  EXPECT_TRUE(same(signals::fetch_sample(state.sequences[0], 512), signals::fetch_sample(state.sequences[2], 512)));
  EXPECT_FALSE(same(signals::fetch_sample(state.sequences[0], 512), complex{}));
}

// The new store has to be the record's own: taking over the slot's would tie the two records
// together.
TEST_F(CopySequence, ARecordWithoutAStoreGetsOne) {
  tipo_secuencia bare;
  signals::copy_sequence(state.sequences[2], bare);
  ASSERT_NE(bare.Muestras, nullptr);
  EXPECT_NE(bare.Muestras.get(), state.sequences[2].Muestras.get());
  EXPECT_EQ(header(bare), header(state.sequences[2]));
}

TEST_F(CopySequence, OntoItselfChangesNothing) {
  tipo_secuencia& slot = state.sequences[2];
  // A copy by value, not a pointer: compared through the record, the store would be matched with
  // itself and never differ.
  const signals::sample_store before = *slot.Muestras;
  const auto fields = header(slot);
  signals::copy_sequence(slot, slot);
  EXPECT_EQ(header(slot), fields);
  EXPECT_EQ(std::memcmp(slot.Muestras->data(), before.data(), sizeof before), 0);
}

// current_slot is already 1 before init_sequences runs; the stores are what the call adds.
TEST(SequenceState, InitGivesFiveFreshRecordsEachWithItsOwnStore) {
  signals::sequence_state state;
  EXPECT_EQ(state.current_slot, 1);
  signals::init_sequences(state);
  for (std::size_t i = 0; i < state.sequences.size(); ++i) {
    const tipo_secuencia& seq = state.sequences[i];
    ASSERT_NE(seq.Muestras, nullptr) << i;
    EXPECT_TRUE(store_is_zero(seq)) << i;
    EXPECT_FALSE(signals::is_defined(seq)) << i;
    EXPECT_EQ(seq.nombre_fichero.str(), "NINGUNO") << i;
    // Comparing with the earlier records alone covers each pair once.
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(seq.Muestras.get(), state.sequences[j].Muestras.get());
  }
  signals::store_sample(state.sequences[1], 0, {common::real6(1.0L), common::real6(0.0L)});
  // One non-zero sample in record 1 must leave the other stores zero, which distinct addresses
  // alone would not prove.
  for (std::size_t i = 0; i < state.sequences.size(); ++i)
    EXPECT_EQ(store_is_zero(state.sequences[i]), i != 1) << i;

  signals::release_sequences(state);
  for (const tipo_secuencia& seq : state.sequences) EXPECT_EQ(seq.Muestras, nullptr);
}

// The second allocation meets a record that already has a filled store, and must still leave it
// with zeros, not the old samples.
TEST(SampleStore, AllocationGivesAZeroStore) {
  tipo_secuencia seq;
  signals::allocate_samples(seq);
  fill_distinct(seq);
  signals::allocate_samples(seq);
  ASSERT_NE(seq.Muestras, nullptr);
  EXPECT_TRUE(store_is_zero(seq));
  signals::release_samples(seq);
  EXPECT_EQ(seq.Muestras, nullptr);
}

}  // namespace
