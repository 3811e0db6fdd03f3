// dw_make_catalogue DIRECTORY [--libraries N] [--boxes N] [--bins N]
//                   [--disks N] [--files N] [--mailed-every N] [--correspondents N]
// Writes a generated catalogue (catalogue_generator.h) into DIRECTORY, which
// must exist; its data files and DW.INI are replaced. --boxes, --bins,
// --disks and --files count per parent: the defaults 10 10 10 10 100 make
// 10 libraries, 100 boxes, 1,000 bins, 10,000 disks and 1,000,000 file records.

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "bench/catalogue_generator.h"

namespace {

int Usage() {
    std::fputs("usage: dw_make_catalogue DIRECTORY [--libraries N] [--boxes N] [--bins N] [--disks N]\n"
               "                         [--files N] [--mailed-every N] [--correspondents N]\n"
               "  --boxes, --bins, --disks and --files count per parent (defaults 10 10 10 10 100);\n"
               "  every N-th disk is mailed (default 100, 0 for none).\n",
               stderr);
    return 2;
}

bool ParseCount(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && rest == end && value >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argv[1][0] == '-') return Usage();
    bench::CatalogueShape shape;
    struct Option {
        const char* name;
        int* value;
    };
    const Option options[] = {{"--libraries", &shape.libraries}, {"--boxes", &shape.boxesPerLibrary},
                              {"--bins", &shape.binsPerBox},     {"--disks", &shape.disksPerBin},
                              {"--files", &shape.filesPerDisk},  {"--mailed-every", &shape.mailedEvery},
                              {"--correspondents", &shape.correspondents}};
    for (int i = 2; i < argc; i += 2) {
        const Option* found = nullptr;
        for (const Option& option : options)
            if (std::strcmp(argv[i], option.name) == 0) found = &option;
        if (!found || i + 1 >= argc || !ParseCount(argv[i + 1], *found->value)) return Usage();
    }
    bench::CatalogueSummary summary;
    std::string error;
    if (!bench::GenerateCatalogue(argv[1], shape, summary, error)) {
        std::fprintf(stderr, "dw_make_catalogue: %s\n", error.c_str());
        return 1;
    }
    std::printf("%lld libraries, %lld boxes, %lld bins, %lld disks (%lld mailed), %lld file records, "
                "%lld correspondents\n",
                static_cast<long long>(summary.libraries), static_cast<long long>(summary.boxes),
                static_cast<long long>(summary.bins), static_cast<long long>(summary.disks),
                static_cast<long long>(summary.mailedDisks), static_cast<long long>(summary.files),
                static_cast<long long>(summary.correspondents));
    return 0;
}
