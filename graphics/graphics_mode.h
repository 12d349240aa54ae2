// The drawing kernel on the machine's screen: a Canvas over the machine's framebuffer that
// also switches the machine into and out of a card's graphics screen. Make one wherever a
// plot is drawn.
#pragma once

#include "graphics/kernel/drawing_kernel.h"
#include "platform/machine.h"

namespace graphics {

class Kernel : public Canvas {
 public:
  Kernel(platform::Machine& machine, graphics_state& state) : Canvas(machine.framebuffer, state), machine_(machine) {}

  // Switches the machine to the card's graphics screen: framebuffer sized and cleared, the
  // card's palette, full-screen clip, solid lines in replace mode. A card outside 1..7 is
  // refused as the graphics library would refuse it: one error line on standard output and
  // the program ends with code 0.
  void open_graphics(int graphics_card);
  // Back to the text screen that was shown before; nothing when graphics is not open.
  void close_graphics();

  platform::Machine& machine() { return machine_; }

 private:
  platform::Machine& machine_;
};

}  // namespace graphics
