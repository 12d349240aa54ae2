/*
 * Checks how parse_command_line splits a list of arguments into the program's own parameters and
 * the front-end options, and when it fills error instead. Each test passes literal arguments and
 * reads the returned command_line.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// No --frontend is given, so the headless choice has to follow from the other options.
TEST(CommandLine, ParamsAndFrontEndOptionsAreKeptApart) {
  const command_line line = parse_command_line({"/debug", "--keys=s.keys", "Mono", "--dump=out.txt",
                                                "--clock=2026-01-02T03:04:05"});
  ASSERT_EQ(line.error, "");
  EXPECT_EQ(line.params, (std::vector<std::string>{"/debug", "Mono"}));
  EXPECT_EQ(line.frontend, frontend_choice::headless);
  EXPECT_EQ(line.keys_file, "s.keys");
  EXPECT_EQ(line.dump_file, "out.txt");
  ASSERT_TRUE(line.clock.has_value());
  EXPECT_EQ(line.clock->time.second, 5);
}

TEST(CommandLine, FrontEndChoices) {
  EXPECT_EQ(parse_command_line({}).frontend, frontend_choice::automatic);
  EXPECT_EQ(parse_command_line({"--frontend=terminal"}).frontend, frontend_choice::terminal);
  EXPECT_EQ(parse_command_line({"--frontend=window"}).frontend, frontend_choice::window);
  EXPECT_EQ(parse_command_line({"--frontend=headless", "--keys=-"}).frontend, frontend_choice::headless);
}

TEST(CommandLine, HelpInItsShortAndLongForms) {
  for (const char* asked : {"-h", "--help"}) {
    const command_line line = parse_command_line({"/debug", asked});
    EXPECT_TRUE(line.help) << asked;
    EXPECT_EQ(line.params, std::vector<std::string>{"/debug"}) << asked;
  }
  EXPECT_FALSE(parse_command_line({"-H"}).help);  // parameters are the program's, any case
}

// Headless is refused without a key source, and a key file is refused with the terminal; the
// "--keys=-" case above shows an accepted pairing. An empty file name and an unknown option also
// set error.
TEST(CommandLine, RefusesWhatItCannotHonour) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--frontend=dos"}, {"--frontend=headless"}, {"--frontend=terminal", "--keys=a"},
           {"--clock=yesterday"}, {"--colour"}, {"--keys="}})
    EXPECT_NE(parse_command_line(args).error, "") << args[0];
}

}  // namespace
}  // namespace app
