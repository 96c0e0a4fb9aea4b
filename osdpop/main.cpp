#include "osdpop/ProgramEntry.h"

int main(int argc, char** argv) {
    return osdpop::ProgramEntry::run(argc, argv);
}
