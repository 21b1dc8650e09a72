// Writes the end-to-end fixture's pictures: one solid-colour PNG for every line "name width
// height" of a list, under <out>/images/ (or under <out>/ when the name holds a folder). The
// colour is derived from the name, so different pictures differ and reruns give the same bytes.
//
//   make_fixture_assets LIST OUT_DIR
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/pictures.h"

namespace {

uint32_t nameHash(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h = (h ^ c) * 16777619u;
    }
    return h;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_fixture_assets LIST OUT_DIR\n");
        return 2;
    }
    std::ifstream list(argv[1]);
    if (!list) {
        std::fprintf(stderr, "make_fixture_assets: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string out = argv[2];
    std::string line;
    int number = 0;
    while (std::getline(list, line)) {
        ++number;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string name;
        int w = 0;
        int h = 0;
        if (!(fields >> name >> w >> h) || w <= 0 || h <= 0 || w > 4096 || h > 4096) {
            std::fprintf(stderr, "make_fixture_assets: %s line %d: want \"name width height\"\n",
                         argv[1], number);
            return 1;
        }
        const std::string path =
            name.find('/') != std::string::npos ? out + "/" + name : out + "/images/" + name;
        // Opaque, with the colour taken from the name.
        const uint32_t rgba = nameHash(name) | 0xffu;
        if (!testing_support::writeSolidPng(path, w, h, rgba)) {
            std::fprintf(stderr, "make_fixture_assets: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
