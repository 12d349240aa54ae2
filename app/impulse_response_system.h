// "Filtro FIR: Respuesta impulsional": the impulse response of a working sequence becomes the
// current system.
#pragma once

namespace ui {
struct Toolkit;
}

namespace app {

struct Ondaria;

// The working sequence named with F1 to F4 in the window "  Pulsar <F1> a <F4> para escoger
// secuencia  " (other keys are ignored), or 0 after Escape.
int choose_sequence(ui::Toolkit& tk);

// Asks for the sequence; the real parts of its defined samples become the numerator of the
// current system (systems/fir_impulse_response.h), which on success is then edited as a
// transfer function. Escape, a refused sequence or a failure leaves the system as it was.
void impulse_response_system(Ondaria& app);

}  // namespace app
