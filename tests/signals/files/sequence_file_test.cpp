/*
 * Checks the byte layout of a stored sequence and the read, write and delete operations on such
 * files, partly against byte strings built by hand and partly by round trips between two records.
 * Hand-made files come from header_bytes plus sample bytes, and are put on disk before a read.
 * Operations that may open the error window go through with_keys, which queues the answering keys
 * first and clears the caught screens; error_text then reads the message from the last one. The
 * failure tests take a copy of the record or know the disk's contents beforehand, so they can show
 * that a refused operation changed neither.
 */
#include "signals/files/sequence_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

#include "signals/files/sequence_file_fixture.h"
#include "signals/files/sequence_file_image.h"

namespace {

using namespace sequence_file_test;
using signals::tipo_secuencia;

// Every header field but Muestras and fuera.
auto header(const tipo_secuencia& s) {
  // make_tuple holds values rather than references, so a tuple taken before an operation can be
  // compared with one taken after it.
  return std::make_tuple(s.comentario.str(), s.nmuestras, s.inicial, s.lim_ini, s.lim_fin, s.lim_ini_indef,
                         s.lim_fin_indef, s.lim_max_real, s.lim_min_real, s.lim_max_imag, s.lim_min_imag,
                         s.lim_max_mod, s.nombre_fichero.str());
}

// Zero bytes have to be built by count: a std::string made from a plain literal ends at its first
// '\0'.
std::string zeros(std::size_t n) { return std::string(n, '\0'); }

// A 203-byte header written out field by field.
std::string header_bytes(std::string_view stored_comment, std::int32_t nmuestras, std::int32_t inicial) {
  // Four bytes, lowest first. The value goes through uint32_t so that negative numbers shift as
  // plain bit patterns: -513 is 0xFFFFFDFF and gives FF FD FF FF.
  const auto int32 = [](std::int32_t v) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
      out[static_cast<std::size_t>(i)] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
    return out;
  };
  // The comment takes 79 bytes: a length byte and 78 characters, zero filled. "\x08\x1A" gives 02
  // 08 1A and 76 zeros. A stored_comment longer than 78 would wrap the unsigned subtraction below.
  std::string h(1, static_cast<char>(stored_comment.size()));
  h += stored_comment;
  h += zeros(78 - stored_comment.size());
  // 4 + 4 + 4 + 1 + 4 + 1 = 18 bytes, which carry the header from offset 79 to 97. The 30 bytes of
  // limits lead to 127, and the name's 1 + 7 + 68 bytes to 203.
  h += int32(nmuestras) + int32(inicial) + int32(0) + '\1' + int32(0) + '\1';
  h += zeros(30);  // the five plot limits, 0
  h += std::string(1, '\x07') + "NINGUNO" + zeros(68);
  return h;
}

// Adds to the shared fixture a way to run one file operation against an exact key script. The
// script is part of the check: a key too few or a key too many fails the test.
class SequenceFile : public SequenceFileFixture {
 protected:
  // Calls a file operation with a key script for its error window; the screen at the
  // window's key is caught.
  template <class Operation>
  platform::dos_code with_keys(std::string_view keys, Operation operation) {
    // The keys must be queued before the call, because the operation asks for them itself while
    // its window is open.
    hm.type(keys);
    shots.clear();
    // The caller gets this -1 when the operation throws before it returns a code.
    platform::dos_code code = -1;
    try {
      code = operation();
    } catch (const test_support::program_ended&) {
      ADD_FAILURE() << "asked for more keys than \"" << keys << "\"";
    }
    // Keys left over mean that a window expected by the script never opened. With an empty script
    // the check works the other way: a window asking for a key runs out of keys and fails above.
    EXPECT_FALSE(hm.frontend->keys_left()) << keys;
    return code;
  }
  // The text row of the " Error I/O " window in the last caught screen.
  std::string error_text() const { return shots.empty() ? std::string() : cells(shots.back(), 21, 18, 58); }
};

TEST_F(SequenceFile, ImageHoldsTheHeaderFieldsAtTheirOffsetsThenTheSamples) {
  tipo_secuencia seq;
  signals::new_sequence(seq);
  seq.comentario.assign("Pulso");
  seq.nmuestras = 2;
  seq.inicial = -1;
  seq.lim_ini = 5;
  seq.lim_ini_indef = false;
  seq.lim_fin = -7;
  seq.lim_fin_indef = true;
  seq.lim_max_real = 2.5L;
  seq.lim_min_real = -2.5L;
  seq.lim_max_imag = 1.0L;
  seq.lim_min_imag = -1.0L;
  seq.lim_max_mod = 0.5L;
  seq.nombre_fichero.assign("/X/EJEMPLO.SEC");
  signals::store_sample(seq, -1, {common::real6(1.0L), common::real6(-1.0L)});
  signals::store_sample(seq, 0, {common::real6(2.5L), common::real6(0.5L)});
  signals::store_sample(seq, 1, {common::real6(9.0L), common::real6(9.0L)});  // not defined: not saved

  // Length byte 7 is the five letters plus the two markers; 1 + 7 + 71 = 79 bytes bring the next
  // field to its offset.
  std::string expected = "\x07\x08Pulso\x1A" + zeros(71);         // 0: comment, markers
  // The explicit lengths keep the zero bytes inside the literals, which would otherwise end the
  // string early.
  expected += std::string("\x02\0\0\0", 4) + "\xFF\xFF\xFF\xFF";  // 79 nmuestras, 83 inicial
  expected += std::string("\x05\0\0\0\0", 5);                     // 87 lim_ini, 91 flag
  expected += std::string("\xF9\xFF\xFF\xFF\x01", 5);             // 92 lim_fin, 96 flag
  // A real is six bytes, exponent first and the sign in the top bit of the last. 2.5 is 1.25 ·
  // 2^1: exponent byte 0x82, and 0.25 · 128 = 0x20 in the last byte. Setting the sign bit turns
  // 0x20 into 0xA0 for -2.5.
  expected += std::string("\x82\0\0\0\0\x20", 6) + std::string("\x82\0\0\0\0\xA0", 6);  // 97, 103
  expected += std::string("\x81\0\0\0\0\0", 6) + std::string("\x81\0\0\0\0\x80", 6);    // 109, 115
  expected += std::string("\x80\0\0\0\0\0", 6);                                         // 121 lim_max_mod
  expected += "\x0E/X/EJEMPLO.SEC" + zeros(61);                                         // 127 nombre_fichero
  expected += std::string("\x81\0\0\0\0\0", 6) + std::string("\x81\0\0\0\0\x80", 6);    // 203: x[-1]
  expected += std::string("\x82\0\0\0\0\x20", 6) + std::string("\x80\0\0\0\0\0", 6);    // 215: x[0]
  // 203 header bytes and two samples of 12. The sample stored at index 1 adds nothing, as inicial
  // -1 with 2 samples covers only -1 and 0. Asserting the size first tells a slip in the expected
  // bytes from a wrong image.
  ASSERT_EQ(expected.size(), 227u);

  EXPECT_EQ(signals::sequence_file_image(seq), to_bytes(expected));
}

TEST_F(SequenceFile, CommentBytesPastTheWrappedTextAreTheRecordsOwn) {
  tipo_secuencia seq;
  signals::new_sequence(seq);
  seq.nmuestras = 1;
  // Filling the buffer before the assignment makes the bytes behind the short text recognisable in
  // the header.
  std::memset(seq.comentario.chars, 'x', sizeof seq.comentario.chars);
  seq.comentario.assign("ab");
  const signals::sequence_file_header h = signals::sequence_header_of(seq);
  // The marker is written \b because "\x08ab" would be read as one long hex escape: a and b are
  // hex digits too.
  EXPECT_EQ(std::string(h.comentario.chars, 4), "\bab\x1A");
  // The 4 bytes above and these 74 make up the 78 characters of the field.
  EXPECT_EQ(std::string(h.comentario.chars + 4, 74), std::string(74, 'x'));
  EXPECT_EQ(seq.comentario.str(), "ab");  // the record keeps its comment
}

TEST_F(SequenceFile, WrittenFileReadsBackIntoAnotherRecord) {
  // 1025 samples from -512 end at 512, so the round trip fills the store from its first index to
  // its last.
  make_sequence(2, -512, 1025, "Secuencia completa");
  tipo_secuencia& saved = state.sequences[2];
  saved.lim_ini = -3;
  saved.lim_fin = 40;
  saved.lim_ini_indef = saved.lim_fin_indef = false;
  saved.lim_max_real = 123.25L;
  ASSERT_EQ(with_keys("", [&] { return signals::write_sequence_file(tk, at("TODO.SEC"), saved); }),
            platform::dos_ok);
  EXPECT_FALSE(saved.fuera);
  // Two six-byte reals a sample: 203 + 12300 = 12503 bytes.
  EXPECT_EQ(contents_of("TODO.SEC").size(), 203u + 12u * 1025u);

  tipo_secuencia& loaded = state.sequences[3];
  // Set beforehand, so that the check below shows the read clearing it.
  loaded.fuera = true;
  ASSERT_EQ(with_keys("", [&] { return signals::read_sequence_file(tk, at("todo .sec"), loaded); }),
            platform::dos_ok);
  EXPECT_FALSE(loaded.fuera);
  EXPECT_EQ(loaded.nombre_fichero.str(), at("todo"));  // without extension and padding
  // The names differ by design, as the check above shows, so they are made equal before the other
  // header fields are compared.
  loaded.nombre_fichero = saved.nombre_fichero;
  EXPECT_EQ(header(loaded), header(saved));
  EXPECT_EQ(std::memcmp(loaded.Muestras->data(), saved.Muestras->data(), sizeof(signals::sample_store)), 0);
}

TEST_F(SequenceFile, CommentsUpToSeventySixCharactersComeBackWhole) {
  const std::string letters =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqr";
  ASSERT_EQ(letters.size(), 80u);
  // The field has 78 characters and the two marks take 2 of them, so 76 letters just fit. 77
  // letters would need 79: the length byte stays at 78 and one letter is lost on reading.
  const struct {
    std::size_t length;
    std::size_t read_back;  // the closing mark no longer fits past 76
  } cases[] = {{0, 0}, {1, 1}, {75, 75}, {76, 76}, {77, 76}, {78, 76}};
  for (const auto& c : cases) {
    make_sequence(1, 0, 1, letters.substr(0, c.length));
    with_keys("", [&] { return signals::write_sequence_file(tk, at("C.SEC"), state.sequences[1]); });
    EXPECT_EQ(static_cast<unsigned char>(contents_of("C.SEC")[0]), std::min<std::size_t>(c.length + 2, 78))
        << c.length;
    // Read into another slot than the one written, so the comment can only have come from the
    // file.
    ASSERT_EQ(with_keys("", [&] { return signals::read_sequence_file(tk, at("C.SEC"), state.sequences[4]); }),
              platform::dos_ok);
    EXPECT_EQ(state.sequences[4].comentario.str(), letters.substr(0, c.read_back)) << c.length;
  }
}

TEST_F(SequenceFile, FilesThatDoNotHoldWhatTheirHeaderSaysAreRefusedAndTheRecordKept) {
  // 24 bytes, the size of two samples; the refusals don't depend on their values.
  const std::string two_samples(24, '\x01');
  // A file may be refused for its size or for its indices. "ends past 512" has its 48 sample
  // bytes, but 510 + 4 - 1 = 513 lies outside the store; the -513 case also has bytes enough. A
  // start of 600 is refused even with no samples to place. 0x7FFFFFFF + 2 does not fit in 32 bits,
  // so a range test that let the sum wrap to a negative end could accept that header.
  const struct {
    const char* what;
    std::string contents;  // empty name: no file at all
    bool missing;
    const char* message;
  } cases[] = {
      {"no file", "", true, "Fichero desconocido o no encontrado"},
      {"empty", "", false, "Operación I/O imposible (100)"},
      {"header cut short", header_bytes("\x08\x1A", 0, 0).substr(0, 202), false,
       "Operación I/O imposible (100)"},
      {"a sample missing", header_bytes("\x08\x1A", 3, 0) + two_samples, false,
       "Operación I/O imposible (100)"},
      {"half a sample missing", header_bytes("\x08\x1A", 2, 0) + two_samples.substr(0, 18), false,
       "Operación I/O imposible (100)"},
      {"starts below -512", header_bytes("\x08\x1A", 1, -513) + two_samples, false,
       "Operación I/O imposible (100)"},
      {"ends past 512", header_bytes("\x08\x1A", 4, 510) + two_samples + two_samples, false,
       "Operación I/O imposible (100)"},
      {"negative length", header_bytes("\x08\x1A", -1, 0) + two_samples, false,
       "Operación I/O imposible (100)"},
      {"empty but starting outside", header_bytes("\x08\x1A", 0, 600), false,
       "Operación I/O imposible (100)"},
      {"huge length", header_bytes("\x08\x1A", 0x7FFFFFFF, -512) + two_samples, false,
       "Operación I/O imposible (100)"},
      {"start that overflows", header_bytes("\x08\x1A", 2, 0x7FFFFFFF) + two_samples, false,
       "Operación I/O imposible (100)"},
  };
  make_sequence(1, -2, 5, "lo que había");
  tipo_secuencia& seq = state.sequences[1];
  seq.nombre_fichero.assign("ANTES");
  const auto before = header(seq);
  // A copy of the whole store, not a reference, so that samples overwritten by a refused read
  // would show up.
  const signals::sample_store store_before = *seq.Muestras;
  for (const auto& c : cases) {
    // Clears the file of the turn before. Without this a case marked missing would depend on its
    // place in the table.
    std::filesystem::remove(at("MAL.SEC"));
    if (!c.missing) put("MAL.SEC", c.contents);
    // Reset on each turn, so that each refusal has to set the flag itself.
    seq.fuera = false;
    EXPECT_NE(
        with_keys("<CtrlAlt><Esc>", [&] { return signals::read_sequence_file(tk, at("MAL.SEC"), seq); }),
        platform::dos_ok)
        << c.what;
    EXPECT_TRUE(seq.fuera) << c.what;
    EXPECT_EQ(header(seq), before) << c.what;
    EXPECT_EQ(std::memcmp(seq.Muestras->data(), store_before.data(), sizeof store_before), 0) << c.what;
    EXPECT_NE(error_text().find(c.message), std::string::npos) << c.what << ": " << error_text();
  }
}

TEST_F(SequenceFile, FilesThatFitTheStoreAreRead) {
  const std::string sample = std::string("\x81\0\0\0\0\0", 6) + std::string("\x81\0\0\0\0\x80", 6);  // 1 - j
  std::string whole;
  for (int k = 0; k < 1025; ++k) whole += sample;
  // The largest and smallest files that fit: the full range, one sample at index 512, and a header
  // with no samples whose start is still inside the store. Bytes behind the declared samples are
  // ignored.
  const struct {
    const char* what;
    std::string contents;
    std::int32_t inicial, nmuestras;
  } cases[] = {
      {"every index", header_bytes("\x08z\x1A", 1025, -512) + whole, -512, 1025},
      {"the last index", header_bytes("\x08z\x1A", 1, 512) + sample, 512, 1},
      {"bytes past the samples", header_bytes("\x08z\x1A", 1, -4) + sample + "trailing", -4, 1},
      {"no samples", header_bytes("\x08z\x1A", 0, 512), 512, 0},
  };
  for (const auto& c : cases) {
    put("BIEN.SEC", c.contents);
    // The sample stored at 0 next is 7 + 7j, a value found in none of the files. After the read it
    // must be 1 - j or zero, so old samples can't survive outside the range of the new sequence.
    tipo_secuencia& seq = state.sequences[2];
    signals::store_sample(seq, 0, {common::real6(7.0L), common::real6(7.0L)});
    ASSERT_EQ(with_keys("", [&] { return signals::read_sequence_file(tk, at("BIEN.SEC"), seq); }),
              platform::dos_ok)
        << c.what;
    EXPECT_EQ(seq.inicial, c.inicial) << c.what;
    EXPECT_EQ(seq.nmuestras, c.nmuestras) << c.what;
    EXPECT_EQ(seq.comentario.str(), "z") << c.what;
    for (std::int32_t n = -512; n <= 512; ++n) {
      // Half open: a start of -4 with one sample defines -4 and not -3, and a count of 0 defines
      // no index.
      const bool defined = n >= c.inicial && n < c.inicial + c.nmuestras;
      const common::complex z = signals::fetch_sample(seq, n);
      ASSERT_EQ(static_cast<long double>(z.R), defined ? 1.0L : 0.0L) << c.what << " n=" << n;
      ASSERT_EQ(static_cast<long double>(z.I), defined ? -1.0L : 0.0L) << c.what << " n=" << n;
    }
  }
}

TEST_F(SequenceFile, FailedWritesAreShownAndLeaveTheDiskAsItWas) {
  // 100 samples need 203 + 1200 = 1403 bytes, well over the 500 byte limit set further down.
  make_sequence(1, 0, 100, "nueva");
  put("VIEJO.SEC", "what the disk held");
  const struct {
    const char* path;
    const char* message;
  } cases[] = {
      {"A+B.SEC", "Carácter ilegal en nombre"},
      {"NADA/X.SEC", "Directorio inválido"},
  };
  for (const auto& c : cases) {
    EXPECT_NE(with_keys("<CtrlAlt><Esc>",
                        [&] { return signals::write_sequence_file(tk, at(c.path), state.sequences[1]); }),
              platform::dos_ok);
    EXPECT_TRUE(state.sequences[1].fuera) << c.path;
    EXPECT_NE(error_text().find(c.message), std::string::npos) << c.path << ": " << error_text();
  }
  // Declared out here because the result has to leave the lambda given to with_file_size_limit.
  platform::dos_code code = platform::dos_ok;
  with_file_size_limit(500, [&] {
    code = with_keys("<Esc>",
                     [&] { return signals::write_sequence_file(tk, at("VIEJO.SEC"), state.sequences[1]); });
  });
  EXPECT_EQ(code, platform::dos_disk_write_error);
  EXPECT_EQ(contents_of("VIEJO.SEC"), "what the disk held");
  // VIEJO.SEC alone: the two refused names left no file, and the write that was cut off left no
  // partial one beside the old file.
  EXPECT_EQ(entries(), std::vector<std::string>{"VIEJO.SEC"});
}

TEST_F(SequenceFile, DeleteRemovesAnExistingFileAndReportsAMissingOne) {
  put("BORRAR.SEC", "x");
  // The lower-case name has to find the upper-case file, which the next check confirms on disk.
  EXPECT_EQ(with_keys("", [&] { return signals::delete_sequence_file(tk, at("borrar.sec")); }),
            platform::dos_ok);
  EXPECT_FALSE(exists("BORRAR.SEC"));
  // The file is gone by now, so the same operation fails and opens its window: <CtrlAlt> catches
  // the screen and <Esc> closes it.
  EXPECT_EQ(with_keys("<CtrlAlt><Esc>", [&] { return signals::delete_sequence_file(tk, at("BORRAR.SEC")); }),
            platform::dos_file_not_found);
  EXPECT_NE(error_text().find("Fichero desconocido o no encontrado"), std::string::npos);
}

}  // namespace
