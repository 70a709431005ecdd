// A program with its own copy of the C++ run time whose exception leaves main: the
// process must still end by abort, saying what was thrown.
#include <stdexcept>

int main(int argc, char** argv) {
    if (argc > 1) {
        throw std::runtime_error(argv[1]);
    }
    return 0;
}
