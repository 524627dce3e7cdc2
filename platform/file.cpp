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
    if (descriptor < 0) return nullptr;
    struct stat info;
    FILE* file = PlatformIsRegularFile(descriptor, &info) ? fdopen(descriptor, "rb") : nullptr;
    if (!file) {
        int error = errno;
        close(descriptor);
        errno = error;
    }
    return file;
}

bool PlatformIsRegularFile(int descriptor, struct stat* info) {
    if (fstat(descriptor, info) != 0) return false;
    if (!S_ISREG(info->st_mode)) {
        errno = S_ISDIR(info->st_mode) ? EISDIR : EINVAL;
        return false;
    }
    return true;
}

const char* PlatformFileErrorText(int error) {
    return error == EINVAL ? "not a regular file" : strerror(error);
}
