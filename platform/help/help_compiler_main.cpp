// dw_help_compile OUTPUT SOURCE...: checks the topic sources (syntax, one
// definition per context, every link resolving) and writes the help file.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/help/help_file.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: dw_help_compile OUTPUT SOURCE...\n");
        return 2;
    }
    help::HelpFile all;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "%s: cannot read\n", argv[i]);
            return 1;
        }
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        help::HelpParseError error;
        const auto file = help::HelpFile::Parse(text, false, error);
        if (!file) {
            std::fprintf(stderr, "%s:%d: %s\n", argv[i], error.line, error.message.c_str());
            return 1;
        }
        std::uint32_t duplicate = 0;
        if (!all.Merge(*file, duplicate)) {
            std::fprintf(stderr, "%s: topic %u is defined in another source too\n", argv[i], duplicate);
            return 1;
        }
    }
    if (const auto problem = help::CheckLinks(all)) {
        std::fprintf(stderr, "help topics: %s\n", problem->c_str());
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << all.Compile();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write\n", argv[1]);
        return 1;
    }
    return 0;
}
