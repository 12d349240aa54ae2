// "Imprimir secuencia" to the printer device named by ONDARIA_PRN.
#include <gtest/gtest.h>

#include <cstdlib>

#include "signals/files/sequence_file_fixture.h"

namespace {

using namespace sequence_file_test;

constexpr int print_item = 7;

// Expected text is written in UTF-8 and compared in code page 437, where a frame character such as
// ═ is one byte instead of three. Lines end in CR LF.
std::string line(std::string_view utf8) { return common::utf8_to_cp437(utf8) + "\r\n"; }
std::string rule(const char* utf8) {
  std::string text;
  // Repeated before the conversion, so the 79 copies end up as 79 bytes on the page.
  for (int k = 0; k < 79; ++k) text += utf8;
  return line(text);
}

class SequencePrint : public SequenceFileFixture {
 protected:
  // The variable has to be set before a test runs the print item; the path lies in the fixture's
  // own folder, where contents_of can read it back.
  SequencePrint() {
    printer_file = at("listado.prn");
    setenv("ONDARIA_PRN", printer_file.c_str(), 1);
    // Samples n + j n/2 for n = -1, 0, 1.
    make_sequence(1, -1, 3, "tres muestras");
  }
  // The environment belongs to the whole process, so the setting is removed before the next test.
  ~SequencePrint() override { unsetenv("ONDARIA_PRN"); }

  // What the printer received since the last call.
  std::string printed() {
    // Output of successive runs accumulates in one file. Remembering its size gives each call just
    // the new part; an unchanged file gives "". A file shorter than seen would make substr throw.
    const std::string all = contents_of("listado.prn");
    const std::string fresh = all.substr(seen);
    seen = all.size();
    return fresh;
  }
  static std::string listing(std::initializer_list<const char*> sample_lines) {
    std::string text = rule("═") + line(" Secuencia : NINGUNO.SEC") + line(" tres muestras") + rule("─");
    for (const char* sample : sample_lines) text += line(sample);
    return text + rule("═");
  }

  std::string printer_file;
  std::size_t seen = 0;
};

// The imaginary part's sign stands before the j and its magnitude after it: -0.5 prints as "-j·
// 5.0000000000E-01".
constexpr const char* minus_one = "          -1  │   -1.0000000000E+00 -j· 5.0000000000E-01";
constexpr const char* zero = "           0  │    0.0000000000E+00 +j· 0.0000000000E+00";
constexpr const char* one = "           1  │    1.0000000000E+00 +j· 5.0000000000E-01";

TEST_F(SequencePrint, ListsTheWholeSequenceWhenTheFormIsAcceptedAsOffered) {
  run(print_item, "<CtrlAlt><Space>");
  EXPECT_EQ(printed(), listing({minus_one, zero, one}));
  ASSERT_EQ(shots.size(), 1u);
  // Window 50..73 x 12..17: the two headings and their values.
  EXPECT_EQ(cells(shots[0], 13, 51, 67), " Primera muestra:");
  EXPECT_EQ(cells(shots[0], 14, 51, 54), "  -1");
  EXPECT_EQ(cells(shots[0], 15, 51, 71), " Número de muestras :");
  EXPECT_EQ(cells(shots[0], 16, 51, 53), "  3");
  EXPECT_EQ(cells(shots[0], 12, 50, 50), "┌");
  EXPECT_EQ(cells(shots[0], 17, 56, 72), " <SPACE> Aceptar ");
  EXPECT_EQ(cells(shots[0], 17, 73, 73), "┘");
}

TEST_F(SequencePrint, FormOffersTheValuesLastTypedOrTheRecordsWhenLeftEmpty) {
  // A start of 0 and a count of 2 select the indices 0 and 1. The runs in this test build on each
  // other, as the form remembers its values between them.
  run(print_item, "0<Enter>2<Enter><Space>");
  EXPECT_EQ(printed(), listing({zero, one}));
  run(print_item, "<Space>");  // 0 and 2 again
  EXPECT_EQ(printed(), listing({zero, one}));

  // <Tab> clears the first field. Escape then leaves the form without printing, but the emptied
  // field is remembered for the next run.
  run(print_item, "<Enter><Tab><Enter><Space><Esc>");  // first sample left empty
  EXPECT_EQ(printed(), "");
  run(print_item, "<Space>");  // inicial again, the count as typed
  EXPECT_EQ(printed(), listing({minus_one, zero}));

  run(print_item, "1<Enter>1<Enter><Esc>");  // typed, then the form left: still remembered
  EXPECT_EQ(printed(), "");
  run(print_item, "<Space>");
  EXPECT_EQ(printed(), listing({one}));
}

TEST_F(SequencePrint, StretchesOutsideTheSequenceAndEmptyFieldsAreRefused) {
  // The record covers -1 to 1. A start of -2 lies before it, and 0 with 3 samples would reach
  // index 2. The third script clears the count, which gives the message for missing data instead.
  const struct {
    const char* keys;
    const char* message;
  } cases[] = {
      {"-2<Enter>3<Enter><Space><CtrlAlt><Esc>", "Datos incorrectos o secuencia indefinida"},
      {"0<Enter>3<Enter><Space><CtrlAlt><Esc>", "Datos incorrectos o secuencia indefinida"},
      {"-1<Enter><Enter><Tab><Enter><Space><CtrlAlt><Esc>", "Hay datos necesarios indefinidos"},
  };
  for (const auto& c : cases) {
    shots.clear();
    run(print_item, c.keys);
    ASSERT_EQ(shots.size(), 1u) << c.keys;
    EXPECT_NE(cells(shots[0], 21, 2, 60).find(c.message), std::string::npos) << c.keys;
    EXPECT_EQ(printed(), "") << c.keys;
  }
  // A count may not be negative: the field takes it back until a good one comes.
  run(print_item, "0<Enter>-1<Enter>2<Enter><Space>");
  EXPECT_EQ(printed(), listing({zero, one}));
  // Escape prints nothing.
  run(print_item, "<Esc>");
  EXPECT_EQ(printed(), "");
}

TEST_F(SequencePrint, APrinterThatCannotBeOpenedIsNotReady) {
  // Replaces the path set by the constructor with one in a directory that the test never creates.
  setenv("ONDARIA_PRN", at("NADA/listado.prn").c_str(), 1);
  run(print_item, "<Space><CtrlAlt><Esc>");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NE(cells(shots[0], 21, 2, 60).find("Impresora no preparada para el listado"), std::string::npos);
}

}  // namespace
