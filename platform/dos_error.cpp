/*
 * Maps errno values to DOS codes in one switch, where several POSIX errors may share a code. The
 * step matters for EIO alone, and a value without a case becomes dos_general_failure, so no
 * failure passes as dos_ok.
 */
#include "platform/dos_error.h"

#include <cerrno>

namespace platform {

dos_code dos_code_from_errno(int error, dos_step step) {
  switch (error) {
    case 0:
      return dos_ok;
    case ENOENT:
      return dos_file_not_found;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return dos_path_not_found;
    case EMFILE:
    case ENFILE:
      return dos_too_many_open_files;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EEXIST:
    case EBUSY:
    case ETXTBSY:
    case EBADF:  // a read or write the open mode does not allow
      return dos_access_denied;
    case ENOMEM:
      return dos_not_enough_memory;
    case EROFS:
      return dos_disk_write_protected;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return dos_disk_write_error;
    case ENXIO:
    case ENODEV:
      return dos_drive_not_ready;
    case EPIPE:
      return dos_device_write_fault;
    // The same EIO gives 101 while writing, 100 while reading and 162 during a look-up.
    case EIO:
      return step == dos_step::write ? dos_disk_write_error
             : step == dos_step::read ? dos_disk_read_error
                                      : dos_general_failure;
    default:
      return dos_general_failure;
  }
}

}  // namespace platform
