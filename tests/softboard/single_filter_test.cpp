// The board's filter in single precision against the difference equation in double.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "softboard/reconstruction_filter.h"
#include "softboard/single_filter.h"

namespace {

using namespace softboard;

// y[n] = (sum num[i] x[n-i] - sum_{i>0} den[i] y[n-i]) / den[0], in double.
std::vector<double> difference_equation(const std::vector<double>& num, const std::vector<double>& den,
                                        const std::vector<double>& x) {
  // The reference the float filter is measured against. Input and output before n = 0 count as
  // zero, which the i <= n conditions bring about: at n = 1 only x[1], x[0] and y[0] are used. It
  // divides by den[0] at each step, so the coefficients need no scaling beforehand.
  std::vector<double> y(x.size());
  for (std::size_t n = 0; n < x.size(); ++n) {
    double sum = 0;
    for (std::size_t i = 0; i < num.size() && i <= n; ++i) sum += num[i] * x[n - i];
    for (std::size_t i = 1; i < den.size() && i <= n; ++i) sum -= den[i] * y[n - i];
    y[n] = sum / den[0];
  }
  return y;
}

std::vector<float> floats(const std::vector<double>& v) { return std::vector<float>(v.begin(), v.end()); }

TEST(SingleFilter, FollowsTheDifferenceEquationToSinglePrecision) {
  struct system {
    const char* what;
    std::vector<double> num, den;
  };
  // The lists differ in length on both sides and one den[0] is 2, so that delay lines of unequal
  // length and the division by den[0] are tried as well.
  const system systems[] = {
      {"pass-through", {1}, {1}},
      {"FIR of order 4", {0.1, -0.2, 0.4, -0.2, 0.1}, {1}},
      // A fourth-order low-pass (poles at radius 0.9 and 0.8), den[0] other than 1.
      {"IIR of order 4", {0.02, 0.08, 0.12, 0.08, 0.02}, {2.0, -6.080285, 7.441606, -4.340365, 1.0368}},
      {"more poles than zeros", {0.5}, {1, -0.5}},
      {"more zeros than poles", {1, 1, 1}, {1, -0.25}},
  };
  // A fixed seed, so a failure comes back with the same input.
  std::mt19937 generator(16);
  std::uniform_real_distribution<double> noise(-0.5, 0.5);
  std::vector<double> x(2000);
  // Rounded to float first, so both filters get the same numbers and the error measured is that of
  // the filter's coefficients and arithmetic alone.
  for (double& v : x) v = static_cast<float>(noise(generator));  // the input a float can hold
  for (const system& s : systems) {
    const std::vector<double> want = difference_equation(s.num, s.den, x);
    single_filter filter(floats(s.num), floats(s.den));
    // run() writes into a vector that already has the size of the input.
    std::vector<float> got(x.size());
    filter.run(floats(x), got);
    double worst = 0;
    for (std::size_t n = 0; n < x.size(); ++n) worst = std::max(worst, std::fabs(got[n] - want[n]));
    EXPECT_LT(worst, 1e-4) << s.what;
  }
}

TEST(SingleFilter, PassThroughGivesItsInputExactlyAndResetForgets) {
  single_filter filter({1.0f}, {1.0f});
  const std::vector<float> in = {0.123456789f, -0.5f, 1e-7f, 0.999f};
  std::vector<float> out(in.size());
  filter.run(in, out);
  // Exact equality is right here: multiplying by 1 rounds nothing, and the decimals were already
  // rounded to float when in was built.
  EXPECT_EQ(out, in);

  // With num = {0, 1} the output is the input one step late, which makes the stored state visible:
  // 0.75 goes in and comes out at the next step.
  single_filter echo({0.0f, 1.0f}, {1.0f});
  EXPECT_EQ(echo.step(0.75f), 0.0f);
  EXPECT_EQ(echo.step(0.0f), 0.75f);
  echo.step(0.5f);
  echo.reset();
  EXPECT_EQ(echo.step(0.0f), 0.0f) << "the delayed 0.5 was forgotten";
}

// Filters one second of a sine of amplitude 1 in place and takes the peak of its second half, when
// the starting transient has died away. The filter keeps its state afterwards, so a caller takes a
// new one for each frequency.
double amplitude_through(reconstruction_filter& filter, double f, double rate) {
  std::vector<float> tone(static_cast<std::size_t>(rate));
  for (std::size_t n = 0; n < tone.size(); ++n) tone[n] = static_cast<float>(std::sin(2 * M_PI * f * n / rate));
  filter.run(tone);
  double peak = 0;
  for (std::size_t n = tone.size() / 2; n < tone.size(); ++n) peak = std::max(peak, std::fabs(double(tone[n])));
  return peak;
}

TEST(ReconstructionFilter, IsAFourthOrderButterworthAtFc) {
  constexpr double rate = 8012.82, fc = 3605.77 / 2;  // below half the rate
  struct point {
    double f, low, high;
  };
  // |H| = 1 / sqrt(1 + (f/fc)^8) of the analog prototype, moved a little by the bilinear map.
  const point points[] = {{fc / 4, 0.999, 1.001}, {fc, 0.70, 0.71}, {1.5 * fc, 0.0, 0.2}};
  // The formula gives 0.99999 at fc / 4, 0.707 at fc and 1 / sqrt(1 + 25.6) = 0.194 at 1.5 fc,
  // each inside its limits.
  for (const point& p : points) {
    reconstruction_filter filter(fc, rate);
    EXPECT_TRUE(filter.active());
    const double a = amplitude_through(filter, p.f, rate);
    EXPECT_GE(a, p.low) << p.f;
    EXPECT_LE(a, p.high) << p.f;
  }
}

TEST(ReconstructionFilter, ACutOffAtOrAboveHalfTheRatePassesEverything) {
  // The cut-off is 46875 Hz and the rate 59524 Hz, half of which is 29762 Hz.
  reconstruction_filter filter(7500000.0 / (160 * 1), 7500000.0 / (2 * 1 * 63));  // a = 1, b = 63: Fc > Fm / 2
  EXPECT_FALSE(filter.active());
  std::vector<float> samples = {0.5f, -0.25f, 1.0f};
  filter.run(samples);
  EXPECT_EQ(samples, (std::vector<float>{0.5f, -0.25f, 1.0f}));
}

}  // namespace
