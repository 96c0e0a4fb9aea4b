/*
 * Joins arguments after the program's name with single spaces; none yields empty text.
 */
#include "client/QuitSwitch.h"

namespace client {

std::string QuitSwitch::commandLine(int argc, char** argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) text += ' ';
        text += argv[i];
    }
    return text;
}

}  // namespace client
