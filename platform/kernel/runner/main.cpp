// The runner: does blends and other work that may crash or run on, for the kernel in a host, one order at a time.
#include "edit/apart.h"
#include "runtime/runners.h"

int main(int argc, char** argv) { return kernel::serveHost(argc, argv, kernel::edit::answerTo); }
