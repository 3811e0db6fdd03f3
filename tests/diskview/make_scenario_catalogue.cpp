// Writes the View Disk scenarios' catalogue files into a folder:
//   dw_make_diskview_catalogue tests/scenarios/diskview/catalogue

#include <cstdio>

#include "scenario_catalogue.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s output-folder\n", argv[0]);
        return 2;
    }
    if (!diskview_test::WriteScenarioCatalogue(argv[1])) {
        std::fprintf(stderr, "%s: a record could not be written\n", argv[0]);
        return 1;
    }
    return 0;
}
