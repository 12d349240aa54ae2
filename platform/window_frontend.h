// The window front-end (SDL2): the PC screen in a window. Text mode is drawn with the 8 x 16
// font, the graphics screen pixel for pixel; both are scaled by the largest whole factor that
// fits the window, centred on black. The window opens as a 640 x 480 card at the largest
// whole scale that fits the display; its size is then the user's (it grows only for a card
// that would not fit). Keys are the PC's own (see window_keys.h), Print Screen
// and Ctrl+Alt included; tones are square waves through the sound card.
//
// Closing the window ends the program with code 1, as a lost terminal does: the program did
// not reach its own end, and nothing is saved on the way out.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/frame_pacer.h"
#include "platform/frontend.h"
#include "platform/machine.h"
#include "platform/rgb_image.h"
#include "platform/window_keys.h"

namespace platform {

struct window_options {
  int scale = 0;  // the first window's screen pixels per PC pixel; 0: the most that fits
  // While the program only looks at the keyboard (a plot being drawn looks before every
  // sample), a changed screen is presented at most this often; a key wait presents at once.
  std::uint64_t poll_present_interval_ms = FramePacer::frame_ms;
};

class WindowFrontend;

// Opens the window for machine (main attaches the result). Nothing when SDL cannot open a
// window (no display) or while another window front-end is open.
std::unique_ptr<WindowFrontend> make_window_frontend(Machine& machine, window_options options = {});

class WindowFrontend : public Frontend {
 public:
  ~WindowFrontend() override;
  WindowFrontend(const WindowFrontend&) = delete;
  WindowFrontend& operator=(const WindowFrontend&) = delete;

  // Presents the screen when it changed and waits for a key, Ctrl+Alt or Print Screen.
  void wait_for_key(Keyboard& keyboard) override;
  // Delivers waiting events; presents a changed screen when the last present is older than
  // the options' interval.
  void poll_keys(Keyboard& keyboard) override;
  // Queued after the tones still sounding, so the caller need not wait; silent without a
  // sound device.
  void tone(unsigned hz, unsigned ms) override;
  void shutdown() override;

  // What the window shows now, as drawn (scaling and borders included); empty once shut down.
  rgb_image capture();

 private:
  friend std::unique_ptr<WindowFrontend> make_window_frontend(Machine&, window_options);
  explicit WindowFrontend(Machine& machine);
  bool open(window_options options);

  // Redraws when the shown screen changed or the window asked for it; then presents.
  void present();
  void draw();
  // A card larger than the window: the window grows so that every pixel shows.
  void grow_to_fit(int width, int height);
  bool screen_changed() const;
  void remember_screen();
  // Returns whether a key or request reached the keyboard.
  bool handle(const SDL_Event& event, Keyboard& keyboard);
  bool open_audio();

  Machine& machine_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_width_ = 0, texture_height_ = 0;
  WindowKeyMapper keys_;
  bool redraw_ = true;

  // What was presented last.
  bool shown_graphics_ = false;
  std::uint64_t shown_changes_ = 0;
  FramePacer pacer_;
  int shown_width_ = 0, shown_height_ = 0;
  std::uint8_t shown_text_[TextScreen::size_bytes] = {};
  std::uint8_t shown_mode_ = 0;
  int shown_cursor_[4] = {};

  SDL_AudioDeviceID audio_ = 0;
  bool audio_tried_ = false;
  int audio_rate_ = 0;
};

}  // namespace platform
