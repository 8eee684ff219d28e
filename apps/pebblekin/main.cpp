/*
 * Hands the command line to AppMain and exits with its status.
 */
#include "apps/pebblekin/AppMain.h"

int main(int argc, char** argv) {
    return app::AppMain::run(argc, argv);
}
