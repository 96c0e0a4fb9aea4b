/*
 * Compares only the first argument, exactly, with "--help" and "-h"; on a match the usage goes to
 * standard output.
 */
#include "client/HelpSwitch.h"

#include <cstdio>
#include <cstring>

namespace client {

bool HelpSwitch::printUsageIfAsked(int argc, char** argv, const char* usage) {
    const bool asked =
        argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0);
    if (asked) std::fputs(usage, stdout);
    return asked;
}

}  // namespace client
