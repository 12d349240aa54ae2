// A small sixel decoder for tests: reads back what a terminal would draw from DCS ... q
// ... ST. Colours are kept as the image defines them, in percent per channel, which is all
// the precision sixel carries.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

struct sixel_image {
  static constexpr std::uint32_t unpainted = 0xFFFFFFFF;

  bool ok = false;
  std::string error;       // why ok is false
  int width = 0;           // the raster attributes' size, grown to what was painted
  int height = 0;
  std::size_t begin = 0;   // where the DCS starts in the text decoded
  std::size_t end = 0;     // just after its ST
  // Row-major, 0xRRGGBB with every channel in percent (0..100); unpainted where no
  // sixel reached.
  std::vector<std::uint32_t> pixels;

  std::uint32_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

// 0xRRGGBB in 8-bit channels as sixel carries it: each channel in percent, rounded.
inline std::uint32_t rgb_in_percent(std::uint32_t rgb) {
  std::uint32_t out = 0;
  for (int shift : {16, 8, 0}) {
    const std::uint32_t channel = (rgb >> shift) & 0xFF;
    out |= ((channel * 100 + 127) / 255) << shift;
  }
  return out;
}

// Decodes the first sixel image in text.
inline sixel_image decode_sixel(std::string_view text) {
  sixel_image image;
  const auto fail = [&](std::string why) {
    image.ok = false;
    image.error = std::move(why);
    return image;
  };
  std::size_t at = text.find("\x1bP");
  if (at == std::string_view::npos) return fail("no DCS");
  image.begin = at;
  at += 2;
  while (at < text.size() && (text[at] == ';' || (text[at] >= '0' && text[at] <= '9'))) ++at;
  if (at >= text.size() || text[at] != 'q') return fail("DCS is not a sixel image");
  ++at;

  const auto number = [&]() {
    int value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
      value = value * 10 + (text[at++] - '0');
    return value;
  };
  const auto skip = [&](char expected) {
    if (at < text.size() && text[at] == expected) {
      ++at;
      return true;
    }
    return false;
  };

  std::vector<std::uint32_t> registers(256, sixel_image::unpainted);
  // Painted sixels, grown as needed; the raster attributes give the final size.
  struct painted {
    int x, y;
    std::uint32_t colour;
  };
  std::vector<painted> dots;
  int declared_width = 0, declared_height = 0;
  std::uint32_t colour = sixel_image::unpainted;
  int x = 0, band = 0;
  bool ended = false;
  while (at < text.size() && !ended) {
    const char c = text[at];
    if (c == '\x1b') {
      if (text.substr(at, 2) != "\x1b\\") return fail("ESC inside the image");
      at += 2;
      ended = true;
    } else if (c == '"') {
      ++at;
      number();
      skip(';');
      number();
      skip(';');
      declared_width = number();
      skip(';');
      declared_height = number();
    } else if (c == '#') {
      ++at;
      const int index = number();
      if (index < 0 || index > 255) return fail("colour register out of range");
      if (skip(';')) {
        const int space = number();
        int channel[3] = {};
        for (int& value : channel) {
          if (!skip(';')) return fail("short colour definition");
          value = number();
        }
        if (space != 2) return fail("colour not in RGB");
        for (int value : channel)
          if (value > 100) return fail("colour above 100 percent");
        registers[static_cast<std::size_t>(index)] =
            static_cast<std::uint32_t>(channel[0] << 16 | channel[1] << 8 | channel[2]);
      } else {
        colour = registers[static_cast<std::size_t>(index)];
        if (colour == sixel_image::unpainted) return fail("undefined colour selected");
      }
    } else if (c == '$') {
      ++at;
      x = 0;
    } else if (c == '-') {
      ++at;
      x = 0;
      ++band;
    } else if (c == '!' || (c >= 63 && c <= 126)) {
      int count = 1;
      if (c == '!') {
        ++at;
        count = number();
      }
      if (at >= text.size() || text[at] < 63 || text[at] > 126) return fail("repeat of nothing");
      const int bits = text[at++] - 63;
      for (int i = 0; i < count; ++i, ++x)
        for (int bit = 0; bit < 6; ++bit)
          if (bits & (1 << bit)) {
            if (colour == sixel_image::unpainted) return fail("sixel before any colour");
            dots.push_back({x, band * 6 + bit, colour});
          }
    } else {
      return fail(std::string("unexpected byte ") + std::to_string(static_cast<unsigned char>(c)));
    }
  }
  if (!ended) return fail("no ST");
  image.end = at;

  image.width = declared_width;
  image.height = declared_height;
  for (const painted& dot : dots) {
    image.width = std::max(image.width, dot.x + 1);
    image.height = std::max(image.height, dot.y + 1);
  }
  image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height),
                      sixel_image::unpainted);
  for (const painted& dot : dots)
    image.pixels[static_cast<std::size_t>(dot.y) * static_cast<std::size_t>(image.width) +
                 static_cast<std::size_t>(dot.x)] = dot.colour;
  image.ok = true;
  return image;
}

}  // namespace test_support
