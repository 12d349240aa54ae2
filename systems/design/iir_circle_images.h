// The z-plane images of the pole pairs of a Butterworth circle, for a design that stores
// nothing else of them. Each pair is formed without the library's cosine and sine, whose
// reduction of the angle by pi/2 is most of their cost: the angle is reduced here with a
// two-part pi/2 and the functions summed as Taylor polynomials. The image is kept only
// where an error bound covering both ways (the library's functions taken within 2^-60 of
// exact, documented within one or two units in the last place) proves that storing it gives
// the bytes of the plain computation, narrow(bilinear(c_polar(radius, angle))); elsewhere
// the plain computation is done.
#pragma once

#include <optional>
#include <vector>

#include "common/complex.h"
#include "systems/design/iir_types.h"

namespace systems {

// The image of the pole radius e^(j angle), when the bound proves that narrowing it gives
// the bytes of the plain computation. Pre: radius finite.
std::optional<common::xcomplex> verified_image(long double radius, long double angle);

// Appends the images of the circle's pairs, each followed by its conjugate: proved ones, and
// the plain computation's where there is no proof.
void append_circle_images(const pole_circle& circle, std::vector<common::xcomplex>& out);

}  // namespace systems
