/*
 * Shows the machine's screen in an SDL window, turns SDL events into keyboard input and queues
 * square-wave tones. Both wait_for_key and poll_keys present the screen, then pass waiting events
 * to handle. A present draws when redraw_ is set or the screen differs from what remember_screen
 * noted at the last drawing, and the pacer limits how often polling may do so. Shutdown releases
 * the SDL objects, also after a failed open.
 */
#include "platform/window_frontend.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/screen_image.h"
#include "platform/window_tone.h"

namespace platform {
namespace {

constexpr int window_closed_exit_code = 1;
constexpr int window_width = 640, window_height = 480;

constexpr int audio_sample_rate = 44100;
constexpr std::int16_t tone_amplitude = 6000;  // a quarter of full scale: a beep, not a blast
constexpr unsigned longest_queue_ms = 2000;     // tones beyond it are dropped

bool window_open = false;  // one window front-end at a time (SDL's video state is global)

// The BIOS cursor over its cell: the shape's scan lines are on the 8-line CGA scale.
void draw_cursor(rgb_image& image, const TextScreen& screen) {
  const int column = screen.cursor_column, row = screen.cursor_row;
  if (!screen.cursor_visible() || column < 0 || column >= TextScreen::columns || row < 0 ||
      row >= TextScreen::rows)
    return;
  const std::uint32_t ink = colours_of_cell(screen.attr_at(column, row), screen.video_mode == 7).ink;
  const int last = std::min(screen.cursor_end * 2 + 1, text_cell_height - 1);
  for (int line = screen.cursor_start * 2; line <= last; ++line)
    for (int dot = 0; dot < text_cell_width; ++dot)
      image.set(column * text_cell_width + dot, row * text_cell_height + line, ink);
}

// The largest whole scale at which the window fits the display's usable area.
int fitting_scale(int width, int height) {
  SDL_Rect bounds{};
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return 1;
  // Whole division rounds down: a usable area of 1920 x 1040 gives min(3, 2) = 2 for 640 x 480. A
  // smaller display gives 0, raised to 1.
  return std::max(1, std::min(bounds.w / width, bounds.h / height));
}

// SDL's stand-in drivers draw nowhere a person can see: only taken when asked for by name.
bool on_a_display() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  const std::string_view name(driver);
  if (name != "offscreen" && name != "dummy" && name != "evdev") return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked != nullptr && name == asked;
}

}  // namespace

std::unique_ptr<WindowFrontend> make_window_frontend(Machine& machine, window_options options) {
  if (window_open) return nullptr;
  std::unique_ptr<WindowFrontend> frontend(new WindowFrontend(machine));
  if (!frontend->open(options)) return nullptr;
  return frontend;
}

WindowFrontend::WindowFrontend(Machine& machine) : machine_(machine) {}

WindowFrontend::~WindowFrontend() { shutdown(); }

bool WindowFrontend::open(window_options options) {
  pacer_ = FramePacer(options.poll_present_interval_ms);
  // Signals keep their usual meaning rather than turning into a window close.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // Set as soon as video is up, because shutdown looks at this flag to decide whether to quit the
  // subsystem; the failures below depend on it.
  window_open = true;
  if (!on_a_display()) {
    shutdown();
    return false;
  }
  const int scale = options.scale > 0 ? options.scale : fitting_scale(window_width, window_height);
  // Sized once, for the common 640 x 480 card: text and plots then share the scale and the
  // window never has to follow the program.
  window_ = SDL_CreateWindow("ONDARIA", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             window_width * scale, window_height * scale, SDL_WINDOW_RESIZABLE);
  if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) {
    shutdown();
    return false;
  }
  SDL_StartTextInput();
  return true;
}

// Runs after a failed open and again from the destructor, so handles and flags are reset. The
// texture goes before its renderer, since SDL frees a renderer's textures with it and the pointer
// would dangle.
void WindowFrontend::shutdown() {
  if (audio_ != 0) SDL_CloseAudioDevice(audio_);
  audio_ = 0;
  if (audio_tried_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audio_tried_ = false;
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  if (window_open) {
    SDL_StopTextInput();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    window_open = false;
  }
}

// Plots are compared by size and change count, without looking at pixels; text is compared byte by
// byte, together with the mode and the cursor, which can move while the cells stay the same.
bool WindowFrontend::screen_changed() const {
  if (machine_.graphics_shown() != shown_graphics_) return true;
  if (shown_graphics_) {
    const common::Framebuffer& fb = machine_.framebuffer;
    return fb.change_count() != shown_changes_ || fb.width() != shown_width_ ||
           fb.height() != shown_height_;
  }
  const TextScreen& s = machine_.screen;
  const int cursor[4] = {s.cursor_column, s.cursor_row, s.cursor_start, s.cursor_end};
  return s.video_mode != shown_mode_ || std::memcmp(cursor, shown_cursor_, sizeof cursor) != 0 ||
         std::memcmp(s.video(), shown_text_, sizeof shown_text_) != 0;
}

void WindowFrontend::remember_screen() {
  shown_graphics_ = machine_.graphics_shown();
  shown_changes_ = machine_.framebuffer.change_count();
  shown_width_ = machine_.framebuffer.width();
  shown_height_ = machine_.framebuffer.height();
  const TextScreen& s = machine_.screen;
  std::memcpy(shown_text_, s.video(), sizeof shown_text_);
  shown_mode_ = s.video_mode;
  // The same four fields in the same order as in screen_changed, which compares the two arrays as
  // raw bytes.
  const int cursor[4] = {s.cursor_column, s.cursor_row, s.cursor_start, s.cursor_end};
  std::memcpy(shown_cursor_, cursor, sizeof cursor);
}

void WindowFrontend::draw() {
  // Coming from present this is true; capture can ask for an unchanged screen, and then the
  // existing texture is copied again without building an image.
  const bool content_changed = redraw_ || screen_changed();
  if (content_changed) {
    rgb_image image = displayed_image(machine_);
    if (!machine_.graphics_shown()) draw_cursor(image, machine_.screen);
    if (image.width != texture_width_ || image.height != texture_height_) {
      if (texture_ != nullptr) SDL_DestroyTexture(texture_);
      texture_ = nullptr;
      if (image.width > 0 && image.height > 0)
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                     image.width, image.height);
      grow_to_fit(image.width, image.height);
      texture_width_ = texture_ != nullptr ? image.width : 0;
      texture_height_ = texture_ != nullptr ? image.height : 0;
    }
    if (texture_ != nullptr) SDL_UpdateTexture(texture_, nullptr, image.pixels.data(), image.width * 3);
    remember_screen();
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // The window stays black without a texture; leaving here also keeps the divisions below from
  // dividing by 0.
  if (texture_ == nullptr) return;
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  // A whole scale keeps the dots equal in size: 640 x 480 in an output of 1300 x 1000 gets scale 2
  // and starts at (10, 20). If the output is smaller than the image, the scale stays 1 and the
  // edges are cut evenly.
  const int scale = std::max(1, std::min(out_w / texture_width_, out_h / texture_height_));
  const SDL_Rect target{(out_w - texture_width_ * scale) / 2, (out_h - texture_height_ * scale) / 2,
                        texture_width_ * scale, texture_height_ * scale};
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
}

// Never shrinks the window, so a size the user chose is kept when the image fits.
void WindowFrontend::grow_to_fit(int width, int height) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w < width || h < height) SDL_SetWindowSize(window_, std::max(w, width), std::max(h, height));
}

void WindowFrontend::present() {
  if (!redraw_ && !screen_changed()) return;
  draw();
  SDL_RenderPresent(renderer_);
  redraw_ = false;
  pacer_.presented(SDL_GetTicks64());
}

rgb_image WindowFrontend::capture() {
  if (renderer_ == nullptr) return {};
  draw();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  rgb_image image(w, h);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, image.pixels.data(), w * 3) != 0)
    return {};
  redraw_ = true;  // the back buffer now holds an unpresented copy
  return image;
}

bool WindowFrontend::handle(const SDL_Event& event, Keyboard& keyboard) {
  std::vector<window_input> inputs;
  switch (event.type) {
    case SDL_QUIT: machine_.end_program(window_closed_exit_code);
    case SDL_KEYDOWN:
      keyboard.flags = keyboard_flags_for(event.key.keysym.mod, keyboard.flags);
      inputs = keys_.key_down(event.key.keysym, event.key.repeat != 0);
      break;
    case SDL_KEYUP: keyboard.flags = keyboard_flags_for(event.key.keysym.mod, keyboard.flags); break;
    case SDL_TEXTINPUT: inputs = keys_.text(event.text.text); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        keyboard.flags = keyboard_flags_for(0, keyboard.flags);  // the key-ups go elsewhere
      else
        redraw_ = true;  // exposed, resized, restored: whatever the window lost is drawn again
      break;
    default: break;
  }
  for (const window_input& input : inputs) {
    switch (input.what) {
      case window_input::kind::key: keyboard.push(input.word); break;
      case window_input::kind::ctrl_alt: keyboard.request_ctrl_alt(); break;
      case window_input::kind::print_screen: keyboard.request_print_screen(); break;
    }
  }
  return !inputs.empty();
}

void WindowFrontend::wait_for_key(Keyboard& keyboard) {
  if (renderer_ == nullptr) machine_.end_program(window_closed_exit_code);
  // Presenting comes first in each round, so changes made by the program and redraws asked for by
  // window events are on screen before the wait blocks.
  for (;;) {
    present();
    SDL_Event event;
    if (SDL_WaitEvent(&event) == 0) machine_.end_program(window_closed_exit_code);
    // Events already queued are handled too before returning. In the loop handle stands left of
    // the ||, since the other order would skip it after a first delivery and lose the event.
    bool delivered = handle(event, keyboard);
    while (SDL_PollEvent(&event) != 0) delivered = handle(event, keyboard) || delivered;
    if (delivered) {
      // The work the key starts gets a whole frame before anything is shown again.
      pacer_.presented(SDL_GetTicks64());
      return;
    }
  }
}

void WindowFrontend::poll_keys(Keyboard& keyboard) {
  if (renderer_ == nullptr) return;
  // The pacer is asked first, which spares a busy polling loop the screen comparison; events are
  // taken in either way, so they do not pile up.
  if (pacer_.poll_may_present(SDL_GetTicks64())) present();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) handle(event, keyboard);
}

bool WindowFrontend::open_audio() {
  if (audio_tried_) return audio_ != 0;
  // Set before anything can fail: a machine without sound is tried once, and later tones return at
  // once.
  audio_tried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = audio_sample_rate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  SDL_AudioSpec got{};
  // No callback was given, as SDL_QueueAudio requires. Allowing no changes makes SDL convert for
  // the device, so samples stay 16-bit mono.
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
  if (audio_ == 0) return false;
  audio_rate_ = got.freq;
  SDL_PauseAudioDevice(audio_, 0);
  return true;
}

void WindowFrontend::tone(unsigned hz, unsigned ms) {
  if (renderer_ == nullptr || ms == 0 || !open_audio()) return;
  // Bytes to samples to milliseconds: 88200 bytes at 44100 Hz are 44100 samples, or 1000 ms. The
  // product is taken in 64 bits, where a long queue cannot overflow it.
  const std::uint64_t queued_ms =
      std::uint64_t{SDL_GetQueuedAudioSize(audio_)} / sizeof(std::int16_t) * 1000 /
      static_cast<std::uint64_t>(audio_rate_);
  // Tested before the new tone is added, so a queue of exactly 2000 ms still takes one and may
  // then exceed the limit by that tone's length.
  if (queued_ms > longest_queue_ms) return;
  const std::vector<std::int16_t> wave = square_wave(hz, ms, audio_rate_, tone_amplitude);
  SDL_QueueAudio(audio_, wave.data(), static_cast<Uint32>(wave.size() * sizeof(std::int16_t)));
}

}  // namespace platform
