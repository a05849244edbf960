// The page's ad bridge (web/ad_bridge.js), which logs each call and shows nothing.
#include <string_view>

#include "bridges/ad_transport.h"

extern "C" {
void casolara_page_ad(const char* method, std::int32_t argument, int hasArgument);
void casolara_page_bannerHeight(char* buffer, int size);
}

namespace ad_transport {

void callVoid(const char* method, std::optional<std::int32_t> argument) {
    casolara_page_ad(method, argument.value_or(0), argument.has_value() ? 1 : 0);
}

// The page has one string method, the banner's height.
std::string callString(const char* method) {
    if (std::string_view(method) != "bannerHeight") return {};
    char text[32] = {};
    casolara_page_bannerHeight(text, sizeof text);
    return text;
}

}  // namespace ad_transport
