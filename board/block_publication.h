// The hand-off of a block to the board programs (on DOS a far pointer in interrupt vector
// 0x99). The block is published as a file of its own: a fresh directory made by mkdtemp under
// $TMPDIR (else /tmp), mode 0700, holding the file "block", created exclusively with mode 0600
// and holding the image exactly (the sample block, 2054 bytes, or a `tipo_ficha_filtro`,
// 1957 bytes). Only the child learns where it is: its environment carries the file's path in
// ONDARIA_BOARD_BLOCK. The file and its directory are removed when the publication ends,
// after the child has ended; nothing is ever read back.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/dos_error.h"

namespace board {

inline constexpr std::string_view block_variable = "ONDARIA_BOARD_BLOCK";

class published_block {
 public:
  // Writes the image; on failure gives nothing and the DOS code of the failing step in code.
  static std::optional<published_block> publish(std::span<const std::byte> image, platform::dos_code& code);

  published_block(published_block&& other) noexcept;
  published_block& operator=(published_block&&) = delete;
  published_block(const published_block&) = delete;
  published_block& operator=(const published_block&) = delete;
  ~published_block();  // removes the file and its directory

  const std::string& path() const { return file_; }

 private:
  published_block(std::string directory, std::string file)
      : directory_(std::move(directory)), file_(std::move(file)) {}

  std::string directory_;
  std::string file_;
};

// The bytes of a record image.
template <class Image>
std::span<const std::byte> image_bytes(const Image& image) {
  return std::as_bytes(std::span<const Image, 1>(&image, 1));
}

}  // namespace board
