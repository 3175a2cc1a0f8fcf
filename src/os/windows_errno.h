#pragma once
// Inside worvanta_os only: the errno value that stands for a Windows error,
// so that every seam reports failures the same way on every system.
#include <windows.h>

#include <cerrno>

namespace worvanta::os {

inline int errnoForWindowsError(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_NETPATH:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EACCES;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_PIPE_BUSY:
            return EBUSY;
        default:
            return EIO;
    }
}

}  // namespace worvanta::os
