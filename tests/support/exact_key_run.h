// Runs a command on a key script that it must use up exactly, leaving no window open: the
// check the dialog fixtures make after every scripted command.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "support/headless_machine.h"
#include "ui/toolkit.h"

namespace test_support {

template <class Command>
void run_on_exact_keys(HeadlessMachine& hm, const ui::Toolkit& tk, std::string_view keys, Command command) {
  hm.type(keys);
  try {
    command();
  } catch (const program_ended&) {
    ADD_FAILURE() << "the command asked for more keys than \"" << keys << "\"\n" << hm.screen_text();
    return;
  }
  EXPECT_FALSE(hm.frontend->keys_left()) << "keys left of \"" << keys << "\"";
  EXPECT_EQ(tk.window_depth, 0) << "windows left open by \"" << keys << "\"";
}

}  // namespace test_support
