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
    int error = 0;
    if (fstat(descriptor, &info) != 0) {
        error = errno;
    } else if (S_ISDIR(info.st_mode)) {
        error = EISDIR;
    } else if (!S_ISREG(info.st_mode)) {
        error = EINVAL;
    }
    if (error != 0) {
        close(descriptor);
        errno = error;
        return nullptr;
    }
    FILE* file = fdopen(descriptor, "rb");
    if (!file) {
        error = errno;
        close(descriptor);
        errno = error;
    }
    return file;
}

const char* PlatformFileErrorText(int error) {
    return error == EINVAL ? "not a regular file" : strerror(error);
}
