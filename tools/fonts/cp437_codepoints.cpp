// Prints the Unicode character each code page 437 byte shows, one hexadecimal code point a
// line for bytes 0..255, so the font converter places glyphs by the program's own table.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "common/cp437.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: cp437_codepoints OUTPUT\n";
    return 2;
  }
  std::ofstream out(argv[1]);
  for (int b = 0; b < 256; ++b) {
    char line[16];
    std::snprintf(line, sizeof line, "%04X\n",
                  static_cast<unsigned>(common::cp437_to_unicode(static_cast<std::uint8_t>(b))));
    out << line;
  }
  out.close();
  if (!out) {
    std::cerr << "cp437_codepoints: cannot write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
