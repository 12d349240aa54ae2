/*
 * Sends print jobs to files and shell commands, then checks the status codes and the bytes that
 * arrived. A setting is either a path, whose file is appended to, or a bar followed by a command
 * that reads the job on its input. A command's failure may show only at close, so a job counts as
 * printed only once close has returned dos_ok.
 */
#include "platform/printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/platform/dos_test_directory.h"

namespace platform {
namespace {

class Printer : public DosTestDirectory {
 protected:
  // One print job: open, write every part, close; the first failure is returned.
  static dos_code print(printer& device, std::string_view setting, std::initializer_list<std::string_view> parts) {
    if (const dos_code code = device.open(setting); code != dos_ok) return code;
    for (const auto part : parts) {
      if (const dos_code code = device.write(part); code != dos_ok) {
        // The close result is dropped: the write failure is the one to report.
        device.close();
        return code;
      }
    }
    return device.close();
  }
};

TEST_F(Printer, AFileIsAppendedTo) {
  put("listado.txt", "before\n");
  printer device;
  ASSERT_EQ(print(device, at("listado.txt"), {"\x0f", "\xcd\xcd\r\n"}), dos_ok);
  ASSERT_EQ(print(device, at("listado.txt"), {"second"}), dos_ok);
  EXPECT_EQ(contents_of("listado.txt"), "before\n\x0f\xcd\xcd\r\nsecond");
}

TEST_F(Printer, TheSettingComesFromOndariaPrnElseOndariaPrnInTheCurrentDirectory) {
  const working_directory here(root_);
  {
    const environment_setting setting("ONDARIA_PRN", at("impresora").c_str());
    EXPECT_EQ(printer::configured_device(), at("impresora"));
    printer device;
    ASSERT_EQ(device.open(), dos_ok);
    ASSERT_EQ(device.write("configured"), dos_ok);
    ASSERT_EQ(device.close(), dos_ok);
  }
  // Both passes append to the same default file, hence the two letters expected at the end.
  for (const char* unset_or_empty : {static_cast<const char*>(nullptr), ""}) {
    const environment_setting setting("ONDARIA_PRN", unset_or_empty);
    EXPECT_EQ(printer::configured_device(), "ondaria.prn");
    printer device;
    ASSERT_EQ(device.open(), dos_ok);
    ASSERT_EQ(device.write("x"), dos_ok);
    ASSERT_EQ(device.close(), dos_ok);
  }
  EXPECT_EQ(contents_of("impresora"), "configured");
  EXPECT_EQ(contents_of("ondaria.prn"), "xx");
}

TEST_F(Printer, ACommandReceivesTheBytesOnItsInput) {
  printer device;
  const std::string setting = "|cat > '" + at("salida") + "'";
  // 100000 bytes exceed the usual 65536 of a Linux pipe, so the job must flow while cat reads. The
  // file is read right after close, so close has to wait for the command.
  ASSERT_EQ(print(device, setting, {"ESC*\x1b*", std::string(100000, 'p')}), dos_ok);
  EXPECT_EQ(contents_of("salida"), "ESC*\x1b*" + std::string(100000, 'p'));
}

TEST_F(Printer, ACommandThatFailsIsAWriteFault) {
  printer device;
  // cat drains its input, so the write succeeds and the fault has to come from the exit status.
  EXPECT_EQ(print(device, "|cat > /dev/null; exit 3", {"x"}), dos_device_write_fault);
  EXPECT_EQ(print(device, "|no-such-command-ondaria", {}), dos_device_write_fault);
}

TEST_F(Printer, ACommandThatStopsReadingIsAWriteFaultNotTheEndOfTheProgram) {
  printer device;
  // Writing to a pipe without a reader raises SIGPIPE, which kills the process by default.
  ASSERT_EQ(device.open("|exit 0"), dos_ok);
  dos_code code = dos_ok;
  // More than a pipe holds, so the write must meet the closed end.
  for (int i = 0; i < 64 && code == dos_ok; ++i) code = device.write(std::string(65536, 'x'));
  EXPECT_EQ(code, dos_device_write_fault);
  EXPECT_EQ(device.close(), dos_ok);  // the command itself succeeded
}

TEST_F(Printer, WhatCannotBeOpenedIsNotReady) {
  make_directory("dir");
  // A plain blocking open of a FIFO for writing would hang here, as nobody reads it.
  ASSERT_EQ(mkfifo(at("fifo").c_str(), 0644), 0);
  for (const std::string& setting : {at("nada/prn"), at("dir"), at("fifo"), std::string("|"), std::string("|   ")}) {
    printer device;
    EXPECT_EQ(device.open(setting), printer_not_ready) << setting;
    EXPECT_FALSE(device.is_open()) << setting;
    EXPECT_EQ(device.write("x"), dos_file_not_open) << setting;
  }
  printer device;
  EXPECT_EQ(device.close(), dos_file_not_open);
}

}  // namespace
}  // namespace platform
