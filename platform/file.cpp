#include "platform/file.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

FILE* PlatformOpenRegularFile(const char* path) {
    // Without blocking, opening a pipe that no one writes to returns at once
    // instead of waiting for a writer; once the file is known to be regular
    // the flag changes nothing.
    int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        // A socket, or a device with no driver, does not open at all: what it
        // is tells more than the open's error ("No such device or address").
        int error = errno;
        struct stat info;
        int kindError = stat(path, &info) == 0 ? PlatformFileKindError(info.st_mode) : 0;
        errno = kindError != 0 ? kindError : error;
        return nullptr;
    }
    struct stat info;
    FILE* file = PlatformIsRegularFile(descriptor, &info) ? fdopen(descriptor, "rb") : nullptr;
    if (!file) {
        int error = errno;
        close(descriptor);
        errno = error;
    }
    return file;
}

int PlatformFileKindError(mode_t mode) {
    if (S_ISREG(mode)) return 0;
    return S_ISDIR(mode) ? EISDIR : FILE_ERROR_NOT_REGULAR;
}

bool PlatformIsRegularFile(int descriptor, struct stat* info) {
    if (fstat(descriptor, info) != 0) return false;
    int error = PlatformFileKindError(info->st_mode);
    if (error != 0) {
        errno = error;
        return false;
    }
    return true;
}

const char* PlatformFileErrorText(int error) {
    return error == FILE_ERROR_NOT_REGULAR ? "not a regular file" : strerror(error);
}
