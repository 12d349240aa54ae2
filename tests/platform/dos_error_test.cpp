/*
 * Checks the table behind dos_code_from_errno, which takes the failed step along with the errno
 * because one errno can need different DOS codes for a lookup, a read and a write.
 */
#include "platform/dos_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace platform {
namespace {

TEST(DosError, ErrnoValuesMapToTheDosCodesTheMessagesKnow) {
  struct row {
    int error;
    dos_step step;
    dos_code code;
  };
  // EIO shows why the step matters: a read gives dos_disk_read_error, a write dos_disk_write_error
  // and a lookup dos_general_failure. Errno 0 means success, not a failure of the step. The other
  // values are tried with one step each, so these rows do not settle what they give at another
  // step; add a row before relying on that.
  for (const row& r : {row{0, dos_step::read, dos_ok},
                       row{ENOENT, dos_step::lookup, dos_file_not_found},
                       row{ENOTDIR, dos_step::lookup, dos_path_not_found},
                       row{ENAMETOOLONG, dos_step::lookup, dos_path_not_found},
                       row{EMFILE, dos_step::lookup, dos_too_many_open_files},
                       row{ENFILE, dos_step::lookup, dos_too_many_open_files},
                       row{EACCES, dos_step::lookup, dos_access_denied},
                       row{EPERM, dos_step::write, dos_access_denied},
                       row{EISDIR, dos_step::lookup, dos_access_denied},
                       row{ENOSPC, dos_step::write, dos_disk_write_error},
                       row{EDQUOT, dos_step::write, dos_disk_write_error},
                       row{EFBIG, dos_step::write, dos_disk_write_error},
                       row{EIO, dos_step::read, dos_disk_read_error},
                       row{EIO, dos_step::write, dos_disk_write_error},
                       row{EIO, dos_step::lookup, dos_general_failure},
                       row{EROFS, dos_step::write, dos_disk_write_protected},
                       row{ENXIO, dos_step::lookup, dos_drive_not_ready},
                       row{EPIPE, dos_step::write, dos_device_write_fault},
                       row{EBADF, dos_step::read, dos_access_denied},
                       row{EOVERFLOW, dos_step::read, dos_general_failure}}) {
    EXPECT_EQ(dos_code_from_errno(r.error, r.step), r.code) << "errno " << r.error;
  }
}

}  // namespace
}  // namespace platform
