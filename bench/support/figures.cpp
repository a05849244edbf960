#include "figures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

namespace bench {

void reportFigure(const Figure& f, const std::string& spread) {
    char ratio[32] = "";
    if (f.ratio > 0) std::snprintf(ratio, sizeof ratio, "%.4g", f.ratio);
    char line[512];
    std::snprintf(line, sizeof line, "%s\t%.4g\t%s\t%.4g\t%s\t%s\t%s\t%s", f.name.c_str(), f.median,
                  f.unit.c_str(), f.reference, f.against.c_str(), f.target.c_str(), spread.c_str(), ratio);
    std::printf("figure\t%s\n", line);
    if (const char* file = std::getenv("CASOLARA_BENCH_FIGURES"); file && *file)
        std::ofstream(file, std::ios::app) << line << '\n';
}

std::string spreadOf(const std::vector<double>& samples, const std::string& unit) {
    if (samples.empty()) return "";
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    char text[128];
    std::snprintf(text, sizeof text, "%.3g–%.3g %s, %zu runs in turns", *low, *high, unit.c_str(),
                  samples.size());
    return text;
}

std::vector<double>& samplesOf(const std::string& name) {
    // Adding another name does not move the vectors in a map, so a reference handed out earlier
    // stays valid; a new name starts empty.
    static std::map<std::string, std::vector<double>> all;
    return all[name];
}

}  // namespace bench
