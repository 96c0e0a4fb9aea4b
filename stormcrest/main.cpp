#include "stormcrest/ProgramEntry.h"

int main(int argc, char** argv) {
    return stormcrest::ProgramEntry::run(argc, argv);
}
