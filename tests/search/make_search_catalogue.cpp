// Writes the search scenarios' catalogue files into a folder:
//   dw_make_search_catalogue tests/scenarios/search/catalogue

#include <cstdio>

#include "search_catalogue.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s output-folder\n", argv[0]);
        return 2;
    }
    if (!search_test::WriteSearchCatalogue(argv[1])) {
        std::fprintf(stderr, "%s: a record could not be written\n", argv[0]);
        return 1;
    }
    return 0;
}
