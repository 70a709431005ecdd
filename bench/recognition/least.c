/* The least a dynamic host of the module can do for one file: start as a dynamic program,
 * load and unload two empty libraries (the module and the stream-info library stand for
 * them), read the file's first 32 KiB and write a record-sized text. What the host program
 * takes beyond this is its own work; what this takes beyond the floor is the loader's and
 * the kernel's. */
#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 4) {
        return 2;
    }
    void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    void* library = dlopen(argv[2], RTLD_NOW | RTLD_LOCAL);
    if (!module || !library) {
        return 2;
    }
    char* buffer = malloc(32 * 1024);
    int fd = open(argv[3], O_RDONLY | O_CLOEXEC);
    if (!buffer || fd < 0) {
        return 1;
    }
    ssize_t got = read(fd, buffer, 32 * 1024);
    close(fd);
    char record[700];
    memset(record, 'x', sizeof record);
    record[sizeof record - 1] = '\n';
    ssize_t put = write(1, record, sizeof record);
    free(buffer);
    dlclose(library);
    dlclose(module);
    return got < 0 || put < 0;
}
