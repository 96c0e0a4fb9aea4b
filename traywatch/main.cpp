/*
 * Hands the whole run of the tray companion to TraywatchEntry::run.
 */
#include "traywatch/TraywatchEntry.h"

int main(int argc, char** argv) {
    return traywatch::TraywatchEntry::run(argc, argv);
}
