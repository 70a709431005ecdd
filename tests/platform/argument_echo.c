/* A child for the muxer runner's tests: writes each argument after the program's name on
 * a line of its own, between brackets, and exits with the number that the last one is. */
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        printf("[%s]\n", argv[i]);
    }
    fflush(stdout);
    fprintf(stderr, "done\n");
    return argc > 1 ? atoi(argv[argc - 1]) : 0;
}
