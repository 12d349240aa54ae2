/*
 * Runs a batch file through a command interpreter as a child process and reports how the start
 * went as a DOS code. run_batch drives it: batch_command settles the interpreter, the arguments
 * and a filtered environment into a child_command, the console is released, run_child spawns and
 * waits, and the console is taken back. run_child looks the interpreter up in the PATH of the
 * child's environment, which may differ from the caller's. Signal dispositions belong to the whole
 * process, so run_child changes them just for the start and the wait.
 */
#include "board/batch_launch.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <climits>

#include "board/block_publication.h"
#include "evmsend/board_channel.h"
#include "platform/dos_system.h"

extern char** environ;

namespace board {
namespace {

constexpr std::string_view default_interpreter = "/bin/sh";
constexpr std::string_view batch_name = "APL.BAT";
constexpr platform::dos_code dos_invalid_format = 11;
constexpr std::string_view default_search_path = "/bin:/usr/bin";

// The pointers lead into the strings of texts, which must outlive the result and stay unmodified;
// the closing null is how posix_spawn finds the end.
std::vector<char*> c_strings(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The size test keeps the index in range, and the "=" test rejects longer names: "PATHS=x" is not
// PATH, while "PATH=" is, with an empty value.
bool names_variable(std::string_view entry, std::string_view name) {
  return entry.size() > name.size() && entry.substr(0, name.size()) == name && entry[name.size()] == '=';
}

// What ondaria itself tells the child: never taken from the inherited environment.
bool set_by_the_program(std::string_view entry) {
  return names_variable(entry, block_variable) || names_variable(entry, evmsend::channel_variable) ||
         names_variable(entry, evmsend::owner_variable);
}

bool is_executable_file(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string program_directory() {
  char path[PATH_MAX];
  // readlink writes no terminating zero, so the string is built from the returned length.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  const std::string exe(path, static_cast<std::size_t>(length));
  const std::size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return ".";
  // For "/prog" the slash is at 0 and the folder is "/", not an empty string.
  return slash == 0 ? "/" : exe.substr(0, slash);
}

// Restores the dispositions of SIGINT and SIGQUIT when it goes.
class interrupts_ignored {
 public:
  interrupts_ignored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &interrupt_);
    sigaction(SIGQUIT, &ignore, &quit_);
  }
  ~interrupts_ignored() {
    sigaction(SIGINT, &interrupt_, nullptr);
    sigaction(SIGQUIT, &quit_, nullptr);
  }
  interrupts_ignored(const interrupts_ignored&) = delete;
  interrupts_ignored& operator=(const interrupts_ignored&) = delete;

 private:
  struct sigaction interrupt_ {}, quit_ {};
};

std::string interpreter() {
  const auto comspec = platform::environment_variable("COMSPEC");
  return comspec && !comspec->empty() ? *comspec : std::string(default_interpreter);
}

std::vector<std::string> program_environment() {
  std::vector<std::string> entries;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) entries.emplace_back(*entry);
  return entries;
}

platform::dos_code start_code(int error) {
  // ENOEXEC gets its code here; other errors are mapped as failures of a lookup.
  if (error == ENOEXEC) return dos_invalid_format;
  return platform::dos_code_from_errno(error, platform::dos_step::lookup);
}

}  // namespace

std::string demonstration_argument(int k) { return "DEMO" + std::to_string(k); }

std::optional<std::string> program_path(const std::string& program, const std::vector<std::string>& environment) {
  if (program.empty()) return std::nullopt;
  if (program.find('/') != std::string::npos) {
    if (program.front() == '/') return program;
    return std::nullopt;
  }
  std::string_view search = default_search_path;
  // There is no break, so the last PATH entry wins; 5 is the length of "PATH=". The view points
  // into environment, which outlives the search.
  for (const std::string& entry : environment)
    if (names_variable(entry, "PATH")) search = std::string_view(entry).substr(5);
  // With "/bin::lib:/usr/bin" the empty entry and "lib" are skipped, and the last folder, where
  // find gives npos, is still tried before giving up.
  while (true) {
    const std::size_t end = search.find(':');
    const std::string_view folder = search.substr(0, end);
    if (!folder.empty() && folder.front() == '/') {
      const std::string candidate = std::string(folder) + (folder.back() == '/' ? "" : "/") + program;
      if (is_executable_file(candidate)) return candidate;
    }
    if (end == std::string_view::npos) return std::nullopt;
    search.remove_prefix(end + 1);
  }
}

child_command batch_command(const batch_setup& setup, std::string_view argument,
                            const std::string* block_path) {
  child_command command;
  command.program = setup.comspec ? *setup.comspec : interpreter();
  const std::string batch_file =
      setup.batch_file.empty() ? program_directory() + "/" + std::string(batch_name) : setup.batch_file;
  command.arguments = {command.program, batch_file, std::string(argument)};
  command.keep_standard_streams = setup.keep_standard_streams;
  // Inherited entries are filtered before the new ones are appended, so a block or channel left
  // over from an outer run cannot reach the child, even when block_path is null.
  for (const std::string& entry : setup.environment ? *setup.environment : program_environment())
    if (!set_by_the_program(entry)) command.environment.push_back(entry);
  if (block_path != nullptr) command.environment.push_back(std::string(block_variable) + "=" + *block_path);
  if (setup.software_board)
    for (std::string& entry : setup.software_board->environment_entries()) command.environment.push_back(std::move(entry));
  return command;
}

platform::dos_code run_child(const child_command& command) {
  const std::optional<std::string> program = program_path(command.program, command.environment);
  if (!program) return platform::dos_file_not_found;
  // posix_spawn takes pointers to non-const characters, so the const command is copied and the
  // copies live until the child has started.
  std::vector<std::string> arguments = command.arguments;
  std::vector<std::string> environment = command.environment;
  std::vector<char*> argv = c_strings(arguments);
  std::vector<char*> envp = c_strings(environment);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults, empty;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  sigemptyset(&empty);
  // An ignored signal stays ignored across exec. As this process ignores SIGINT and SIGQUIT at the
  // spawn, the child would inherit that without this reset, and Ctrl+C would not end it.
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // The signal mask is inherited too; an empty one keeps signals blocked in the calling thread
  // from staying blocked in the child.
  posix_spawnattr_setsigmask(&attributes, &empty);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  posix_spawn_file_actions_t streams;
  posix_spawn_file_actions_init(&streams);
  if (command.keep_standard_streams) {
    posix_spawn_file_actions_addopen(&streams, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&streams, STDERR_FILENO, STDOUT_FILENO);
  }

  // Made before the spawn so that no Ctrl+C can hit this process once the child runs; its
  // destructor restores the old dispositions on both returns below.
  const interrupts_ignored ignored;
  pid_t child = -1;
  // posix_spawn returns the error number itself, so errno is not consulted.
  const int error = posix_spawn(&child, program->c_str(), &streams, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&streams);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) return start_code(error);
  int status = 0;
  // A signal handled here can interrupt the wait, which is then resumed. The exit status is
  // collected but does not affect the result.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return platform::dos_ok;
}

platform::dos_code run_batch(const batch_setup& setup, std::string_view argument,
                             const std::string* block_path) {
  const child_command command = batch_command(setup, argument, block_path);
  if (setup.release_console) setup.release_console();
  const platform::dos_code code = run_child(command);
  // Runs after a failed start as well, so the front-end regains the terminal whatever the code.
  if (setup.retake_console) setup.retake_console();
  return code;
}

}  // namespace board
