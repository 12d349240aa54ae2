// One 64-bit figure (FNV-1a) over the bytes of stored results: a table of these pins every
// byte of a computation, so that a faster form of it can be checked to store the same values.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/complex.h"
#include "common/real6.h"

namespace test_support {

class stored_digest {
 public:
  void add_bytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash_ ^= bytes[i];
      hash_ *= 0x100000001b3ULL;
    }
  }
  void add(const common::real6& x) { add_bytes(x.bytes.data(), x.bytes.size()); }
  void add(const common::complex& z) {
    add(z.R);
    add(z.I);
  }
  // The value as the record stores it.
  void add_stored(const common::xcomplex& z) { add(common::narrow(z)); }
  // All 80 bits of an extended value (the padding of long double excluded).
  void add_extended(long double x) {
    unsigned char image[sizeof(long double)];
    std::memcpy(image, &x, sizeof x);
    add_bytes(image, 10);
  }
  void add(bool b) { add_bytes(&b, 1); }
  void add(int v) { add_bytes(&v, sizeof v); }

  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// A digest with the label of its case; a table of these is compared entry by entry, and a
// changed entry is printed as the line that would pin the new value.
struct pinned {
  std::string label;
  std::uint64_t digest;
};

inline void expect_pins(const std::vector<pinned>& expected, const std::vector<pinned>& actual) {
  ASSERT_EQ(expected.size(), actual.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(expected[i].label, actual[i].label);
    EXPECT_EQ(expected[i].digest, actual[i].digest) << actual[i].label;
    if (expected[i].digest != actual[i].digest)
      std::printf("PIN {\"%s\", 0x%016llxULL},\n", actual[i].label.c_str(),
                  static_cast<unsigned long long>(actual[i].digest));
  }
}

}  // namespace test_support
