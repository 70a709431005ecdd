/* The floor under every recognition figure: a static program that opens the file and
 * reads its first 32 KiB, what the recognition needs at the least. */
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
    static char buffer[32 * 1024];
    if (argc != 2) {
        return 2;
    }
    int fd = open(argv[1], O_RDONLY);
    if (fd < 0) {
        return 1;
    }
    ssize_t got = read(fd, buffer, sizeof buffer);
    close(fd);
    return got < 0;
}
