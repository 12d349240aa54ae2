/*
 * Runs the steps of one send in order and stops at the first that fails, turning each failure into
 * its own exit status. The record is read before the port is opened, so a missing or refused
 * filter never touches the port.
 */
#include "evmsend/sender.h"

#include "evmsend/board_channel.h"
#include "evmsend/published_record.h"

namespace evmsend {

int run_sender(const sender_environment& environment, std::ostream& out) {
  const std::optional<std::uint16_t> iobase = get_iobase(environment.d_options);
  if (!iobase) {
    out << "Invalid I/O base location found in\nD_OPTIONS environment variable.\nExiting...\n";
    return status_invalid_base;
  }
  std::string reason;
  const std::optional<systems::tipo_ficha_filtro> record = read_published_record(environment.block_path, reason);
  if (!record) {
    out << reason << '\n';
    return status_no_filter;
  }
  const std::unique_ptr<HostPort> port = environment.open_port(*iobase, reason);
  if (!port) {
    out << reason << '\n';
    return status_no_port;
  }
  if (!init_evm(*port, *iobase, environment.seconds)) return status_not_ready;
  if (!SendFilter(*port, *iobase, *record, environment.seconds)) {
    out << "The board stopped answering while the filter was sent.\n";
    return status_board_stopped;
  }
  // A port that gives no answer counts as a successful send; an answer is printed whether or not
  // it accepts the frame.
  if (const std::optional<std::string> answer = port->frame_answer()) {
    out << answer_text(*answer) << '\n';
    if (!is_accepted(*answer)) return status_frame_refused;
  }
  return status_sent;
}

}  // namespace evmsend
