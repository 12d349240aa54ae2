// SDL2 and libsixel, loaded when first called rather than at start-up: between them they pull
// in some fifty shared libraries (X11, Wayland, the sound servers and their codecs), which
// the dynamic loader would otherwise map in every run, headless and terminal ones included.
// Each function the program calls is defined here with the library's own signature and
// forwards to the library's definition, looked up once. When a library cannot be loaded,
// the calls fail as the libraries report failures: initialisation returns -1, the
// constructors a null pointer or an error status, so the window and the sixel pictures are
// simply not available.
#include <SDL.h>
#include <dlfcn.h>
#include <sixel.h>

#include <cstdint>

namespace {

// RTLD_NOW resolves the library's function symbols at once, so one that cannot be completed fails
// here with a null handle instead of in the middle of a later call. RTLD_LOCAL keeps its symbols
// from serving libraries loaded afterwards. The handle is not closed again, which keeps the
// function pointers held by the forwarders valid until the program ends.
void* open_library(const char* soname) { return dlopen(soname, RTLD_NOW | RTLD_LOCAL); }

// The static is initialised on the first call, once even when several threads arrive together. A
// null handle is kept like any other, so a failed load is not tried again: all SDL forwarders then
// use their fallbacks for the rest of the run.
void* sdl_library() {
  static void* const handle = open_library("libSDL2-2.0.so.0");
  return handle;
}

// Kept apart from the SDL handle, so that drawing sixel pictures does not load SDL, and either
// library can be absent without affecting the other.
void* sixel_library() {
  static void* const handle = open_library("libsixel.so.1");
  return handle;
}

// F is a function type, not a pointer: the macros pass decltype(name), the type declared in the
// library's header. dlsym returns an untyped address, so this type is the sole description of how
// the target is called, and the installed library has to agree with the header.
template <typename F>
F* look_up(void* library, const char* name) {
  // The null test is essential. glibc takes a null handle as RTLD_DEFAULT and searches the whole
  // program, where it could find the forwarder of the same name, which would then call itself
  // without end. With a real handle the search covers that library and its dependencies. A
  // function absent from the loaded library also gives null and so leads to the fallback.
  return library == nullptr ? nullptr : reinterpret_cast<F*>(dlsym(library, name));
}

}  // namespace

// One forwarding definition: the library's function when it is there, `fallback` otherwise.
#define ONDARIA_FORWARD(library, result, name, parameters, arguments, fallback)            \
  extern "C" result name parameters {                                                       \
    static auto* const target = look_up<decltype(name)>(library(), #name);                \
    if (target == nullptr) return fallback;                                                \
    return target arguments;                                                               \
  }
// The form for functions without a result: with no target the call does nothing, so output
// parameters, such as w and h of SDL_GetWindowSize, keep what the caller put there. As in the form
// above, each expansion has its own static target, looked up at that function's first call, and
// #name takes the look-up string from the same token as the definition, so the two cannot drift
// apart.
#define ONDARIA_FORWARD_VOID(library, name, parameters, arguments)                         \
  extern "C" void name parameters {                                                         \
    static auto* const target = look_up<decltype(name)>(library(), #name);                \
    if (target != nullptr) target arguments;                                               \
  }

// The parameter list and the argument list each travel as one parenthesised macro argument, which
// protects their commas: (title, x, y, w, h, flags) arrives whole and is placed directly behind
// target. The library is passed as a bare function name, and the forwarding macro adds the call.
#define SDL_FORWARD(result, name, parameters, arguments, fallback) \
  ONDARIA_FORWARD(sdl_library, result, name, parameters, arguments, fallback)
#define SDL_FORWARD_VOID(name, parameters, arguments) ONDARIA_FORWARD_VOID(sdl_library, name, parameters, arguments)

// Fallbacks are values callers already have to handle: without SDL, SDL_InitSubSystem gives -1 and
// SDL_GetError then has a text to show, SDL_PollEvent gives 0 for no event, and
// SDL_OpenAudioDevice gives 0, which is no valid device. The parameter types must match the
// header's declaration, or the C linkage makes the two conflict.
SDL_FORWARD(int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
SDL_FORWARD_VOID(SDL_QuitSubSystem, (Uint32 flags), (flags))
SDL_FORWARD(const char*, SDL_GetError, (void), (), "libSDL2 cannot be loaded")
SDL_FORWARD(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value), SDL_FALSE)
SDL_FORWARD(char*, SDL_getenv, (const char* name), (name), nullptr)
SDL_FORWARD(const char*, SDL_GetCurrentVideoDriver, (void), (), nullptr)
SDL_FORWARD(int, SDL_GetDisplayUsableBounds, (int display, SDL_Rect* rect), (display, rect), -1)
SDL_FORWARD(Uint64, SDL_GetTicks64, (void), (), 0)

SDL_FORWARD(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
            (title, x, y, w, h, flags), nullptr)
SDL_FORWARD_VOID(SDL_DestroyWindow, (SDL_Window * window), (window))
SDL_FORWARD(SDL_Window*, SDL_GetWindowFromID, (Uint32 id), (id), nullptr)
SDL_FORWARD_VOID(SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
SDL_FORWARD_VOID(SDL_GetWindowSizeInPixels, (SDL_Window * window, int* w, int* h), (window, w, h))
SDL_FORWARD_VOID(SDL_SetWindowSize, (SDL_Window * window, int w, int h), (window, w, h))

SDL_FORWARD(SDL_Renderer*, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags), (window, index, flags),
            nullptr)
SDL_FORWARD_VOID(SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer))
SDL_FORWARD(int, SDL_GetRendererOutputSize, (SDL_Renderer * renderer, int* w, int* h), (renderer, w, h), -1)
SDL_FORWARD(int, SDL_SetRenderDrawColor, (SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a),
            (renderer, r, g, b, a), -1)
SDL_FORWARD(int, SDL_RenderClear, (SDL_Renderer * renderer), (renderer), -1)
SDL_FORWARD(int, SDL_RenderCopy,
            (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect* destination),
            (renderer, texture, source, destination), -1)
SDL_FORWARD_VOID(SDL_RenderPresent, (SDL_Renderer * renderer), (renderer))
SDL_FORWARD(int, SDL_RenderReadPixels,
            (SDL_Renderer * renderer, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch),
            (renderer, rect, format, pixels, pitch), -1)

SDL_FORWARD(SDL_Texture*, SDL_CreateTexture, (SDL_Renderer * renderer, Uint32 format, int access, int w, int h),
            (renderer, format, access, w, h), nullptr)
SDL_FORWARD_VOID(SDL_DestroyTexture, (SDL_Texture * texture), (texture))
SDL_FORWARD(int, SDL_UpdateTexture, (SDL_Texture * texture, const SDL_Rect* rect, const void* pixels, int pitch),
            (texture, rect, pixels, pitch), -1)

SDL_FORWARD(int, SDL_PollEvent, (SDL_Event * event), (event), 0)
SDL_FORWARD(int, SDL_WaitEvent, (SDL_Event * event), (event), 0)
SDL_FORWARD(int, SDL_PushEvent, (SDL_Event * event), (event), -1)
SDL_FORWARD_VOID(SDL_StartTextInput, (void), ())
SDL_FORWARD_VOID(SDL_StopTextInput, (void), ())
SDL_FORWARD(SDL_Scancode, SDL_GetScancodeFromKey, (SDL_Keycode key), (key), SDL_SCANCODE_UNKNOWN)

SDL_FORWARD(SDL_AudioDeviceID, SDL_OpenAudioDevice,
            (const char* device, int capture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained, int changes),
            (device, capture, desired, obtained, changes), 0)
SDL_FORWARD_VOID(SDL_CloseAudioDevice, (SDL_AudioDeviceID device), (device))
SDL_FORWARD_VOID(SDL_PauseAudioDevice, (SDL_AudioDeviceID device, int pause), (device, pause))
SDL_FORWARD(int, SDL_QueueAudio, (SDL_AudioDeviceID device, const void* data, Uint32 length), (device, data, length),
            -1)
SDL_FORWARD(Uint32, SDL_GetQueuedAudioSize, (SDL_AudioDeviceID device), (device), 0)

#define SIXEL_FORWARD(name, parameters, arguments) \
  ONDARIA_FORWARD(sixel_library, SIXELSTATUS, name, parameters, arguments, SIXEL_RUNTIME_ERROR)
#define SIXEL_FORWARD_VOID(name, parameters, arguments) \
  ONDARIA_FORWARD_VOID(sixel_library, name, parameters, arguments)

SIXEL_FORWARD(sixel_dither_new, (sixel_dither_t * *dither, int colours, sixel_allocator_t* allocator),
              (dither, colours, allocator))
SIXEL_FORWARD_VOID(sixel_dither_set_palette, (sixel_dither_t * dither, unsigned char* palette), (dither, palette))
SIXEL_FORWARD_VOID(sixel_dither_set_pixelformat, (sixel_dither_t * dither, int format), (dither, format))
SIXEL_FORWARD_VOID(sixel_dither_unref, (sixel_dither_t * dither), (dither))
SIXEL_FORWARD(sixel_output_new,
              (sixel_output_t * *output, sixel_write_function write, void* context, sixel_allocator_t* allocator),
              (output, write, context, allocator))
SIXEL_FORWARD_VOID(sixel_output_unref, (sixel_output_t * output), (output))
SIXEL_FORWARD(sixel_encode,
              (unsigned char* pixels, int width, int height, int depth, sixel_dither_t* dither, sixel_output_t* output),
              (pixels, width, height, depth, dither, output))
