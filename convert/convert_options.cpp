/*
 * Turns the command line into a convert_options value or a message saying which option was wrong.
 * Arguments are taken in one pass from left to right: those starting with "--" set fields, the
 * others collect in files. How many files are right depends on the mode, so they are counted after
 * the pass, when --help and --info are known. A repeated option keeps its last value, and the
 * first bad one ends the parsing.
 */
#include "convert/convert_options.h"

#include <charconv>
#include <limits>
#include <vector>

namespace convert {
namespace {

// The whole text must be a number: "12x", an empty value, a leading "+" or blank, and a value too
// large for Int all give nothing.
template <class Int>
std::optional<Int> integer_value(std::string_view text) {
  Int value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

struct option_value {
  std::string_view name;
  std::string_view value;
  // Tells "--comment=", an empty value, from "--comment", which has none.
  bool has_value = false;
};

option_value split_option(std::string_view arg) {
  // The split is at the first "=", so "--comment=a=b" keeps "a=b" as its value.
  const std::size_t eq = arg.find('=');
  if (eq == std::string_view::npos) return {arg, {}, false};
  return {arg.substr(0, eq), arg.substr(eq + 1), true};
}

}  // namespace

// The ranges and names listed here are enforced in parse_options; a change to one needs the same
// change in the other.
const char* const usage_text =
    "usage: ondaria-convert [OPTIONS] IN OUT\n"
    "       ondaria-convert --info FILE\n"
    "Converts by the files' extensions:\n"
    "  .SEC -> .wav .csv          a sequence out of the laboratory\n"
    "  .wav .flac .csv -> .SEC    a sequence into it (at most 1025 samples)\n"
    "  .SIS -> .csv .h            a system's coefficients, zeros and poles or sections\n"
    "  .csv -> .SIS               a system from coefficients (b,a), zeros and poles (kind,re,im)\n"
    "                             or second-order sections (b0,b1,b2,a0,a1,a2)\n"
    "Options:\n"
    "  --rate=HZ        sample rate of a written .wav (8000)\n"
    "  --pcm16          write 16-bit PCM scaled to the largest magnitude instead of 32-bit float\n"
    "  --start=N        first input sample taken, counting from 0\n"
    "  --length=N       number of input samples taken\n"
    "  --channel=K      channel taken from a sound file (1 = first); the channels are mixed without it\n"
    "  --initial=N      index of the sequence's first sample (-512..512)\n"
    "  --comment=TEXT   comment of the written sequence or system\n"
    "  --as=ba|zpk|sos  what a system's .csv or .h holds (ba)\n"
    "  --force          replace an existing output\n"
    "  --info FILE      show a sequence's header and samples or a system's listing\n";

outcome<convert_options> parse_options(std::span<const std::string_view> args) {
  using result = outcome<convert_options>;
  convert_options o;
  std::vector<std::string_view> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // An argument with a single dash counts as a file name. A bare "--" goes on as an option and
    // is refused as unknown.
    if (arg.size() < 2 || arg.substr(0, 2) != "--") {
      files.push_back(arg);
      continue;
    }
    const option_value opt = split_option(arg);
    // Tested ahead of the chain below, so the branches that read opt.value for these names know
    // that an "=" was given.
    const auto needs_value = [&](std::string_view name) { return opt.name == name && !opt.has_value; };
    const auto bad = [&](std::string_view why) {
      return result::failed("option " + std::string(opt.name) + ": " + std::string(why));
    };
    if (needs_value("--rate") || needs_value("--start") || needs_value("--length") || needs_value("--channel") ||
        needs_value("--initial") || needs_value("--comment") || needs_value("--as"))
      return bad("needs a value (" + std::string(opt.name) + "=...)");
    // The plain switches match only without a value; "--force=1" falls through to the unknown
    // option message.
    if (opt.name == "--help" && !opt.has_value) {
      o.help = true;
    } else if (opt.name == "--force" && !opt.has_value) {
      o.force = true;
    } else if (opt.name == "--pcm16" && !opt.has_value) {
      o.pcm16 = true;
    } else if (opt.name == "--info") {
      // Both "--info=FILE" and "--info FILE" are accepted. The second form takes the next argument
      // whatever it looks like, even one starting with "--", and steps i past it.
      if (opt.has_value) {
        files.push_back(opt.value);
      } else if (i + 1 < args.size()) {
        files.push_back(args[++i]);
      } else {
        return bad("needs a file");
      }
      o.info = true;
    } else if (opt.name == "--rate") {
      const auto v = integer_value<int>(opt.value);
      // An unreadable number and one out of range get the same message; v is tested before it is
      // dereferenced.
      if (!v || *v < 1 || *v > 768000) return bad("wants a rate from 1 to 768000 Hz");
      o.rate = *v;
    } else if (opt.name == "--start") {
      const auto v = integer_value<std::int64_t>(opt.value);
      // No upper limit is set here, because the length of the input is not known while parsing.
      if (!v || *v < 0) return bad("wants a sample number from 0 up");
      o.start = *v;
    } else if (opt.name == "--length") {
      const auto v = integer_value<std::int64_t>(opt.value);
      if (!v || *v < 1) return bad("wants a number of samples from 1 up");
      o.length = *v;
    } else if (opt.name == "--channel") {
      const auto v = integer_value<int>(opt.value);
      if (!v || *v < 1) return bad("wants a channel number from 1 up");
      o.channel = *v;
    } else if (opt.name == "--initial") {
      const auto v = integer_value<std::int32_t>(opt.value);
      if (!v || *v < -512 || *v > 512) return bad("wants an index from -512 to 512");
      o.initial = *v;
    } else if (opt.name == "--comment") {
      o.comment = std::string(opt.value);
    } else if (opt.name == "--as") {
      if (opt.value == "ba") {
        o.as = system_layout::ba;
      } else if (opt.value == "zpk") {
        o.as = system_layout::zpk;
      } else if (opt.value == "sos") {
        o.as = system_layout::sos;
      } else {
        return bad("wants ba, zpk or sos");
      }
    } else {
      return result::failed("unknown option " + std::string(arg));
    }
  }
  // Help needs no files, so it returns before they are counted. An invalid option anywhere in the
  // line has already been reported by then.
  if (o.help) return o;
  if (o.info) {
    // The file given to --info sits in the same list as the others, so a further file name makes
    // two and is refused.
    if (files.size() != 1) return result::failed("--info takes one file and no other");
    o.input = std::string(files[0]);
    return o;
  }
  if (files.size() != 2) return result::failed("wants an input and an output file (see --help)");
  // The order on the command line decides the roles: the first file is read and the second
  // written, wherever options stand between them.
  o.input = std::string(files[0]);
  o.output = std::string(files[1]);
  return o;
}

}  // namespace convert
