// One plot of the laboratory drawn through the window front-end, caught on screen while the
// plot waits for its key. Needs a display (Xvfb will do); skipped where no window can be opened.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/mode_screens.h"
#include "app/ondaria.h"
#include "graphics/sequence_plots/graphics_context.h"
#include "graphics/sequence_plots/plot_frame.h"
#include "graphics/sequence_plots/sequence_plot.h"
#include "platform/png_writer.h"
#include "platform/screen_image.h"
#include "platform/window_frontend.h"
#include "signals/dsp/sequence_record.h"

namespace {

constexpr int real_part_item = 2;  // "Parte real"
constexpr std::int32_t sample_count = 20;
constexpr std::int32_t impulse_at = 10;  // mid-plot, clear of the frame's left edge

// Passes everything to the window; at the first key wait (the plot is complete by then) it
// takes the screenshot, and only then types the key that ends the wait.
class ScreenshotAtKeyWait : public platform::Frontend {
 public:
  ScreenshotAtKeyWait(platform::WindowFrontend& window, const platform::Machine& machine)
      : window_(window), machine_(machine) {}

  void wait_for_key(platform::Keyboard& keyboard) override {
    if (!taken) {
      taken = true;
      shot = window_.capture();
      screen = platform::displayed_image(machine_);
      graphics_shown = machine_.screen.video_mode != 0x03;
      push_enter();
    }
    window_.wait_for_key(keyboard);
  }
  void poll_keys(platform::Keyboard& keyboard) override { window_.poll_keys(keyboard); }
  void tone(unsigned hz, unsigned ms) override { window_.tone(hz, ms); }
  void shutdown() override { window_.shutdown(); }

  bool taken = false;
  bool graphics_shown = false;
  platform::rgb_image shot;    // what the window showed
  platform::rgb_image screen;  // what the machine displayed, one pixel per PC pixel

 private:
  static void push_enter() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_RETURN;
    event.key.keysym.scancode = SDL_SCANCODE_RETURN;
    event.key.state = SDL_PRESSED;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }

  platform::WindowFrontend& window_;
  const platform::Machine& machine_;
};

// The one window open (a second front-end is refused while one is open).
SDL_Window* open_window() {
  for (Uint32 id = 1; id < 256; ++id)
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  return nullptr;
}

class WindowFrontendTestPlot : public ::testing::Test {
 protected:
  void SetUp() override {
    app.machine.exit_handler = [](int code) { throw std::runtime_error("program ended with " + std::to_string(code)); };
    window = platform::make_window_frontend(app.machine);
    if (!window) GTEST_SKIP() << "no window can be opened here";
    relay = std::make_unique<ScreenshotAtKeyWait>(*window, app.machine);
    app.machine.attach(relay.get());
    app::choose_colour_table(app);
    signals::init_sequences(app.seq);
  }
  void TearDown() override {
    if (window) window->shutdown();
    signals::release_sequences(app.seq);
  }

  // sequences[1] = the impulse at impulse_at over 0..19, copied into the working record with
  // limits 0..19, as the shell leaves it before a plot.
  void load_impulse() {
    signals::tipo_secuencia& slot = app.seq.sequences[1];
    slot.inicial = 0;
    slot.nmuestras = sample_count;
    signals::store_sample(slot, impulse_at, common::complex{1.0L, 0.0L});
    slot.lim_ini = 0;
    slot.lim_fin = sample_count - 1;
    slot.lim_ini_indef = slot.lim_fin_indef = false;
    signals::copy_sequence(slot, app.seq.sequences[0]);
    app.seq.current_slot = 1;
  }

  void plot(int item) {
    graphics::graphics_context ctx{app.ui, app.seq, app.graphics, app.drawing, app.plots, [] {}, [](int) {}, &app.grabs};
    graphics::representation_command(ctx, item);
  }

  app::Ondaria app;
  std::unique_ptr<platform::WindowFrontend> window;
  std::unique_ptr<ScreenshotAtKeyWait> relay;
};

TEST_F(WindowFrontendTestPlot, ScreenshotShowsTheFramedStemOfAnImpulse) {
  load_impulse();
  plot(real_part_item);
  ASSERT_TRUE(relay->taken) << "the plot never waited for its key";
  EXPECT_EQ(app.machine.screen.video_mode, 0x03) << "the key did not end the plot";
  ASSERT_TRUE(relay->graphics_shown);
  const platform::rgb_image& shot = relay->shot;
  const platform::rgb_image& screen = relay->screen;
  ASSERT_GT(shot.width, 0);
  ASSERT_EQ(screen.width, 640);  // the default card
  ASSERT_EQ(screen.height, 480);

  // The screenshot is as large as the window.
  SDL_Window* shown = open_window();
  ASSERT_NE(shown, nullptr);
  int window_width = 0, window_height = 0;
  SDL_GetWindowSizeInPixels(shown, &window_width, &window_height);
  EXPECT_EQ(shot.width, window_width);
  EXPECT_EQ(shot.height, window_height);

  const std::string path = (std::filesystem::path(::testing::TempDir()) / "window_plot_real_part.png").string();
  const platform::png_status written = platform::write_png(path, shot);
  ASSERT_TRUE(written.ok()) << platform::describe(written);
  std::ifstream png(path, std::ios::binary);
  char signature[8] = {};
  png.read(signature, sizeof signature);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  EXPECT_GT(std::filesystem::file_size(path), 100u);
  std::filesystem::remove(path);

  // The card's picture at a whole scale, centred; each PC pixel shows as a scale x scale block.
  const int scale = std::min(shot.width / screen.width, shot.height / screen.height);
  ASSERT_GE(scale, 1);
  const int left = (shot.width - screen.width * scale) / 2, top = (shot.height - screen.height * scale) / 2;
  const auto shown_at = [&](int x, int y) { return shot.at(left + x * scale + scale - 1, top + y * scale + scale - 1); };
  int differing = 0;
  for (int y = 0; y < screen.height; ++y)
    for (int x = 0; x < screen.width; ++x)
      if (shown_at(x, y) != screen.at(x, y)) ++differing;
  EXPECT_EQ(differing, 0) << "pixels that the window shows otherwise than the card holds";

  graphics::plot_panel panel = graphics::panel_rectangle(screen.width, screen.height, 1, 1);
  graphics::set_panel_scales(panel, 0, sample_count - 1);
  const int height = panel.y_bottom - panel.y_top;
  const auto is_sample_column = [&](int x) {
    for (std::int32_t k = 0; k < sample_count; ++k)
      if (graphics::sample_column(panel, k) == x) return true;
    return false;
  };

  // The stem of the impulse rises from the zero row (the bottom: no value is negative) to about
  // 1 / 1.1 of the height, in one colour of its own.
  const int stem_low = panel.y_bottom - 3, stem_high = panel.y_top + height * 15 / 100;
  const int stem_x = graphics::sample_column(panel, impulse_at);
  const std::uint32_t stem_colour = shown_at(stem_x, (stem_low + stem_high) / 2);
  EXPECT_NE(stem_colour, 0u);
  for (int y = stem_high; y <= stem_low; ++y) ASSERT_EQ(shown_at(stem_x, y), stem_colour) << "stem, y " << y;
  EXPECT_NE(shown_at(stem_x, panel.y_top + height * 3 / 100), stem_colour) << "the stem overshoots 1";

  // The frame: its four sides drawn in one colour, except where a zero sample's stem (one
  // pixel) lands on the bottom side.
  const std::uint32_t frame_colour = shown_at(panel.x_left + 1, panel.y_top);
  ASSERT_NE(frame_colour, 0u);
  EXPECT_NE(frame_colour, stem_colour);
  for (int x = panel.x_left; x <= panel.x_right; ++x) {
    ASSERT_EQ(shown_at(x, panel.y_top), frame_colour) << "top side, x " << x;
    const std::uint32_t bottom = shown_at(x, panel.y_bottom);
    ASSERT_TRUE(bottom == frame_colour || (bottom == stem_colour && is_sample_column(x))) << "bottom side, x " << x;
  }
  for (int y = panel.y_top; y < panel.y_bottom; ++y) {
    ASSERT_EQ(shown_at(panel.x_left, y), frame_colour) << "left side, y " << y;
    ASSERT_EQ(shown_at(panel.x_right, y), frame_colour) << "right side, y " << y;
  }

  // The samples beside the impulse stay flat.
  for (const std::int32_t flat : {impulse_at - 3, impulse_at - 1, impulse_at + 1, impulse_at + 5}) {
    const int x = graphics::sample_column(panel, flat);
    for (int y = stem_high; y <= stem_low; ++y)
      ASSERT_NE(shown_at(x, y), stem_colour) << "a stem at sample " << flat << ", y " << y;
  }
}

}  // namespace
