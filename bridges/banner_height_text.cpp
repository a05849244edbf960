#include "bridges/banner_height_text.h"

#include <locale>
#include <sstream>
#include <string>

std::int32_t readBannerHeightText(std::string_view text) {
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    // On a failed read the stream stores 0, on overflow the nearest limit.
    std::int32_t value = 0;
    in >> value;
    return value;
}
