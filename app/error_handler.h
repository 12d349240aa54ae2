// A run-time fault that no command catches (the heap exhausted, or any other unforeseen
// failure) would end the program with a bare message and lose the user's work. The fault
// window shows the fault instead (its number and address with " /DEBUG ", a plain notice
// without), offers to save the sequence or the system being worked on, and the program ends
// with exit code 0.
#pragma once

#include <cstdint>
#include <functional>

#include "app/ondaria.h"

namespace app {

// The fault codes this program's run-time reports.
inline constexpr int heap_exhausted_code = 203;
inline constexpr int unforeseen_fault_code = 255;

struct runtime_fault {
  int code = unforeseen_fault_code;
  // Where it happened, as segment:offset; a Linux process has no such address, so the window
  // shows 0000h:0000h.
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;
};

// Runs body; a fault escaping it goes to error_handler.
void run_with_error_handler(Ondaria& app, const std::function<void()>& body);

// The fault window, the rescue question and save, then the program's end with code 0.
[[noreturn]] void error_handler(Ondaria& app, const runtime_fault& fault);

}  // namespace app
