// A fixture owning a fresh temporary directory, removed with everything in it afterwards, and
// helpers that look at it directly through the file system (not through the code under test).
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DosTestDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/ondaria-dos-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
  }

  void TearDown() override {
    // Permission tests may leave parts unreadable; give them back before removing.
    std::error_code ignored;
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_, ignored)) {
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(root_, ignored);
  }

  // The host path of a name inside the directory.
  std::string at(std::string_view name) const { return root_ + "/" + std::string(name); }

  void put(std::string_view name, std::string_view contents) const {
    std::ofstream out(at(name), std::ios::binary);
    out << contents;
    ASSERT_TRUE(out.good()) << name;
  }

  std::string contents_of(std::string_view name) const {
    std::ifstream in(at(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  void make_directory(std::string_view name) const { ASSERT_EQ(mkdir(at(name).c_str(), 0755), 0); }

  // The entries of a directory (the root by default), sorted.
  std::vector<std::string> entries(std::string_view name = "") const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(name.empty() ? root_ : at(name))) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  static bool running_as_root() { return geteuid() == 0; }

  std::string root_;
};

// Sets the working directory for the life of the object.
class working_directory {
 public:
  explicit working_directory(const std::string& path) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  working_directory(const working_directory&) = delete;
  working_directory& operator=(const working_directory&) = delete;
  ~working_directory() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

// Sets (or, with nullptr, removes) an environment variable for the life of the object.
class environment_setting {
 public:
  environment_setting(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      previous_ = old;
      had_value_ = true;
    }
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  environment_setting(const environment_setting&) = delete;
  environment_setting& operator=(const environment_setting&) = delete;
  ~environment_setting() {
    if (had_value_) {
      setenv(name_.c_str(), previous_.c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_;
  std::string previous_;
  bool had_value_ = false;
};

}  // namespace platform
