#include "figures.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

namespace bench {

void reportFigure(const Figure& f) {
    char line[512];
    std::snprintf(line, sizeof line, "%s\t%.4g\t%s\t%.4g\t%s\t%s", f.name.c_str(), f.median, f.unit.c_str(),
                  f.reference, f.against.c_str(), f.target.c_str());
    std::printf("figure\t%s\n", line);
    if (const char* file = std::getenv("CASOLARA_BENCH_FIGURES"); file && *file)
        std::ofstream(file, std::ios::app) << line << '\n';
}

std::vector<double>& samplesOf(const std::string& name) {
    static std::map<std::string, std::vector<double>> all;
    return all[name];
}

}  // namespace bench
