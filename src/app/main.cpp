/*
 * Calls clearLibpqEnvironment before building the application, then returns runApplication's exit
 * code.
 */
#include "app/start_up.h"
#include "pg/libpq_environment.h"

int main(int argc, char** argv) {
    worvanta::pg::clearLibpqEnvironment();
    worvanta::app::WorvantaApplication application(argc, argv);
    return worvanta::app::runApplication();
}
